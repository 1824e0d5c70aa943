/*
 * Lets the first-run screen choose a data folder through the storage's chooser and then adopt it.
 * pickFolder fills m_folder. getStarted sets loading and defers start by a timer, so the busy look
 * is drawn before the blocking work runs. start checks the folder, hands it to the storage, then
 * initialises the state, and reports the outcome through finished(). Any failure goes through
 * fail, which records the message and clears loading so the user can pick again.
 */
#include "setup_model.h"

#include "app_context.h"
#include "app_state.h"
#include "storage/csv_storage.h"
#include "storage/data_set_io.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTimer>

namespace pno {

SetupModel::SetupModel(QObject* parent)
    : SetupModel(AppContext::current().storage, AppContext::current().state, parent) {}

SetupModel::SetupModel(CsvStorage* storage, AppState* state, QObject* parent)
    : QObject(parent), m_storage(storage), m_state(state) {}

QString SetupModel::displayFolder() const {
    return displayPath(m_folder);
}

QString SetupModel::displayPath(const QString& path) {
    if (path.isEmpty())
        return {};
    // The match is a plain prefix: with HOME "/home/a", the path "/home/a/data" is shown as
    // "~/data".
    const QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty() && path.startsWith(home))
        return QStringLiteral("~") + path.mid(home.size());
    return path;
}

void SetupModel::pickFolder() {
    if (!m_storage || m_loading)
        return;
    // The chooser may answer later; the guard drops an answer that arrives after this model was
    // destroyed.
    QPointer<SetupModel> self(this);
    m_storage->pickFolder([self](std::optional<QString> path) {
        // A cancelled or empty answer leaves both the folder and any earlier error untouched.
        if (!self || !path || path->isEmpty())
            return;
        self->setError({});
        self->setFolder(*path);
    });
}

void SetupModel::getStarted() {
    if (m_folder.isEmpty() || m_loading)
        return;
    setError({});
    setLoading(true);
    // The short delay gives the event loop a turn to draw the loading state before the checks and
    // the load block it.
    QTimer::singleShot(30, this, &SetupModel::start);
}

std::optional<QString> SetupModel::checkFolder(const QString& path) {
    const QFileInfo info(path);
    if (!info.isAbsolute())
        return tr("%1 is not a full path to a folder.").arg(path);
    if (info.exists() && !info.isDir())
        return tr("%1 is a file, not a folder.").arg(path);
    // A folder that does not exist yet passes here; creating it is left to the later steps in
    // start.
    if (!info.exists())
        return std::nullopt;

    // Permission bits do not tell the whole story (read-only mounts, ACLs): try a write.
    QTemporaryFile probe(QDir(path).filePath(QStringLiteral(".pennaro-write-check-XXXXXX")));
    if (!probe.open())
        return tr("Pennaro cannot write to this folder (%1).").arg(probe.errorString());
    probe.close();

    // A data set whose files cannot be read would be lost on the first save.
    if (const auto suffix = CsvStorage::_scanForSuffix(path)) {
        // The data set is loaded once only as a trial: its result is thrown away and only the
        // report of unreadable files counts.
        LoadReport report;
        (void)loadDataSet(path, *suffix, &report);
        if (report.hasUnreadable())
            return tr("Pennaro cannot read %1.").arg(report.firstUnreadable());
    }
    return std::nullopt;
}

void SetupModel::start() {
    if (!m_storage || !m_state) {
        fail(tr("Pennaro is not ready to open a data folder."));
        return;
    }
    if (const auto problem = checkFolder(m_folder)) {
        fail(*problem);
        return;
    }
    if (const auto error = m_storage->setFolder(m_folder)) {
        fail(tr("Pennaro cannot use this folder: %1").arg(*error));
        return;
    }
    const auto error = m_state->init(m_storage);
    // Failure is decided by the loaded flag, not by the returned message, since init can return a
    // message and still load.
    if (!m_state->isLoaded()) {
        fail(tr("The data in this folder could not be opened: %1")
                 .arg(error.value_or(tr("unknown error"))));
        return;
    }
    // Once loaded the shell replaces this screen; the busy look stays until then. A save
    // problem reported by init shows in the frame's warning bar.
    emit finished(true);
}

void SetupModel::fail(const QString& error) {
    setError(error);
    setLoading(false);
    emit finished(false);
}

void SetupModel::setFolder(const QString& folder) {
    if (folder == m_folder)
        return;
    // canStart depends on both the folder and loading, so it is compared before and after, and its
    // signal fires only when the value really flips.
    const bool could = canStart();
    m_folder = folder;
    emit folderChanged();
    if (could != canStart())
        emit canStartChanged();
}

void SetupModel::setLoading(bool on) {
    if (on == m_loading)
        return;
    const bool could = canStart();
    m_loading = on;
    emit loadingChanged();
    if (could != canStart())
        emit canStartChanged();
}

void SetupModel::setError(const QString& error) {
    if (error == m_error)
        return;
    m_error = error;
    emit errorChanged();
}

} // namespace pno
