/*
 * Drives the first-run folder screen. The user picks a folder, getStarted turns on the busy state,
 * and start checks the folder, hands it to storage and loads it, reporting through finished and
 * error. The default constructor takes its storage from the current AppContext and carries over a
 * folder refused at start-up, together with its reason. setFolder and setLoading recompute
 * canStart and signal it only when it flips.
 */
#include "setup_model.h"

#include "app_context.h"
#include "app_state.h"
#include "storage/csv_storage.h"
#include "text.h"

#include <QTimer>

namespace pno {

SetupModel::SetupModel(QObject* parent)
    : ViewModel(StateParts{}, parent), m_storage(AppContext::current().storage) {
    // A folder refused at start-up shows as if picked here and refused by "Get Started".
    const AppContext& ctx = AppContext::current();
    if (!ctx.refusedFolder.isEmpty()) {
        m_folder = ctx.refusedFolder;
        m_error = ctx.refusal;
    }
}

SetupModel::SetupModel(CsvStorage* storage, AppState* state, QObject* parent)
    : ViewModel(state, StateParts{}, parent), m_storage(storage) {}

SetupModel::~SetupModel() = default;

QString SetupModel::displayFolder() const {
    return displayPath(m_folder, qEnvironmentVariable("HOME"));
}

void SetupModel::pickFolder() {
    if (!m_storage || m_loading)
        return;
    QPointer<SetupModel> self(this);
    m_storage->pickFolder([self](std::optional<QString> path) {
        // No path, or an empty one, leaves the folder and any shown error as they were.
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
    // start runs 30 ms later rather than at once, so the loading change is signalled before the
    // work in start begins.
    QTimer::singleShot(30, this, &SetupModel::start);
}

void SetupModel::start() {
    AppState* appState = state();
    if (!m_storage || !appState) {
        fail(tr("Pennaro is not ready to open a data folder."));
        return;
    }
    // The order matters: check, then set on storage, then load. Each failure stops before the next
    // step and leaves storage and state as far as they got.
    if (const auto problem = checkDataFolder(m_folder)) {
        fail(*problem);
        return;
    }
    if (const auto error = m_storage->setFolder(m_folder)) {
        fail(tr("Pennaro cannot use this folder: %1").arg(*error));
        return;
    }
    const auto error = appState->init(m_storage);
    // Success is judged by isLoaded, not by error: init may return a message and still load, and
    // that case is not treated as a failure.
    if (!appState->isLoaded()) {
        fail(tr("The data in this folder could not be opened: %1")
                 .arg(error.value_or(tr("unknown error"))));
        return;
    }
    // Once loaded the shell replaces this screen; the busy look stays until then. A save
    // problem reported by init shows in the frame's warning bar.
    emit finished(true);
}

void SetupModel::fail(const QString& error) {
    // Clearing loading here lets Get Started be pressed again after a failure.
    setError(error);
    setLoading(false);
    emit finished(false);
}

void SetupModel::setFolder(const QString& folder) {
    if (folder == m_folder)
        return;
    // canStart is read before the change, so canStartChanged fires only when the result actually
    // flips.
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
