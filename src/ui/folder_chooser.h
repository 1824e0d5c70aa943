#pragma once

#include "storage/folder_picker.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace pno {

// The folder chooser the storage asks: it announces a request, the shell opens its folder
// dialog, and the dialog answers with deliver() or cancel().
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

    // A local folder URL (as a folder dialog gives) or a plain path.
    Q_INVOKABLE void deliver(const QUrl& folder);
    Q_INVOKABLE void deliverPath(const QString& path);
    Q_INVOKABLE void cancel();

signals:
    void requested(const QString& title);
    void pendingChanged();

private:
    void answer(std::optional<QString> path);

    Done m_done;
    QString m_title;
};

} // namespace pno
