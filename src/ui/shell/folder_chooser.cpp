/*
 * Answers the storage's folder requests. pickFolder keeps the callback and title, announces the
 * request and, when dialogs are in use, opens a folder-only dialog on the next event-loop turn.
 * The dialog, deliver, deliverPath and cancel all end in answer, which closes the dialog and
 * clears the callback before calling it, so only the first answer gets through. A request still
 * waiting when a new one comes, or when the chooser is destroyed, is answered with no folder.
 */
#include "folder_chooser.h"

#include "app_context.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QTimer>
#include <QWindow>

namespace pno {

FolderChooser::FolderChooser(QObject* parent)
    : QObject(parent), m_usesDialog(qobject_cast<QApplication*>(QCoreApplication::instance())) {}

FolderChooser::~FolderChooser() {
    closeDialog();
    // Whoever asked must not wait for an answer that can no longer come.
    if (m_done)
        std::exchange(m_done, {})(std::nullopt);
}

FolderChooser* FolderChooser::create(QQmlEngine*, QJSEngine* jsEngine) {
    // When the storage's picker is this chooser, QML gets that same object and must not delete it;
    // otherwise it gets a new one with dialogs off, owned by the JavaScript engine.
    if (auto* chooser = dynamic_cast<FolderChooser*>(AppContext::current().picker)) {
        QJSEngine::setObjectOwnership(chooser, QJSEngine::CppOwnership);
        return chooser;
    }
    auto* idle = new FolderChooser(nullptr);
    idle->setUsesDialog(false);
    QJSEngine::setObjectOwnership(idle, QJSEngine::JavaScriptOwnership);
    Q_UNUSED(jsEngine)
    return idle;
}

void FolderChooser::pickFolder(const QString& title, Done done) {
    // One dialog at a time: a new request replaces a forgotten one, which reads as cancelled.
    if (m_done)
        answer(std::nullopt);
    m_done = std::move(done);
    m_title = title;
    emit pendingChanged();
    emit requested(title);
    // On the next turn, so a request answered at once (a scripted run) shows no dialog.
    if (m_usesDialog && m_done)
        QTimer::singleShot(0, this, &FolderChooser::openDialog);
}

void FolderChooser::openDialog() {
    if (!m_done || m_dialog)
        return;
    auto* dialog = new QFileDialog(nullptr, m_title, QDir::homePath());
    dialog->setObjectName(QStringLiteral("folderDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setWindowModality(Qt::ApplicationModal);
    // Over the window that asked, so it opens where the user looks.
    dialog->winId();
    if (QWindow* handle = dialog->windowHandle())
        handle->setTransientParent(QGuiApplication::focusWindow());
    connect(dialog, &QFileDialog::fileSelected, this, &FolderChooser::deliverPath);
    connect(dialog, &QDialog::rejected, this, &FolderChooser::cancel);
    m_dialog = dialog;
    dialog->open();
    emit dialogShown();
}

QFileDialog* FolderChooser::dialog() const {
    return m_dialog.data();
}

void FolderChooser::closeDialog() {
    if (!m_dialog)
        return;
    QFileDialog* dialog = m_dialog;
    m_dialog.clear();
    // Disconnecting before close keeps a rejected signal from the closing dialog from calling
    // cancel again.
    dialog->disconnect(this);
    dialog->close();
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
    closeDialog();
    // The callback is cleared before it runs, so a callback that asks again starts a fresh request
    // rather than being lost.
    Done done = std::exchange(m_done, {});
    emit pendingChanged();
    done(std::move(path));
}

} // namespace pno
