#pragma once

#include "view_model.h"

#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pno {

class CsvStorage;

// The first-run choice of a data folder: pick a folder, see it, start. Starting adopts the
// folder through the storage and loads the state; nothing is remembered before that.
class SetupModel : public pno::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString folder READ folder NOTIFY folderChanged)
    Q_PROPERTY(QString displayFolder READ displayFolder NOTIFY folderChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool canStart READ canStart NOTIFY canStartChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
public:
    // Works on the storage and state of the current AppContext.
    explicit SetupModel(QObject* parent = nullptr);
    SetupModel(CsvStorage* storage, AppState* state, QObject* parent = nullptr);
    ~SetupModel() override;

    [[nodiscard]] QString folder() const { return m_folder; }
    // The folder as shown: the home folder, when HOME is set and begins the path, as "~".
    [[nodiscard]] QString displayFolder() const;
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool canStart() const { return !m_folder.isEmpty() && !m_loading; }
    [[nodiscard]] QString error() const { return m_error; }

    // Asks the storage's chooser; a cancelled choice changes nothing.
    Q_INVOKABLE void pickFolder();
    // Marks the model busy at once and adopts the folder on the next turn of the event loop,
    // so the busy look is drawn first; finished() tells the outcome.
    Q_INVOKABLE void getStarted();

signals:
    void folderChanged();
    void loadingChanged();
    void canStartChanged();
    void errorChanged();
    void finished(bool ok);

protected:
    // Nothing shown here follows the state: it is read only when starting.
    void refresh(StateParts /*parts*/) override {}

private:
    void start();
    void setFolder(const QString& folder);
    void setLoading(bool on);
    void setError(const QString& error);
    void fail(const QString& error);

    QPointer<CsvStorage> m_storage;
    QString m_folder;
    bool m_loading = false;
    QString m_error;
};

} // namespace pno
