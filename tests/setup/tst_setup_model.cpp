/*
 * Tests SetupModel through a Fixture that wires memory preferences, a fake folder picker, CSV
 * storage and an AppState the way the shell has them before setup. A test sets picker.next to a
 * path, or resets it to act as a cancel, and then calls pickFolder. start() calls getStarted and
 * waits for the finished signal. The cases cover how a pick is shown relative to HOME, that
 * cancelling keeps any earlier pick, and that picking alone writes nothing. They also cover
 * writing a new set or reusing an existing one on start, and refusing folders that are blocked by
 * a file or cannot be written.
 */
#include "app_state.h"
#include "fake_folder_picker.h"
#include "setup_model.h"
#include "storage/csv_storage.h"
#include "storage/data_files.h"
#include "storage/data_set_io.h"
#include "storage/file_writer.h"
#include "storage/preferences.h"
#include "test_support.h"

#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace pno;

namespace {

// A storage and state as the shell has them before setup, with a chooser the test answers.
struct Fixture {
    // Members are built in declaration order, so prefs and picker exist before storage takes them,
    // and storage and state exist before model takes their addresses; reordering these fields
    // would hand unbuilt objects to the constructors.
    MemoryPreferences prefs;
    test::FakeFolderPicker picker;
    CsvStorage storage{prefs, &picker};
    AppState state;
    SetupModel model{&storage, &state};

    Fixture() { storage.init(); }

    // The spy is made before getStarted so an emission during the call is still caught; false
    // means either no finished signal within 10 s or a finished signal that carried false.
    bool start() {
        QSignalSpy finished(&model, &SetupModel::finished);
        model.getStarted();
        if (!finished.wait(10000))
            return false;
        return finished.at(0).at(0).toBool();
    }
};

// Only *.csv regular files, sorted by name, so the count checks the data set and ignores any other
// entries.
QStringList csvFiles(const QString& folder) {
    return QDir(folder).entryList({"*.csv"}, QDir::Files, QDir::Name);
}

} // namespace

class TstSetupModel : public QObject {
    Q_OBJECT
private slots:
    void displayPath_data();
    void displayPath();
    void cancelBeforeAnyPick();
    void cancelAfterPickKeepsFolder();
    void pickingRemembersNothing();
    void startOnEmptyFolderWritesNewSet();
    void startReusesExistingSet();
    void startWithoutFolderDoesNothing();
    void unusableFolder_data();
    void unusableFolder();
    void unwritableFolder();
};

void TstSetupModel::displayPath_data() {
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shown");
    QTest::newRow("under home") << "/home/user"
                                << "/home/user/Finance"
                                << "~/Finance";
    QTest::newRow("elsewhere") << "/home/user"
                               << "/data/fin"
                               << "/data/fin";
    QTest::newRow("home itself") << "/home/user"
                                 << "/home/user"
                                 << "~";
    // The home prefix is matched as plain text, not as a path: removing "/home/user" from
    // "/home/user2/x" leaves "2/x", which shows as "~2/x".
    QTest::newRow("plain prefix") << "/home/user"
                                  << "/home/user2/x"
                                  << "~2/x";
    // With HOME empty, no prefix is replaced and the full path is shown.
    QTest::newRow("no home") << ""
                             << "/home/user/Finance"
                             << "/home/user/Finance";
    QTest::newRow("nothing picked") << "/home/user"
                                    << ""
                                    << "";
}

void TstSetupModel::displayPath() {
    QFETCH(QString, home);
    QFETCH(QString, path);
    QFETCH(QString, shown);
    // HOME is set before the Fixture is built and restored before QCOMPARE, because a failing
    // QCOMPARE returns at once and would otherwise leave the changed HOME for the tests that
    // follow.
    const QByteArray saved = qgetenv("HOME");
    qputenv("HOME", home.toUtf8());
    Fixture f;
    if (!path.isEmpty()) {
        f.picker.next = path;
        f.model.pickFolder();
    }
    const QString result = f.model.displayFolder();
    qputenv("HOME", saved);
    QCOMPARE(result, shown);
}

// A reset picker.next acts as a cancel: the picker is still asked, once, with the storage's title,
// but no folder is set, start stays disabled and folderChanged is not emitted.
void TstSetupModel::cancelBeforeAnyPick() {
    Fixture f;
    QSignalSpy folderChanged(&f.model, &SetupModel::folderChanged);
    f.picker.next.reset();
    f.model.pickFolder();
    QCOMPARE(f.picker.titles, QStringList{CsvStorage::kPickerTitle});
    QVERIFY(f.model.folder().isEmpty());
    QVERIFY(!f.model.canStart());
    QCOMPARE(folderChanged.count(), 0);
}

void TstSetupModel::cancelAfterPickKeepsFolder() {
    Fixture f;
    QTemporaryDir dir;
    f.picker.next = dir.path();
    f.model.pickFolder();
    QCOMPARE(f.model.folder(), dir.path());
    QVERIFY(f.model.canStart());

    // A second request that is cancelled leaves the earlier folder in place; a title count of two
    // shows that the picker really was asked again.
    f.picker.next.reset();
    f.model.pickFolder();
    QCOMPARE(f.model.folder(), dir.path());
    QVERIFY(f.model.canStart());
    QCOMPARE(f.picker.titles.size(), 2);
}

// Picking records the choice only: nothing goes into the preferences, the folder is not created on
// disk and the state stays unloaded.
void TstSetupModel::pickingRemembersNothing() {
    Fixture f;
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    f.picker.next = home.path() + "/Money";
    f.model.pickFolder();
    QCOMPARE(f.model.displayFolder(), QString("~/Money"));
    QVERIFY(!f.prefs.text(kPrefDataFolder));
    QVERIFY(!QFileInfo::exists(home.path() + "/Money"));
    QVERIFY(!f.state.isLoaded());
}

void TstSetupModel::startOnEmptyFolderWritesNewSet() {
    Fixture f;
    QTemporaryDir dir;
    // Two levels that do not exist yet, so start must create the missing parents.
    const QString folder = dir.path() + "/new/finance";
    f.picker.next = folder;
    f.model.pickFolder();

    // The spy is made after the pick, so it counts only the loading changes caused by start.
    QSignalSpy loading(&f.model, &SetupModel::loadingChanged);
    QVERIFY(f.start());
    // Busy at once, and it stays busy: the shell replaces the screen.
    QCOMPARE(loading.count(), 1);
    QVERIFY(f.model.loading());
    QVERIFY(!f.model.canStart());
    QVERIFY(f.model.error().isEmpty());
    QVERIFY(f.state.isLoaded());
    // Saves finish before the folder is listed, so the files seen are the ones written.
    f.state.waitForSaves();

    const QStringList files = csvFiles(folder);
    QCOMPARE(files.size(), 9);
    // The new suffix looks like "_20240115_093045": an underscore, eight digits, an underscore and
    // six digits.
    const QRegularExpression suffix("^_\\d{8}_\\d{6}$");
    QVERIFY2(suffix.match(f.storage.suffix()).hasMatch(), qPrintable(f.storage.suffix()));
    for (auto file : datafiles::kAllFiles)
        QVERIFY(files.contains(datafiles::baseName(file) + f.storage.suffix() + ".csv"));
    // Only a successful start stores the folder and the suffix in the preferences.
    QCOMPARE(f.prefs.text(kPrefDataFolder), std::optional<QString>(folder));
    QCOMPARE(f.prefs.text(kPrefFileSuffix), std::optional<QString>(f.storage.suffix()));
}

void TstSetupModel::startReusesExistingSet() {
    QTemporaryDir dir;
    StorageData data;
    NetWorthItem item;
    item.id = 1705300000000;
    item.type = "Asset";
    item.category = "Bank";
    item.description = "Savings";
    item.amount = 45500;
    item.monthYear = "2024-01";
    data.nwItems = {item};
    data.tweaks.currency = "EUR";
    AtomicFileWriter writer;
    // The set is written before the Fixture exists, under a fixed suffix; a false result from
    // saveDataSet is taken as success here.
    QVERIFY(!saveDataSet(dir.path(), "_20240115_093045", data, writer));

    Fixture f;
    f.picker.next = dir.path();
    f.model.pickFolder();
    QVERIFY(f.start());
    // Start adopts the suffix it finds instead of making a new one, and loads the saved item and
    // currency.
    QCOMPARE(f.storage.suffix(), QString("_20240115_093045"));
    QCOMPARE(f.state.nwItems().size(), 1);
    QCOMPARE(f.state.nwItems().at(0).description, QString("Savings"));
    QCOMPARE(f.state.tweaks().currency, QString("EUR"));
    f.state.waitForSaves();
    // Still nine files after saving, so no second set was added beside the existing one.
    QCOMPARE(csvFiles(dir.path()).size(), 9);
}

// With no folder picked, getStarted emits nothing, so the test waits a fixed 100 ms and then
// checks that loading never changed.
void TstSetupModel::startWithoutFolderDoesNothing() {
    Fixture f;
    QSignalSpy loading(&f.model, &SetupModel::loadingChanged);
    f.model.getStarted();
    QTest::qWait(100);
    QCOMPARE(loading.count(), 0);
    QVERIFY(!f.state.isLoaded());
}

void TstSetupModel::unusableFolder_data() {
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("messagePart");
    // A regular file stands where the folder (or one of its parents) would be.
    QTest::newRow("a file") << "blocker"
                            << "is a file";
    QTest::newRow("below a file") << "blocker/finance"
                                  << "is a file, not a folder";
}

void TstSetupModel::unusableFolder() {
    QFETCH(QString, relative);
    QFETCH(QString, messagePart);
    QTemporaryDir dir;
    QVERIFY(test::writeAll(dir.filePath("blocker"), "not a folder"));

    Fixture f;
    f.picker.next = dir.filePath(relative);
    f.model.pickFolder();
    // A refused start reports false through finished and keeps the folder, so canStart is true
    // again.
    QVERIFY(!f.start());
    QVERIFY2(f.model.error().contains(messagePart, Qt::CaseInsensitive),
             qPrintable(f.model.error()));
    // Usable again, nothing loaded, and the file untouched.
    QVERIFY(!f.model.loading());
    QVERIFY(f.model.canStart());
    QVERIFY(!f.state.isLoaded());
    QCOMPARE(test::readAll(dir.filePath("blocker")), QByteArray("not a folder"));

    // A better choice clears the message and starts.
    f.picker.next = dir.filePath("good");
    f.model.pickFolder();
    QVERIFY(f.model.error().isEmpty());
    QVERIFY(f.start());
    QVERIFY(f.state.isLoaded());
    f.state.waitForSaves();
}

void TstSetupModel::unwritableFolder() {
    QTemporaryDir dir;
    const QString folder = dir.filePath("locked");
    QVERIFY(QDir().mkpath(folder));
    // The test is skipped where the folder cannot be made read-only for this user.
    if (!test::makeReadOnly(folder))
        QSKIP("this file system cannot make a folder read-only for this user");

    Fixture f;
    f.picker.next = folder;
    f.model.pickFolder();
    const bool started = f.start();
    // Write access is restored before any check, so a failing check still lets QTemporaryDir
    // remove the folder.
    test::makeWritable(folder);
    QVERIFY(!started);
    QVERIFY2(f.model.error().contains("cannot write to " + folder), qPrintable(f.model.error()));
    QVERIFY(!f.prefs.text(kPrefDataFolder)); // nothing remembered
    QVERIFY(!f.state.isLoaded());
    // Hidden entries count as well, so a refused start must leave no files at all, not even
    // temporary ones.
    QVERIFY(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

PNO_TEST_MAIN(TstSetupModel)

#include "tst_setup_model.moc"
