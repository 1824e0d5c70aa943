#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

class QLockFile;
class QQmlEngine;
class QJSEngine;

namespace pno {
class AppState;
class MemoryPreferences;
class Startup;
namespace test {
class FakeFileWriter;
}
class FolderChooser; // namespace test

// What the QML tests use to set the stage: a fresh storage and state in AppContext (held in
// memory and temporary folders), the fake chooser's next answer, and a look at the files.
class TestHarness : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString folder READ folder NOTIFY reset)
public:
    explicit TestHarness(QQmlEngine* engine, QObject* parent = nullptr);
    ~TestHarness() override;

    static TestHarness* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    // Starts the run again on fresh preferences (in memory). `options`:
    //   onboardingDone (bool)  the slides were dismissed on an earlier run
    //   folder (string)        a remembered data folder; "" for none (first run)
    //   dataSet (bool)         with `folder` "new": fill the new folder with a small data set
    //   failWrites (bool)      every file write fails, as on a full or read-only disk
    //   appearance (string)    the remembered look: "system", "light" or "dark"
    //   inUseElsewhere (bool)  with a folder: another run holds its lock, until releaseFolder()
    // The desktop's palette is back to the one the run started with.
    // folder "new" makes a fresh temporary folder. Returns the remembered folder, or "".
    Q_INVOKABLE QString freshStart(const QVariantMap& options);
    // Lets go of the lock that inUseElsewhere took, as the other run does when it quits.
    Q_INVOKABLE void releaseFolder();
    // Gives the desktop a new window colour, as switching its light or dark scheme does.
    Q_INVOKABLE void setDesktopWindowColor(const QColor& color);

    // How the chooser answers the next requests: at once with a path, at once with cancel, or
    // not at all, so the request stays pending.
    Q_INVOKABLE void answerFolder(const QString& path);
    Q_INVOKABLE void answerCancel();
    Q_INVOKABLE void answerWithDialog();
    [[nodiscard]] Q_INVOKABLE int folderRequests() const { return m_requests; }

    // A new empty temporary folder; with `withDataSet` it holds the small sample set whose
    // suffix is "_20240115_093045".
    Q_INVOKABLE QString makeFolder(bool withDataSet = false);
    // A path where no folder can be made (below a regular file).
    Q_INVOKABLE QString unusableFolder();
    // A new empty folder that refuses new files, or "" where that cannot be arranged. Made
    // writable again when the next case starts.
    Q_INVOKABLE QString readOnlyFolder();
    // Whether the folder holds any entry at all.
    Q_INVOKABLE bool isEmptyFolder(const QString& folder) const;

    Q_INVOKABLE QStringList csvFiles(const QString& folder) const;
    // The file's text as UTF-8, or "" when it cannot be read.
    Q_INVOKABLE QString readText(const QString& path) const;
    // Writes the file as another program would (UTF-8); false when it cannot be written.
    Q_INVOKABLE bool writeText(const QString& path, const QString& text);
    Q_INVOKABLE QString preference(const QString& key) const;
    Q_INVOKABLE bool onboardingStored() const;
    Q_INVOKABLE QString suffix() const;
    Q_INVOKABLE int netWorthItemCount() const;
    Q_INVOKABLE void waitForSaves();
    // Makes writes fail or succeed from now on.
    Q_INVOKABLE void setWritesFail(bool fail);
    // A change to the data (same values), which starts a save.
    Q_INVOKABLE void touchData();
    // Deletes the first net-worth item, as its delete button does.
    Q_INVOKABLE void deleteFirstNetWorthItem();
    Q_INVOKABLE QString homePath() const;

    [[nodiscard]] QString folder() const { return m_folder; }

    // The shared objects every case starts from: a start-up on memory preferences and the
    // real chooser (the one the shell's dialog answers). main() makes them before QML loads.
    static void prepareRun();
    // Ends them, before the application object goes.
    static void finishRun();

signals:
    void reset();

private:
    QPointer<QQmlEngine> m_engine;
    QPalette m_desktopPalette;            // the palette the run started with
    MemoryPreferences* m_prefs = nullptr; // the run's, owned by its start-up
    // The run's real chooser, the one the shell's dialog answers.
    QPointer<FolderChooser> m_chooser;
    enum class Answer { path, cancel, dialog };
    Answer m_answer = Answer::cancel;
    QString m_answerPath;
    int m_requests = 0;
    std::shared_ptr<test::FakeFileWriter> m_writer;
    std::vector<std::unique_ptr<QTemporaryDir>> m_dirs;
    QStringList m_readOnly;
    QString m_folder;
    std::unique_ptr<QLockFile> m_otherRun; // the lock of another run on the folder
};

} // namespace pno
