/*
 * Tests CsvStorage: how it settles on a data folder and file suffix at start-up from stored
 * preferences and a scan of the folder, how it adopts a new folder, shows it for display, asks a
 * folder picker, and saves and loads the nine data files through a background worker. Each test
 * builds a MemoryPreferences or the system store, constructs a CsvStorage with an optional picker
 * and file writer, and usually calls init() or setFolder() before anything else. The per-test
 * init() pins the clock, so any suffix chosen anew equals kNow, and cleanup() restores HOME, which
 * folderDisplay changes. Scans that must capture standard output or meet permission errors run in
 * a forked child.
 */
#include "clock.h"
#include "fake_folder_picker.h"
#include "storage/csv_storage.h"
#include "storage/data_files.h"
#include "storage/preferences.h"
#include "storage_test_helpers.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

using namespace pno;
using pno::datafiles::DataFile;

namespace {

// Expected whenever the storage picks a new suffix while the clock is pinned; the "morning" row of
// timestamp_data turns the same moment into the same text.
const QString kNow = QStringLiteral("_20240115_093045"); // the fixed clock below

// Creates entries in `folder`: "name" a file, "name/" a folder, "name->target" a link.
void makeEntries(const QString& folder, const QStringList& entries) {
    // Entries are made in order, so a nested file such as "old/networth_x.csv" needs its folder
    // listed earlier.
    for (const QString& e : entries) {
        if (e.endsWith('/')) {
            // chopped(1) drops the trailing slash; mkdir makes one level only, so the parent must
            // already exist.
            QVERIFY(QDir(folder).mkdir(e.chopped(1)));
        } else if (e.contains(QStringLiteral("->"))) {
            const QString name = e.section(QStringLiteral("->"), 0, 0);
            const QString target = e.section(QStringLiteral("->"), 1);
            // The link target is an absolute path inside the folder and is not checked, so
            // "networth_gone.csv->missing.csv" yields a dangling link.
            QVERIFY(QFile::link(folder + '/' + target, folder + '/' + name));
        } else {
            // Plain entries become small non-empty regular files.
            QVERIFY(test::writeAll(folder + '/' + e, "id\n"));
        }
    }
}

// Data told apart by one field, so a test can read efTargetMonths back and see which save reached
// the disk.
StorageData numbered(int n) {
    StorageData d;
    d.efTargetMonths = n;
    return d;
}

// exitCode stays -1 when the pipe cannot be made or the child did not exit normally.
struct ChildRun {
    int exitCode = -1;
    QByteArray output;
};

// Runs the folder scan in a child process, optionally as the unprivileged user "nobody",
// and captures what it writes to standard output.
ChildRun scanInChild(const QString& path, bool asNobody) {
    // fds[0] is the read end kept by the parent, fds[1] the write end handed to the child.
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    // Flushing before fork keeps output buffered in the parent from being written a second time by
    // the child.
    std::fflush(stdout);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        // The group is dropped before the user, since after setuid the process can no longer
        // change its group; exit code 3 tells the parent this failed, and the locked-folder test
        // turns it into a skip.
        if (asNobody && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        ::dup2(fds[1], STDOUT_FILENO);
        // The scan runs only in the child, so anything it prints lands in the pipe instead of the
        // test log.
        const std::optional<QString> found = CsvStorage::_scanForSuffix(path);
        // _exit skips the exit handlers of the copied test process, so stdout is flushed by hand
        // first; status 1 means a suffix was found, 0 none.
        std::fflush(stdout);
        ::_exit(found ? 1 : 0);
    }
    ::close(fds[1]);
    ChildRun run;
    char buf[512];
    ssize_t n = 0;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0)
        run.output.append(buf, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by a signal is reported as -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace

class TestCsvStorage : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function and each data row, so every test starts at 2024-01-15
    // 09:30:45.
    void init() { Clock::setFixed(QDateTime(QDate(2024, 1, 15), QTime(9, 30, 45))); }
    void cleanup() {
        Clock::setFixed(std::nullopt);
        // Undoes the HOME changes made by folderDisplay.
        qputenv("HOME", m_home);
    }
    // Runs once before all tests; the platform store tests require this HOME to lie under the
    // temporary folder.
    void initTestCase() { m_home = qgetenv("HOME"); }

    // ---- start-up

    void startUp_data() {
        QTest::addColumn<QString>("storedFolder"); // "<none>", "<gone>", "<file>" or relative
        QTest::addColumn<std::optional<QString>>("storedSuffix");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("needsSetup");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("hasData");

        using S = std::optional<QString>;
        const S none;
        QTest::newRow("no stored folder")
            << "<none>" << S("_s") << QStringList{} << true << "" << false;
        QTest::newRow("stored folder is empty text")
            << "" << S("_s") << QStringList{} << true << "" << false;
        QTest::newRow("stored folder gone")
            << "<gone>" << S("_s") << QStringList{} << true << "" << false;
        QTest::newRow("stored folder is a file")
            << "<file>" << S("_s") << QStringList{} << true << "" << false;
        // The stored suffix wins while its networth file exists, even with another set beside it.
        QTest::newRow("stored suffix's file present")
            << "data" << S("_s") << QStringList{"networth_a.csv", "networth_s.csv"} << false << "_s"
            << true;
        // Only a networth file marks a set: income_s.csv alone does not keep "_s", so the scan
        // takes "_x".
        QTest::newRow("stored suffix's file missing, another set present")
            << "data" << S("_s") << QStringList{"income_s.csv", "networth_x.csv"} << false << "_x"
            << true;
        QTest::newRow("no stored suffix, a set present")
            << "data" << none << QStringList{"networth_x.csv"} << false << "_x" << true;
        // With no networth file the suffix comes from the clock and there is no data yet.
        QTest::newRow("no networth file: new suffix")
            << "data" << S("_s") << QStringList{"income_s.csv", "goals_s.csv", "notes.txt"} << false
            << kNow << false;
        // A set needs the "networth_" prefix and the ".csv" extension; each of these files lacks
        // one of them.
        QTest::newRow("networth.csv and networth_2024.txt are not sets")
            << "data" << none << QStringList{"networth.csv", "networth_2024.txt"} << false << kNow
            << false;
        // The suffix is the text from the underscore up to ".csv", so "networth_.csv" gives just
        // "_".
        QTest::newRow("networth_.csv gives a lone underscore")
            << "data" << none << QStringList{"networth_.csv"} << false << "_" << true;
        QTest::newRow("folder named like a set is not one")
            << "data" << none << QStringList{"networth_dir.csv/"} << false << kNow << false;
        QTest::newRow("link to a file counts")
            << "data" << none << QStringList{"real.txt", "networth_link.csv->real.txt"} << false
            << "_link" << true;
        QTest::newRow("link to a folder does not")
            << "data" << none << QStringList{"sub/", "networth_sub.csv->sub"} << false << kNow
            << false;
        QTest::newRow("dangling link does not")
            << "data" << none << QStringList{"networth_gone.csv->missing.csv"} << false << kNow
            << false;
        QTest::newRow("nested set is not found")
            << "data" << none << QStringList{"old/", "old/networth_x.csv"} << false << kNow
            << false;
    }
    void startUp() {
        QFETCH(QString, storedFolder);
        QFETCH(std::optional<QString>, storedSuffix);
        QFETCH(QStringList, entries);
        QFETCH(bool, needsSetup);
        QFETCH(QString, suffix);
        QFETCH(bool, hasData);

        QTemporaryDir dir;
        MemoryPreferences prefs;
        QString folder;
        if (storedFolder == "<gone>") {
            folder = dir.filePath("gone");
        } else if (storedFolder == "<file>") {
            folder = dir.filePath("file.txt");
            QVERIFY(test::writeAll(folder, "x"));
        } else if (storedFolder != "<none>" && !storedFolder.isEmpty()) {
            folder = dir.filePath(storedFolder);
            QVERIFY(QDir().mkpath(folder));
            makeEntries(folder, entries);
        }
        // The empty-text row still stores "", which must be treated like no folder.
        if (storedFolder != "<none>")
            prefs.setText(kPrefDataFolder, folder);
        if (storedSuffix)
            prefs.setText(kPrefFileSuffix, *storedSuffix);

        CsvStorage storage(prefs, nullptr);
        storage.init();

        QCOMPARE(storage.needsSetup(), needsSetup);
        // While setup is needed the folder reads as empty, whatever was stored.
        QCOMPARE(storage.folder(), needsSetup ? QString() : folder);
        QCOMPARE(storage.suffix(), suffix);
        QCOMPARE(storage.hasData(), hasData);
        // A suffix chosen anew is remembered; a usable stored one is left alone.
        QCOMPARE(prefs.text(kPrefFileSuffix), needsSetup ? storedSuffix : std::optional(suffix));
        // The stored folder is never rewritten or cleared, even when it is unusable.
        QCOMPARE(prefs.text(kPrefDataFolder),
                 storedFolder == "<none>" ? std::nullopt : std::optional(folder));
    }

    void onboardingFlagIsRead_data() {
        QTest::addColumn<std::optional<bool>>("stored");
        QTest::newRow("never stored") << std::optional<bool>();
        QTest::newRow("stored true") << std::optional<bool>(true);
        QTest::newRow("stored false") << std::optional<bool>(false);
    }
    void onboardingFlagIsRead() {
        QFETCH(std::optional<bool>, stored);
        MemoryPreferences prefs;
        if (stored)
            prefs.setFlag(kPrefOnboardingDone, *stored);
        CsvStorage storage(prefs, nullptr);
        // Before init the flag reads false whatever the store holds.
        QVERIFY(!storage.onboardingDone());
        storage.init();
        QCOMPARE(storage.onboardingDone(), stored.value_or(false));
    }

    void markOnboardingDone_data() {
        QTest::addColumn<bool>("storeFails");
        QTest::newRow("stored") << false;
        QTest::newRow("store fails") << true;
    }
    void markOnboardingDone() {
        QFETCH(bool, storeFails);
        MemoryPreferences prefs;
        // With failWrites set, the store keeps nothing written to it, as the final check shows.
        prefs.failWrites = storeFails;
        CsvStorage storage(prefs, nullptr);
        storage.init();
        storage.markOnboardingDone();
        // The flag is set in memory even when storing fails, so only a later run sees onboarding
        // as not done.
        QVERIFY(storage.onboardingDone());
        QCOMPARE(prefs.flag(kPrefOnboardingDone), storeFails ? std::nullopt : std::optional(true));
    }

    // ---- the folder scan and the suffix

    void scanOfAMissingFolderFindsNothingQuietly() {
        QTemporaryDir dir;
        // A missing folder is not an error: nothing found (exit 0) and nothing printed.
        const ChildRun run = scanInChild(dir.filePath("missing"), false);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.output, QByteArray());
    }

    void scanThatCannotListLogsOneLine() {
        QTemporaryDir dir;
        const QString locked = dir.filePath("locked");
        QVERIFY(QDir().mkdir(locked));
        QVERIFY(test::writeAll(locked + "/networth_x.csv", "id"));
        // "nobody" must reach the folder but not list it.
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner |
                                                      QFileDevice::ExeOther));
        QVERIFY(QFile::setPermissions(locked, {}));
        // Root ignores permission bits, so only a root run drops privileges; an ordinary owner is
        // already refused by the empty permissions.
        const ChildRun run = scanInChild(locked, ::geteuid() == 0);
        // Permissions are restored before any check can fail, so QTemporaryDir can still delete
        // the folder.
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
        if (run.exitCode == 3)
            QSKIP("Cannot drop privileges to make an unlistable folder");

        QCOMPARE(run.exitCode, 0); // nothing found
        const QByteArray prefix = "PNO _scanForSuffix error: ";
        QVERIFY2(run.output.startsWith(prefix), run.output.constData());
        // Longer than the prefix plus the newline, so the message carries some text after the
        // prefix.
        QVERIFY2(run.output.size() > prefix.size() + 1, run.output.constData());
        QCOMPARE(run.output.count('\n'), 1);
        QVERIFY(run.output.endsWith('\n'));
        QVERIFY(run.output.contains(locked.toUtf8()));
    }

    void timestamp_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("expected");
        QTest::newRow("morning") << QDateTime(QDate(2024, 1, 15), QTime(9, 30, 45))
                                 << "_20240115_093045";
        QTest::newRow("last second of a year")
            << QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59)) << "_20231231_235959";
        QTest::newRow("midnight") << QDateTime(QDate(2025, 2, 1), QTime(0, 0))
                                  << "_20250201_000000";
    }
    void timestamp() {
        QFETCH(QDateTime, now);
        QFETCH(QString, expected);
        Clock::setFixed(now);
        // Format is an underscore, yyyyMMdd, an underscore and HHmmss, e.g. 2023-12-31 23:59:59
        // gives "_20231231_235959".
        QCOMPARE(CsvStorage::_timestamp(), expected);
    }

    // ---- adopting a folder

    void setFolderCreatesNestedFoldersAndRemembersThem() {
        QTemporaryDir dir;
        MemoryPreferences prefs;
        CsvStorage storage(prefs, nullptr);
        storage.init();
        QVERIFY(storage.needsSetup());

        const QString folder = dir.filePath("a/b/c");
        // The trailing slash is given here, yet folder() reports the path without it; all three
        // levels a/b/c are created.
        QCOMPARE(storage.setFolder(folder + "/"), std::nullopt);

        QVERIFY(QFileInfo(folder).isDir());
        QVERIFY(!storage.needsSetup());
        QCOMPARE(storage.folder(), folder);
        QCOMPARE(storage.suffix(), kNow);
        QVERIFY(!storage.hasData());
        QCOMPARE(prefs.text(kPrefDataFolder), folder);
        QCOMPARE(prefs.text(kPrefFileSuffix), kNow);
    }

    void setFolderAdoptsTheSetItHolds() {
        QTemporaryDir dir;
        makeEntries(dir.path(), {"networth_20200101_000000.csv"});
        MemoryPreferences prefs;
        CsvStorage storage(prefs, nullptr);
        // No init() is needed before setFolder.
        QCOMPARE(storage.setFolder(dir.path()), std::nullopt);
        // The suffix of the set found in the folder is adopted instead of a clock one.
        QCOMPARE(storage.suffix(), QStringLiteral("_20200101_000000"));
        QVERIFY(storage.hasData());
        QCOMPARE(prefs.text(kPrefFileSuffix), QStringLiteral("_20200101_000000"));

        // The next run finds it again.
        CsvStorage next(prefs, nullptr);
        next.init();
        QCOMPARE(next.folder(), dir.path());
        QCOMPARE(next.suffix(), QStringLiteral("_20200101_000000"));
    }

    void setFolderFailsOnAnImpossiblePath() {
        QTemporaryDir dir;
        QVERIFY(test::writeAll(dir.filePath("file.txt"), "x"));
        MemoryPreferences prefs;
        CsvStorage storage(prefs, nullptr);
        storage.init();
        // Nothing can be created below a regular file, so this path always fails.
        const QString bad = dir.filePath("file.txt/data");

        const std::optional<QString> error = storage.setFolder(bad);

        QVERIFY(error.has_value());
        // The error text begins with the path that could not be made.
        QVERIFY2(error->startsWith(bad), qPrintable(*error));
        QCOMPARE(storage.folder(), bad); // set before the failure
        QVERIFY(!storage.needsSetup());
        QCOMPARE(storage.suffix(), QString());
        QCOMPARE(prefs.text(kPrefDataFolder), std::nullopt);
        QCOMPARE(prefs.text(kPrefFileSuffix), std::nullopt);
    }

    void setFolderFailsWhenThePreferenceCannotBeStored() {
        QTemporaryDir dir;
        MemoryPreferences prefs;
        prefs.failWrites = true;
        CsvStorage storage(prefs, nullptr);
        const QString folder = dir.filePath("data");

        const std::optional<QString> error = storage.setFolder(folder);

        QVERIFY(error.has_value());
        QVERIFY(!error->isEmpty());
        // The folder is created and a suffix chosen before storing the preference fails, and the
        // error text is non-empty.
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(storage.folder(), folder);
        QCOMPARE(storage.suffix(), kNow);
    }

    void folderDisplay_data() {
        QTest::addColumn<QString>("home"); // "<unset>" or relative to the temporary folder
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("expected"); // "<same>": the folder unchanged
        QTest::newRow("under home") << "home/user"
                                    << "home/user/Finance"
                                    << "~/Finance";
        QTest::newRow("home itself") << "home/user"
                                     << "home/user"
                                     << "~";
        QTest::newRow("outside home") << "home/user"
                                      << "data/fin"
                                      << "<same>";
        QTest::newRow("home unset") << "<unset>"
                                    << "home/user/Finance"
                                    << "<same>";
        QTest::newRow("home empty") << ""
                                    << "home/user/Finance"
                                    << "<same>";
    }
    void folderDisplay() {
        QFETCH(QString, home);
        QFETCH(QString, folder);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        MemoryPreferences prefs;
        CsvStorage storage(prefs, nullptr);
        QCOMPARE(storage.setFolder(dir.filePath(folder)), std::nullopt);
        // HOME changes only after setFolder, so only folderDisplay sees it; cleanup restores it.
        if (home == "<unset>")
            qunsetenv("HOME");
        else
            qputenv("HOME", home.isEmpty() ? QByteArray() : dir.filePath(home).toUtf8());
        // A folder under home shows as "~/..." and home itself as "~"; a folder outside it, or an
        // unset or empty HOME, shows the full path unchanged.
        QCOMPARE(storage.folderDisplay(), expected == "<same>" ? dir.filePath(folder) : expected);
    }

    void pickFolderAsksWithTheTitle_data() {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::newRow("chosen") << std::optional<QString>(QStringLiteral("/data/fin"));
        QTest::newRow("cancelled") << std::optional<QString>();
    }
    void pickFolderAsksWithTheTitle() {
        QFETCH(std::optional<QString>, answer);
        MemoryPreferences prefs;
        test::FakeFolderPicker picker;
        // The fake answers with next and records each title it is asked with.
        picker.next = answer;
        CsvStorage storage(prefs, &picker);
        bool called = false;
        std::optional<QString> got;
        storage.pickFolder([&](std::optional<QString> p) {
            called = true;
            got = std::move(p);
        });
        // With this fake the callback runs before pickFolder returns.
        QVERIFY(called);
        QCOMPARE(got, answer);
        QCOMPARE(picker.titles, QStringList{"Choose data folder for Pennaro"});
        // Picking never adopts the answer; a caller has to pass it to setFolder.
        QCOMPARE(storage.folder(), QString()); // changes nothing
    }

    void pickFolderWithoutAPickerAnswersNothing() {
        MemoryPreferences prefs;
        CsvStorage storage(prefs, nullptr);
        bool called = false;
        // Preset to a value so the test can see the callback really replaces it with nullopt.
        std::optional<QString> got = QStringLiteral("unset");
        storage.pickFolder([&](std::optional<QString> p) {
            called = true;
            got = std::move(p);
        });
        QVERIFY(called);
        QCOMPARE(got, std::nullopt);
    }

    // ---- loading and saving

    void saveWritesNineFilesThatLoadBackEqual() {
        QTemporaryDir dir;
        MemoryPreferences prefs;
        CsvStorage storage(prefs, nullptr);
        QCOMPARE(storage.setFolder(dir.filePath("data")), std::nullopt);
        // Each signal carries the ticket, a success flag and the error text, in that order.
        QSignalSpy spy(&storage, &CsvStorage::saveFinished);
        QThread* deliveredOn = nullptr;
        connect(&storage, &CsvStorage::saveFinished, this,
                [&] { deliveredOn = QThread::currentThread(); });

        const quint64 ticket = storage.save(test::richData());
        storage.waitForSaves();
        // waitForSaves only waits for the writes; the finish signal is queued and has not been
        // delivered yet.
        QCOMPARE(spy.size(), 0); // reported through the event loop, not from the worker
        // QTRY_COMPARE spins the event loop until the queued signal arrives.
        QTRY_COMPARE(spy.size(), 1);
        QCOMPARE(spy[0][0].value<quint64>(), ticket);
        QCOMPARE(spy[0][1].toBool(), true);
        QCOMPARE(deliveredOn, QThread::currentThread());

        QVERIFY(storage.hasData());
        // One file per DataFile kind, nine in all as the report count shows.
        for (DataFile f : datafiles::kAllFiles)
            QVERIFY(QFileInfo::exists(datafiles::filePath(storage.folder(), f, storage.suffix())));
        LoadReport report;
        QCOMPARE(storage.load(&report), test::richData());
        QCOMPARE(report.files.size(), 9);
        QVERIFY(!report.hasUnreadable());
    }

    void saveAndWaitReturnsTheError() {
        QTemporaryDir dir;
        MemoryPreferences prefs;
        auto writer = std::make_shared<test::FakeFileWriter>();
        // The expected error is the networth path with "Simulated failure 1", so the first write
        // call, of the networth file, is made to fail.
        writer->failCalls = {1};
        CsvStorage storage(prefs, nullptr, writer);
        QCOMPARE(storage.setFolder(dir.path()), std::nullopt);
        QSignalSpy spy(&storage, &CsvStorage::saveFinished);

        const std::optional<QString> error = storage.saveAndWait(numbered(1));

        const QString networth = datafiles::filePath(dir.path(), DataFile::networth, kNow);
        QCOMPARE(error, networth + ": Simulated failure 1");
        QTRY_COMPARE(spy.size(), 1);
        QCOMPARE(spy[0][1].toBool(), false);
        QCOMPARE(spy[0][2].toString(), *error);
        // A failed save does not block later ones: the next save succeeds.
        QCOMPARE(storage.saveAndWait(numbered(2)), std::nullopt);
    }

    void saveWithoutAFolderWritesNothing() {
        MemoryPreferences prefs;
        auto writer = std::make_shared<test::FakeFileWriter>();
        CsvStorage storage(prefs, nullptr, writer);
        storage.init();
        QVERIFY(storage.needsSetup());
        // Without a folder a save returns an error and no path reaches the writer.
        QVERIFY(storage.saveAndWait(numbered(1)).has_value());
        QVERIFY(writer->paths().isEmpty());
    }

    void saveRequestedBeforeSetFolderGoesToTheOldFolder() {
        QTemporaryDir dir;
        MemoryPreferences prefs;
        auto writer = std::make_shared<test::FakeFileWriter>();
        CsvStorage storage(prefs, nullptr, writer);
        const QString a = dir.filePath("a");
        const QString b = dir.filePath("b");
        QCOMPARE(storage.setFolder(a), std::nullopt);
        const QString suffixA = storage.suffix();

        // The first write is held while a second save is queued, the clock moves, the folder
        // changes and a third save follows; each save must keep the folder and suffix current when
        // it was requested.
        writer->holdNextWrite();
        storage.save(numbered(1));
        writer->waitUntilHeld();
        storage.save(numbered(2)); // waits while the first runs
        // A new moment, so folder b gets a suffix different from suffixA.
        Clock::setFixed(QDateTime(QDate(2024, 2, 1), QTime(8, 0)));
        QCOMPARE(storage.setFolder(b), std::nullopt);
        storage.save(numbered(3));
        writer->resume();
        storage.waitForSaves();

        QCOMPARE(storage.suffix(), QStringLiteral("_20240201_080000"));
        // Folder a ends with the second save's data, written over the first.
        QCOMPARE(loadDataSet(a, suffixA).efTargetMonths, 2);
        QCOMPARE(loadDataSet(b, storage.suffix()).efTargetMonths, 3);
        QCOMPARE(writer->networthWrites(),
                 (QStringList{datafiles::filePath(a, DataFile::networth, suffixA),
                              datafiles::filePath(a, DataFile::networth, suffixA),
                              datafiles::filePath(b, DataFile::networth, storage.suffix())}));
        // Folder b never receives a file under the old suffix.
        QVERIFY(!QFileInfo::exists(datafiles::filePath(b, DataFile::networth, suffixA)));
    }

    void destroyingTheStorageFinishesItsSaves() {
        QTemporaryDir dir;
        MemoryPreferences prefs;
        auto writer = std::make_shared<test::FakeFileWriter>();
        // Slow writes keep saves queued when the storage is destroyed.
        writer->delay = std::chrono::milliseconds(5);
        QString suffix;
        {
            CsvStorage storage(prefs, nullptr, writer);
            QCOMPARE(storage.setFolder(dir.path()), std::nullopt);
            suffix = storage.suffix();
            for (int n = 1; n <= 5; ++n)
                storage.save(numbered(n));
        }
        // Leaving the scope destroys the storage, which must first run all five saves, so the last
        // one (5) is on disk.
        QCOMPARE(loadDataSet(dir.path(), suffix).efTargetMonths, 5);
    }

    void networthFolderIsNoDataSetButIsReported() {
        QTemporaryDir dir;
        MemoryPreferences prefs;
        CsvStorage storage(prefs, nullptr);
        QCOMPARE(storage.setFolder(dir.path()), std::nullopt);
        QCOMPARE(storage.saveAndWait(test::richData()), std::nullopt);
        const QString networth =
            datafiles::filePath(dir.path(), DataFile::networth, storage.suffix());
        QVERIFY(QFile::remove(networth));
        QVERIFY(QDir().mkdir(networth)); // exists, but cannot be read as a file

        // Only a regular file makes a data set, in all three places that decide it.
        QVERIFY(!storage.hasData());
        QCOMPARE(CsvStorage::_scanForSuffix(dir.path()), std::nullopt);
        CsvStorage restarted(prefs, nullptr);
        restarted.init();
        // The stored folder is still valid, so no setup is needed, yet there is no data.
        QVERIFY(!restarted.needsSetup());
        QVERIFY(!restarted.hasData());
        LoadReport report;
        const StorageData data = storage.load(&report);
        // load names the unreadable entry by file name, yet reads the other files, as the goals
        // count shows.
        QVERIFY(report.hasUnreadable());
        QVERIFY2(report.firstUnreadable().startsWith(QFileInfo(networth).fileName() + ": "),
                 qPrintable(report.firstUnreadable()));
        QCOMPARE(data.goals.size(), test::richData().goals.size());
    }

    void loadWithoutAFolderIsEmpty() {
        MemoryPreferences prefs;
        CsvStorage storage(prefs, nullptr);
        storage.init();
        LoadReport report;
        // A stale entry shows that load clears the report even when it has no folder.
        report.files.append(FileLoadReport{});
        QCOMPARE(storage.load(&report), StorageData{});
        QVERIFY(report.files.isEmpty());
    }

    // ---- the platform store

    void systemPreferencesPersistUnderTheIsolatedHome() {
        // The platform settings file the test expects the system store to write.
        const QString file =
            QSettings(QStringLiteral("Pennaro"), QStringLiteral("Pennaro")).fileName();
        // Guards against touching the real user's settings: the file must lie under the HOME
        // captured at start, itself under the temporary folder.
        QVERIFY2(file.startsWith(QString::fromLocal8Bit(m_home) + '/'), qPrintable(file));
        QVERIFY(m_home.startsWith(QDir::tempPath().toLocal8Bit()));
        QTemporaryDir dir;
        {
            auto prefs = makeSystemPreferences();
            QCOMPARE(prefs->text(kPrefDataFolder), std::nullopt);
            QCOMPARE(prefs->flag(kPrefOnboardingDone), std::nullopt);
            CsvStorage storage(*prefs, nullptr);
            storage.init();
            QVERIFY(storage.needsSetup());
            QCOMPARE(storage.setFolder(dir.path()), std::nullopt);
            storage.markOnboardingDone();
        }
        QVERIFY(QFileInfo::exists(file));
        // Reading the file directly as INI shows the value really reached the disk.
        QSettings raw(file, QSettings::IniFormat);
        QCOMPARE(raw.value(kPrefDataFolder).toString(), dir.path());

        auto prefs = makeSystemPreferences();
        CsvStorage next(*prefs, nullptr);
        next.init();
        QVERIFY(!next.needsSetup());
        QVERIFY(next.onboardingDone());
        QCOMPARE(next.folder(), dir.path());
        // The suffix chosen under the pinned clock was stored, so the next run finds kNow.
        QCOMPARE(next.suffix(), kNow);
    }

    void systemPreferencesReportAFailedWrite() {
        const QString file =
            QSettings(QStringLiteral("Pennaro"), QStringLiteral("Pennaro")).fileName();
        const QString configDir = QFileInfo(file).path();
        QVERIFY(configDir.startsWith(QString::fromLocal8Bit(m_home) + '/'));
        // The settings folder is removed first so the file below can take its place.
        QDir(configDir).removeRecursively();
        // A file where the settings folder should be: nothing can be stored below it.
        QVERIFY(QDir().mkpath(QFileInfo(configDir).path()));
        QVERIFY(test::writeAll(configDir, "in the way"));
        auto prefs = makeSystemPreferences();
        const bool textStored = prefs->setText(kPrefFileSuffix, "_x");
        const bool flagStored = prefs->setFlag(kPrefOnboardingDone, true);
        // The blocking file goes before the checks, so a failing check cannot leave it to break
        // later tests.
        QFile::remove(configDir);
        QVERIFY(!textStored);
        QVERIFY(!flagStored);
    }

private:
    // HOME as found at start, restored after each test.
    QByteArray m_home;
};

PNO_TEST_MAIN(TestCsvStorage)

#include "tst_csv_storage.moc"
