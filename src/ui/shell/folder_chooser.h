#pragma once

#include "storage/folder_picker.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QFileDialog;

class QQmlEngine;
class QJSEngine;

namespace pno {

// The folder chooser the storage asks. Each request is announced (requested) and, in an
// application with widgets, answered by a folder dialog: the desktop's own where a platform
// theme offers one, otherwise Qt's widget dialog, which can create a folder, take a typed
// path and choose the folder it shows. Whoever answers first (the dialog, deliver(),
// cancel()) wins.
class FolderChooser : public QObject, public FolderPicker {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool pending READ pending NOTIFY pendingChanged)
    Q_PROPERTY(QString title READ title NOTIFY pendingChanged)
    Q_PROPERTY(QUrl startFolder READ startFolder CONSTANT)
public:
    // No default argument: QML must build the singleton through create().
    explicit FolderChooser(QObject* parent);
    ~FolderChooser() override;

    // The chooser the storage was given when it is this kind; otherwise one that is never
    // asked (tests answer through their own picker).
    static FolderChooser* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    void pickFolder(const QString& title, Done done) override;

    [[nodiscard]] bool pending() const { return bool(m_done); }
    [[nodiscard]] QString title() const { return m_title; }
    // Where the dialog opens: the home folder.
    [[nodiscard]] static QUrl startFolder();

    // Whether requests open the folder dialog; on by default when the application has
    // widgets. Tests that answer on their own turn it off.
    void setUsesDialog(bool on) { m_usesDialog = on; }
    [[nodiscard]] bool usesDialog() const { return m_usesDialog; }
    // The dialog of the open request, if one is showing.
    [[nodiscard]] QFileDialog* dialog() const;

    // A local folder URL (as a folder dialog gives) or a plain path.
    Q_INVOKABLE void deliver(const QUrl& folder);
    Q_INVOKABLE void deliverPath(const QString& path);
    Q_INVOKABLE void cancel();

signals:
    void requested(const QString& title);
    void pendingChanged();
    // The folder dialog of a request is showing.
    void dialogShown();

private:
    void openDialog();
    void closeDialog();
    void answer(std::optional<QString> path);

    Done m_done;
    QString m_title;
    bool m_usesDialog = false;
    QPointer<QFileDialog> m_dialog;
};

} // namespace pno
