/*
 * Passes a folder request to a QML dialog. pickFolder keeps one pending callback and emits
 * requested, and deliver, deliverPath and cancel all answer it through answer(). The callback gets
 * a clean absolute path or nothing. It also gets nothing when a new request replaces it or the
 * chooser is destroyed.
 */
#include "folder_chooser.h"

#include "app_context.h"

#include <QDir>
#include <QQmlEngine>

namespace pno {

FolderChooser::FolderChooser(QObject* parent) : QObject(parent) {}

FolderChooser::~FolderChooser() {
    // Whoever asked must not wait for an answer that can no longer come.
    if (m_done)
        std::exchange(m_done, {})(std::nullopt);
}

FolderChooser* FolderChooser::create(QQmlEngine*, QJSEngine* jsEngine) {
    // The context's picker keeps C++ ownership so QML does not delete it; without one, QML owns an
    // idle chooser.
    if (auto* chooser = dynamic_cast<FolderChooser*>(AppContext::current().picker)) {
        QJSEngine::setObjectOwnership(chooser, QJSEngine::CppOwnership);
        return chooser;
    }
    auto* idle = new FolderChooser(nullptr);
    QJSEngine::setObjectOwnership(idle, QJSEngine::JavaScriptOwnership);
    Q_UNUSED(jsEngine)
    return idle;
}

void FolderChooser::pickFolder(const QString& title, Done done) {
    // One dialog at a time: a new request replaces a forgotten one, which reads as cancelled.
    if (m_done)
        std::exchange(m_done, {})(std::nullopt);
    m_done = std::move(done);
    m_title = title;
    emit pendingChanged();
    emit requested(title);
}

void FolderChooser::deliver(const QUrl& folder) {
    if (folder.isEmpty()) {
        answer(std::nullopt);
        return;
    }
    deliverPath(folder.isLocalFile() ? folder.toLocalFile() : folder.toString());
}

void FolderChooser::deliverPath(const QString& path) {
    if (path.trimmed().isEmpty()) {
        answer(std::nullopt);
        return;
    }
    QString clean = QDir::cleanPath(QDir(path).absolutePath());
    answer(clean);
}

QUrl FolderChooser::startFolder() {
    return QUrl::fromLocalFile(QDir::homePath());
}

void FolderChooser::cancel() {
    answer(std::nullopt);
}

void FolderChooser::answer(std::optional<QString> path) {
    if (!m_done)
        return;
    // Cleared before the call, so a callback that asks again is not wiped out.
    Done done = std::exchange(m_done, {});
    emit pendingChanged();
    done(std::move(path));
}

} // namespace pno
