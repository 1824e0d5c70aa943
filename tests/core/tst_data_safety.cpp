#include "app_state.h"
#include "storage/csv.h"
#include "storage/csv_storage.h"
#include "storage/data_files.h"
#include "storage/data_set_io.h"
#include "storage/file_stamps.h"
#include "storage/folder_lock.h"
#include "storage/preferences.h"
#include "storage_test_helpers.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace pno;
using pno::datafiles::DataFile;

// What keeps the user's files whole: files in forms the reader cannot take for its own, a
// save cut short at any point, a full disk, two writers on one folder, and a file edited
// outside while the app runs.
namespace {

const QString kSets = test::kDataSets;
const QString kForeign = test::kForeignFiles;
const QString kSuffix = QStringLiteral("_20240115_093045");

QString path(const QString& folder, DataFile file) {
    return datafiles::filePath(folder, file, kSuffix);
}

using test::copyFolder;

QMap<QString, QByteArray> dataFilesIn(const QString& folder) {
    QMap<QString, QByteArray> out;
    for (DataFile f : datafiles::kAllFiles)
        out.insert(datafiles::baseName(f), test::readAll(path(folder, f)));
    return out;
}

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// A storage and a state on one folder whose data set has the fixture's suffix.
struct Env : test::FolderEnv {
    explicit Env(const QString& folder,
                 std::shared_ptr<FileWriter> writer = std::make_shared<AtomicFileWriter>())
        : FolderEnv(folder, kSuffix, std::move(writer)) {}
};

ExpenseItem expense(qint64 id, const QString& description) {
    return ExpenseItem{id, "Essential", "Rent", description, 10.0, "2024-03"};
}

// A process id no process has now, as one a crashed run left behind.
qint64 pidOfNoProcess() {
    qint64 pid = 4194000;
    while (QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)))
        ++pid;
    return pid;
}

// A lock file's content with its first line, the owner's process id, replaced.
QByteArray withPid(const QByteArray& content, qint64 pid) {
    return QByteArray::number(pid) + content.mid(content.indexOf('\n'));
}

// A file open and natively locked, as QLockFile keeps its lock file from the moment it
// creates it, so a lock file another process is still writing shows as held.
class HeldOpen {
public:
    HeldOpen() = default;
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;
    ~HeldOpen() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool open(const QString& path) {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
        return m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
    }

private:
    int m_fd = -1;
};

} // namespace

class TestDataSafety : public QObject {
    Q_OBJECT
private slots:
    // ---- files in forms the reader must not take for its own

    void foreignFiles_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("reason"); // empty: the file reads as its two rows
        QTest::newRow("CR-only line ends") << "cr_only.csv"
                                           << "";
        QTest::newRow("no newline at the end") << "no_final_newline.csv"
                                               << "";
        QTest::newRow("UTF-8 byte-order mark") << "utf8_bom.csv"
                                               << "";
        QTest::newRow("semicolons") << "semicolons.csv"
                                    << "uses semicolons between cells";
        QTest::newRow("tabs") << "tabs.csv"
                              << "uses tabs between cells";
        QTest::newRow("UTF-16 with BOM") << "utf16_bom.csv"
                                         << "saved as UTF-16 text";
        QTest::newRow("UTF-16 without BOM") << "utf16_no_bom.csv"
                                            << "holds NUL bytes";
        QTest::newRow("UTF-32 with BOM") << "utf32_bom.csv"
                                         << "saved as UTF-32 text";
        QTest::newRow("quote never closed") << "open_quote.csv"
                                            << "opened on line 2 is never";
        QTest::newRow("unknown header row") << "unknown_header.csv"
                                            << "not the expected header";
        QTest::newRow("no header row") << "no_header.csv"
                                       << "not the expected header";
    }
    void foreignFiles() {
        QFETCH(QString, fixture);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(copyFolder(kSets + "/current", dir.path()));
        const QString expensePath = path(dir.path(), DataFile::expense);
        QVERIFY(QFile::remove(expensePath));
        QVERIFY(QFile::copy(kForeign + '/' + fixture, expensePath));

        LoadReport report;
        const StorageData data = loadDataSet(dir.path(), kSuffix, &report);
        if (reason.isEmpty()) {
            QVERIFY2(!report.hasUnreadable(), qPrintable(report.firstUnreadable()));
            QCOMPARE(data.expItems.size(), 2);
            QCOMPARE(data.expItems[0].description, QStringLiteral("Flat café"));
            QCOMPARE(data.expItems[1].amount, 12.5);
            return;
        }
        QVERIFY(report.hasUnreadable());
        const QString first = report.firstUnreadable();
        QVERIFY2(first.startsWith(QFileInfo(expensePath).fileName() + ": "), qPrintable(first));
        QVERIFY2(first.contains(reason), qPrintable(first));
    }

    void foreignFileIsNeverOverwritten() {
        QTemporaryDir dir;
        QVERIFY(copyFolder(kSets + "/current", dir.path()));
        const QString expensePath = path(dir.path(), DataFile::expense);
        QVERIFY(QFile::remove(expensePath));
        QVERIFY(QFile::copy(kForeign + "/semicolons.csv", expensePath));
        const auto before = dataFilesIn(dir.path());
        {
            Env env(dir.path());
            const std::optional<QString> error = env.state.init(&env.storage);
            QVERIFY(error.has_value());
            const QString withheld = env.state.savesWithheldReason();
            QVERIFY2(withheld.contains(QFileInfo(expensePath).fileName()), qPrintable(withheld));
            QVERIFY2(withheld.contains("semicolons"), qPrintable(withheld));
            env.state.addExpItem(expense(99, "new"));
            env.state.waitForSaves();
        }
        QCOMPARE(dataFilesIn(dir.path()), before);
    }

    void mixedBytesKeepTheirUtf8() {
        // One Latin-1 byte among UTF-8 text: only that byte is read as Windows-1252.
        const csv::DecodedText d = csv::decode("\xE6\x97\xA5\xE6\x9C\xAC caf\xC3\xA9\n\xE9t\xE9");
        QCOMPARE(d.text, QStringLiteral("日本 café\nété"));
        QVERIFY(d.windows1252);
        QCOMPARE(d.firstInvalidByte, 13);
    }

    // ---- a save cut short

    void interruptedSaveIsFinishedOrUndone_data() {
        QTest::addColumn<int>("tempFiles"); // temporary files complete when the crash came
        QTest::addColumn<bool>("marker");   // all nine were complete and the marker written
        QTest::addColumn<int>("replaced");  // real files already replaced before the crash
        QTest::addColumn<bool>("newSet");   // which set the folder must hold afterwards
        QTest::newRow("while writing") << 4 << false << 0 << false;
        QTest::newRow("all written, no marker yet") << 9 << false << 0 << false;
        QTest::newRow("marker written, none replaced") << 9 << true << 0 << true;
        QTest::newRow("while replacing") << 9 << true << 5 << true;
    }
    void interruptedSaveIsFinishedOrUndone() {
        QFETCH(int, tempFiles);
        QFETCH(bool, marker);
        QFETCH(int, replaced);
        QFETCH(bool, newSet);
        QTemporaryDir dir;
        AtomicFileWriter writer;
        const StorageData oldData;
        const StorageData newData = test::richData();
        QCOMPARE(saveDataSet(dir.path(), kSuffix, oldData, writer), std::nullopt);
        // Replay the save's steps up to the crash.
        for (int i = 0; i < tempFiles; ++i) {
            const DataFile f = datafiles::kAllFiles[size_t(i)];
            QCOMPARE(
                writer.writeFile(path(dir.path(), f), datafiles::fileText(f, newData).toUtf8()),
                std::nullopt);
        }
        if (marker)
            QVERIFY(test::writeAll(saveMarkerPath(dir.path(), kSuffix), "x"));
        for (int i = 0; i < replaced; ++i)
            QCOMPARE(writer.replaceFile(path(dir.path(), datafiles::kAllFiles[size_t(i)])),
                     std::nullopt);
        // A temporary file an older version (QSaveFile) left behind, and an unrelated file.
        QVERIFY(test::writeAll(path(dir.path(), DataFile::goals) + ".aB3xY9", "partial"));
        QVERIFY(test::writeAll(dir.filePath("notes.txt"), "mine"));

        const Recovery r = recoverInterruptedSave(dir.path(), kSuffix);

        QCOMPARE(r.error, std::nullopt);
        QCOMPARE(loadDataSet(dir.path(), kSuffix), newSet ? newData : oldData);
        QStringList expected;
        for (DataFile f : datafiles::kAllFiles)
            expected << QFileInfo(path(dir.path(), f)).fileName();
        expected << "notes.txt";
        expected.sort();
        QCOMPARE(entriesOf(dir.path()), expected);
    }

    void failedSyncOfTheMarkerKeepsTheOldSet() {
        // The marker lives in the folder; a writer whose folder sync fails must not commit.
        QTemporaryDir dir;
        AtomicFileWriter real;
        QCOMPARE(saveDataSet(dir.path(), kSuffix, StorageData{}, real), std::nullopt);
        const auto before = dataFilesIn(dir.path());
        test::FakeFileWriter writer;
        writer.syncError = QStringLiteral("Input/output error");
        QVERIFY(saveDataSet(dir.path(), kSuffix, test::richData(), writer).has_value());
        QCOMPARE(dataFilesIn(dir.path()), before);
        QCOMPARE(entriesOf(dir.path()).size(), 9);
    }

    // ---- a full disk, for real where a small file system can be mounted

    void fullDiskLeavesTheOldFilesAndRecovers() {
        QTemporaryDir dir;
        const QString mount = dir.filePath("small");
        QVERIFY(QDir().mkdir(mount));
        if (geteuid() != 0 ||
            QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=256k", "tmpfs", mount}) != 0)
            QSKIP("Cannot mount a small tmpfs here (needs root); the failing writers cover this");
        struct Unmount {
            QString at;
            ~Unmount() { QProcess::execute("umount", {at}); }
        } unmount{mount};

        AtomicFileWriter writer;
        QCOMPARE(saveDataSet(mount, kSuffix, test::richData(), writer), std::nullopt);
        const auto before = dataFilesIn(mount);
        // Fill the disk to the last block.
        {
            QFile filler(mount + "/filler");
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray block(4096, 'x');
            while (filler.write(block) == block.size()) {
            }
            const QByteArray byte(1, 'x');
            while (filler.write(byte) == 1) {
            }
        }
        StorageData bigger = test::richData();
        for (int i = 0; i < 200; ++i)
            bigger.expItems.append(expense(1000 + i, "grown"));

        const std::optional<QString> error = saveDataSet(mount, kSuffix, bigger, writer);

        QVERIFY(error.has_value());
        QVERIFY2(error->contains("No space left"), qPrintable(*error));
        QCOMPARE(dataFilesIn(mount), before);
        QStringList names = entriesOf(mount);
        names.removeAll("filler");
        QCOMPARE(names.size(), 9); // no temporary file, no marker

        QVERIFY(QFile::remove(mount + "/filler"));
        QCOMPARE(saveDataSet(mount, kSuffix, bigger, writer), std::nullopt);
        QCOMPARE(loadDataSet(mount, kSuffix), bigger);
    }

    // ---- two writers on one folder

    void secondStateIsReadOnlyUntilTheFirstQuits() {
        QTemporaryDir dir;
        QVERIFY(copyFolder(kSets + "/current", dir.path()));
        auto first = std::make_unique<Env>(dir.path());
        QCOMPARE(first->state.init(&first->storage), std::nullopt);
        QVERIFY(QFileInfo::exists(dir.filePath(FolderLock::kFileName)));
        const auto before = dataFilesIn(dir.path());

        Env second(dir.path());
        const std::optional<QString> refused = second.state.init(&second.storage);
        QVERIFY(refused.has_value());
        QVERIFY2(refused->contains(dir.path()), qPrintable(*refused));
        QVERIFY2(
            refused->contains(QStringLiteral("process %1").arg(QCoreApplication::applicationPid())),
            qPrintable(*refused));
        QCOMPARE(second.state.savesWithheldReason(), *refused);
        QCOMPARE(second.state.readOnlyReason(), *refused);
        // It still shows the data, and refuses changes up front instead of holding them.
        QCOMPARE(second.state.expItems().size(), 2);
        QSignalSpy refusals(&second.state, &AppState::editRefused);
        second.state.addExpItem(expense(99, "second"));
        second.state.setEfTargetMonths(3);
        QCOMPARE(refusals.size(), 2);
        QCOMPARE(refusals.first().first().toString(), *refused);
        QCOMPARE(second.state.expItems().size(), 2);
        QCOMPARE(second.state.unwrittenChanges(), 0);
        second.state.waitForSaves();
        QCOMPARE(dataFilesIn(dir.path()), before);

        // Still held: trying again changes nothing.
        second.state.retryClaim();
        QVERIFY(!second.state.readOnlyReason().isEmpty());

        first->state.addExpItem(expense(98, "first"));
        first->state.waitForSaves();
        QCOMPARE(loadDataSet(dir.path(), kSuffix).expItems.last().description.text(), "first");
        first.reset(); // the first run quits

        // The next attempt takes the folder, reads what the first run left and takes edits.
        QSignalSpy changes(&second.state, &AppState::changed);
        second.state.retryClaim();
        QCOMPARE(second.state.readOnlyReason(), QString());
        QCOMPARE(second.state.savesWithheldReason(), QString());
        QVERIFY(!changes.isEmpty());
        QCOMPARE(second.state.expItems().size(), 3);
        QCOMPARE(second.state.expItems().last().description.text(), "first");
        second.state.addExpItem(expense(97, "second, writable"));
        second.state.waitForSaves();
        QCOMPARE(loadDataSet(dir.path(), kSuffix).expItems.last().description.text(),
                 "second, writable");
    }

    void staleLockIsTakenOver() {
        QTemporaryDir dir;
        const QString lockPath = dir.filePath(FolderLock::kFileName);
        QByteArray content;
        {
            QLockFile real(lockPath);
            QVERIFY(real.tryLock(0));
            content = test::readAll(lockPath);
        }
        // The same lock, as a crashed process would have left it: a pid that runs no more.
        content = withPid(content, pidOfNoProcess());
        QVERIFY(test::writeAll(lockPath, content));

        FolderLock lock;
        QCOMPARE(lock.acquire(dir.path()), std::nullopt);
        QVERIFY(lock.holds(dir.path()));
        QVERIFY(test::readAll(lockPath).startsWith(
            QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
    }

    void lockFileIsTakenOverOnlyWhenNothingHoldsIt_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qint64>("age");        // seconds since the file was last written
        QTest::addColumn<bool>("beingWritten"); // a live process has it open and locked
        QTest::addColumn<QString>("refusal");   // empty: the lock is taken

        // What QLockFile writes for this process, which runs while the test looks.
        QTemporaryDir dir;
        QByteArray ours;
        {
            QLockFile real(dir.filePath(FolderLock::kFileName));
            QVERIFY(real.tryLock(0));
            ours = test::readAll(dir.filePath(FolderLock::kFileName));
        }
        const QString nameless = QStringLiteral("is in use by another program; close it");

        // A run killed between creating the file and writing it leaves it empty.
        QTest::newRow("empty, written just now") << QByteArray() << qint64(0) << false << nameless;
        QTest::newRow("empty, 10 s old") << QByteArray() << qint64(10) << false << QString();
        QTest::newRow("empty, dated an hour ahead")
            << QByteArray() << qint64(-3600) << false << QString();
        QTest::newRow("empty, 10 s old, still being written")
            << QByteArray() << qint64(10) << true << nameless;
        QTest::newRow("unreadable, 10 s old")
            << QByteArray("\xff\xfe garbage\n\x01") << qint64(10) << false << QString();
        QTest::newRow("unreadable, written just now")
            << QByteArray("garbage") << qint64(0) << false << nameless;
        QTest::newRow("this program, running, an hour old")
            << ours << qint64(3600) << false
            << QStringLiteral("process %1").arg(QCoreApplication::applicationPid());
        QTest::newRow("another computer, an hour old")
            << QByteArray("4242\npennaro\nfar-away-host\n0123456789abcdef0123456789abcdef\n"
                          "00000000-0000-0000-0000-000000000000\n")
            << qint64(3600) << false << QStringLiteral("(pennaro, process 4242 on far-away-host)");
        QTest::newRow("a process that is gone, written just now")
            << withPid(ours, pidOfNoProcess()) << qint64(0) << false << QString();
    }
    void lockFileIsTakenOverOnlyWhenNothingHoldsIt() {
        QFETCH(QByteArray, content);
        QFETCH(qint64, age);
        QFETCH(bool, beingWritten);
        QFETCH(QString, refusal);
        QTemporaryDir dir;
        const QString lockPath = dir.filePath(FolderLock::kFileName);
        QVERIFY(test::writeAll(lockPath, content));
        HeldOpen writer;
        if (beingWritten)
            QVERIFY(writer.open(lockPath));
        QVERIFY(test::setAge(lockPath, age));

        FolderLock lock;
        const std::optional<QString> refused = lock.acquire(dir.path());

        if (refusal.isEmpty()) {
            QCOMPARE(refused, std::nullopt);
            QVERIFY(lock.holds(dir.path()));
            QVERIFY(test::readAll(lockPath).startsWith(
                QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
        } else {
            QVERIFY(refused.has_value());
            QVERIFY2(refused->startsWith(dir.path() + " is in use by another program"),
                     qPrintable(*refused));
            QVERIFY2(refused->contains(refusal), qPrintable(*refused));
            QVERIFY(!lock.holds(dir.path()));
            QCOMPARE(test::readAll(lockPath), content); // left to whoever holds it
        }
        // Nothing else is left in the folder, such as the guard taken to remove a lock.
        QCOMPARE(entriesOf(dir.path()), QStringList{FolderLock::kFileName});
    }

    // ---- a file edited outside while the app runs

    void outsideEditIsNeitherOverwrittenNorLost_data() {
        QTest::addColumn<bool>("keepMine");
        QTest::newRow("reload") << false;
        QTest::newRow("keep mine") << true;
    }
    void outsideEditIsNeitherOverwrittenNorLost() {
        QFETCH(bool, keepMine);
        QTemporaryDir dir;
        QVERIFY(copyFolder(kSets + "/current", dir.path()));
        Env env(dir.path());
        QCOMPARE(env.state.init(&env.storage), std::nullopt);
        env.state.addExpItem(expense(90, "saved before"));
        env.state.waitForSaves();

        // A spreadsheet adds a row and saves.
        const QString expensePath = path(dir.path(), DataFile::expense);
        const QByteArray edited =
            test::readAll(expensePath) + "\n77,Essential,Food,From the spreadsheet,3.0,2024-03";
        QVERIFY(test::writeAll(expensePath, edited));

        env.state.addExpItem(expense(91, "made after the edit"));
        env.state.waitForSaves();
        QCOMPARE(test::readAll(expensePath), edited); // nothing written without a choice
        QCOMPARE(env.state.outsideChangedFiles(), QStringList{QFileInfo(expensePath).fileName()});
        env.state.addExpItem(expense(92, "another"));
        env.state.waitForSaves();
        QCOMPARE(test::readAll(expensePath), edited);

        if (keepMine) {
            env.state.keepMine();
            env.state.waitForSaves();
            QVERIFY(env.state.outsideChangedFiles().isEmpty());
            const StorageData onDisk = loadDataSet(dir.path(), kSuffix);
            QCOMPARE(onDisk.expItems.last().description.text(), "another");
            QCOMPARE(onDisk.expItems.size(), 5);
            // Saving goes on as usual.
            env.state.addExpItem(expense(93, "later"));
            env.state.waitForSaves();
            QCOMPARE(loadDataSet(dir.path(), kSuffix).expItems.size(), 6);
        } else {
            env.state.reloadOutside();
            QVERIFY(env.state.outsideChangedFiles().isEmpty());
            QCOMPARE(env.state.expItems().last().description.text(), "From the spreadsheet");
            QCOMPARE(env.state.expItems().size(), 4);
            QVERIFY2(env.state.reloadLoss().contains(QFileInfo(expensePath).fileName()),
                     qPrintable(env.state.reloadLoss()));
            env.state.addExpItem(expense(93, "later"));
            env.state.waitForSaves();
            const StorageData onDisk = loadDataSet(dir.path(), kSuffix);
            QCOMPARE(onDisk.expItems.size(), 5);
            QCOMPARE(onDisk.expItems[3].description.text(), "From the spreadsheet");
        }
    }

    // A spreadsheet saves while a save of ours is past its first look: after the temporary
    // files and the marker are on disk, before any is renamed.
    void outsideEditDuringASaveStopsItsRenames() {
        QTemporaryDir dir;
        QVERIFY(copyFolder(kSets + "/current", dir.path()));
        auto writer = std::make_shared<test::FakeFileWriter>();
        Env env(dir.path(), writer);
        QCOMPARE(env.state.init(&env.storage), std::nullopt);
        const QMap<QString, QByteArray> before = dataFilesIn(dir.path());

        writer->holdNextFolderSync();
        env.state.addExpItem(expense(90, "saved during the edit"));
        writer->waitUntilHeld();
        QVERIFY(QFileInfo::exists(saveMarkerPath(dir.path(), kSuffix)));
        const QString expensePath = path(dir.path(), DataFile::expense);
        const QByteArray edited =
            test::readAll(expensePath) + "\n77,Essential,Food,From the spreadsheet,3.0,2024-03";
        QVERIFY(test::writeAll(expensePath, edited));
        writer->resume();
        env.state.waitForSaves();

        // No file renamed: the edit stays, every other file is the old one, and nothing of
        // the save is left to be rolled forward at the next start.
        QMap<QString, QByteArray> expected = before;
        expected.insert(datafiles::baseName(DataFile::expense), edited);
        QCOMPARE(dataFilesIn(dir.path()), expected);
        QVERIFY(!QFileInfo::exists(saveMarkerPath(dir.path(), kSuffix)));
        QVERIFY(!QFileInfo::exists(FileWriter::tempPath(expensePath)));
        // The notice an edit at idle shows, and saves held until the user chooses.
        QCOMPARE(env.state.outsideChangedFiles(), QStringList{QFileInfo(expensePath).fileName()});
        env.state.addExpItem(expense(91, "after"));
        env.state.waitForSaves();
        QCOMPARE(test::readAll(expensePath), edited);
    }

    // A reload names the files whose changes it drops: those changed after the last save
    // that reached the disk, whichever part of the state they hold.
    void reloadNamesTheFilesChangedSinceTheLastSave_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("savedBeforeTheEdit");
        QTest::addColumn<QStringList>("named"); // base names
        QTest::newRow("income added") << "income" << false << QStringList{"income"};
        QTest::newRow("goal renamed, links follow")
            << "rename goal" << false << QStringList{"networth", "goals"};
        QTest::newRow("goal target, no link moves")
            << "retarget goal" << false << QStringList{"goals"};
        QTest::newRow("linked goal deleted")
            << "delete House" << false << QStringList{"networth", "goals"};
        QTest::newRow("unlinked goal deleted") << "delete Trip" << false << QStringList{"goals"};
        QTest::newRow("account deleted with its rule")
            << "delete account" << false << QStringList{"accounts", "transfer_rules"};
        QTest::newRow("currency") << "currency" << false << QStringList{"settings"};
        QTest::newRow("target months") << "target" << false << QStringList{"settings"};
        QTest::newRow("planned share") << "planned" << false << QStringList{"planned"};
        QTest::newRow("saved before the edit") << "income" << true << QStringList{};
    }
    void reloadNamesTheFilesChangedSinceTheLastSave() {
        QFETCH(QString, change);
        QFETCH(bool, savedBeforeTheEdit);
        QFETCH(QStringList, named);
        QTemporaryDir dir;
        QVERIFY(copyFolder(kSets + "/current", dir.path()));
        Env env(dir.path());
        QCOMPARE(env.state.init(&env.storage), std::nullopt);
        const auto apply = [&] {
            if (change == "income")
                env.state.addIncItem({12, "Active Income", "Salary", "Bonus", 5.0, "2024-03"});
            else if (change == "rename goal")
                env.state.updateGoal(
                    Goal{31, "Home", 50000.0, 1200.0, std::nullopt, std::nullopt, 0xFF039BE5u});
            else if (change == "retarget goal")
                env.state.updateGoal(
                    Goal{31, "House", 60000.0, 1200.0, std::nullopt, std::nullopt, 0xFF039BE5u});
            else if (change == "delete House")
                env.state.deleteGoal(31);
            else if (change == "delete Trip")
                env.state.deleteGoal(32);
            else if (change == "delete account")
                env.state.deleteAccount(51);
            else if (change == "currency")
                env.state.setTweaks(env.state.tweaks().copyWith(std::nullopt, "USD"));
            else if (change == "target")
                env.state.setEfTargetMonths(3);
            else if (change == "planned")
                env.state.setAssetPlannedPct("Stocks", 55.0);
        };
        if (savedBeforeTheEdit) {
            apply();
            env.state.waitForSaves();
        }
        const QString efPath = path(dir.path(), DataFile::ef);
        QVERIFY(test::writeAll(efPath, test::readAll(efPath) + "\n42,2024-02,1.0,0.0,"));
        if (!savedBeforeTheEdit)
            apply();
        env.state.addExpItem(expense(90, "noticed the edit")); // its save finds the edit
        env.state.waitForSaves();
        QCOMPARE(env.state.outsideChangedFiles(), QStringList{QFileInfo(efPath).fileName()});

        env.state.reloadOutside();
        const QString loss = env.state.reloadLoss();
        named.append("expense");
        for (DataFile f : datafiles::kAllFiles) {
            const QString name = QFileInfo(path(dir.path(), f)).fileName();
            QVERIFY2(loss.contains(name) == named.contains(datafiles::baseName(f)),
                     qPrintable(name + ": " + loss));
        }
    }

    // Nothing but the state holds its lists once a save has finished, so the next change
    // appends in place instead of copying every record.
    void changeAfterAFinishedSaveCopiesNoList() {
        QTemporaryDir dir;
        QVERIFY(copyFolder(kSets + "/current", dir.path()));
        Env env(dir.path());
        QCOMPARE(env.state.init(&env.storage), std::nullopt);
        for (qint64 id = 90; env.state.expItems().capacity() == env.state.expItems().size(); ++id)
            env.state.addExpItem(expense(id, "grows the list"));
        env.state.waitForSaves();
        const ExpenseItem* before = env.state.expItems().constData();

        env.state.addExpItem(expense(100, "fits"));
        QCOMPARE(env.state.expItems().constData(), before);
        env.state.waitForSaves();
        QCOMPARE(loadDataSet(dir.path(), kSuffix).expItems.last().description.text(), "fits");
    }

    // A file refused at load and fixed while the app runs is offered for reload like any
    // edit; reloading reads it and saving resumes.
    void refusedFileFixedOutsideOffersReload_data() {
        QTest::addColumn<QByteArray>("refused");
        QTest::newRow("semicolons") << QByteArray("id;type;category;description;amount;monthYear\n"
                                                  "1;Essential;Rent;flat;1.0;2024-03");
        QTest::newRow("unclosed quote")
            << QByteArray("id,type,category,description,amount,monthYear\n"
                          "1,Essential,Rent,\"flat,1.0,2024-03");
        QTest::newRow("a folder in its place") << QByteArray();
    }
    void refusedFileFixedOutsideOffersReload() {
        QFETCH(QByteArray, refused);
        QTemporaryDir dir;
        QVERIFY(copyFolder(kSets + "/current", dir.path()));
        const QString expensePath = path(dir.path(), DataFile::expense);
        QVERIFY(QFile::remove(expensePath));
        QVERIFY(refused.isEmpty() ? QDir().mkdir(expensePath)
                                  : test::writeAll(expensePath, refused));
        Env env(dir.path());
        QVERIFY(env.state.init(&env.storage));
        QVERIFY(!env.state.savesWithheldReason().isEmpty());

        const QByteArray fixed = "id,type,category,description,amount,monthYear\n"
                                 "1,Essential,Rent,flat,1.0,2024-03";
        if (refused.isEmpty())
            QVERIFY(QDir(expensePath).removeRecursively());
        QVERIFY(test::writeAll(expensePath, fixed));
        QTRY_COMPARE_WITH_TIMEOUT(env.state.outsideChangedFiles(),
                                  QStringList{QFileInfo(expensePath).fileName()}, 5000);
        env.state.reloadOutside();
        QVERIFY(env.state.savesWithheldReason().isEmpty());
        QCOMPARE(env.state.expItems().size(), 1);
        env.state.addExpItem(expense(90, "after the fix"));
        env.state.waitForSaves();
        QCOMPARE(loadDataSet(dir.path(), kSuffix).expItems.size(), 2);
    }

    void watcherNoticesAnEditWithoutASave() {
        QTemporaryDir dir;
        QVERIFY(copyFolder(kSets + "/current", dir.path()));
        Env env(dir.path());
        QCOMPARE(env.state.init(&env.storage), std::nullopt);
        const QString goalsPath = path(dir.path(), DataFile::goals);
        // Written the way spreadsheets often save: a new file renamed over the old one.
        QVERIFY(
            test::writeAll(goalsPath + ".new", test::readAll(goalsPath) + "\n40,Car,1.0,0.0,,,0"));
        QVERIFY(QFile::remove(goalsPath));
        QVERIFY(QFile::rename(goalsPath + ".new", goalsPath));
        QTRY_COMPARE_WITH_TIMEOUT(env.state.outsideChangedFiles(),
                                  QStringList{QFileInfo(goalsPath).fileName()}, 5000);
        QVERIFY(env.state.reloadLoss().isEmpty());
    }

    // A save hashes a file piece by piece as it streams it; a later check hashes the file
    // read whole. Any cut must give the same hash, or every save would look like an edit.
    void contentHashIsTheSameHoweverCut_data() {
        QTest::addColumn<QList<int>>("cuts");
        QTest::newRow("whole") << QList<int>{};
        QTest::newRow("after one byte") << QList<int>{1};
        QTest::newRow("one short of a block") << QList<int>{65535};
        QTest::newRow("at a block") << QList<int>{65536};
        QTest::newRow("one past a block") << QList<int>{65537};
        QTest::newRow("twice inside a block") << QList<int>{1000, 2000, 140000};
        QTest::newRow("empty pieces") << QList<int>{0, 0, 70000, 70000};
    }
    void contentHashIsTheSameHoweverCut() {
        QFETCH(QList<int>, cuts);
        QByteArray bytes(200000, Qt::Uninitialized);
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 7919) % 251);
        ContentHash pieces;
        int from = 0;
        for (int cut : cuts) {
            pieces.add(QByteArrayView(bytes).sliced(from, cut - from));
            from = cut;
        }
        pieces.add(QByteArrayView(bytes).sliced(from));
        QCOMPARE(pieces.result(), ContentHash::of(bytes));

        QByteArray changed = bytes;
        changed[150000] = char(changed[150000] + 1);
        QVERIFY(ContentHash::of(changed) != ContentHash::of(bytes));
        QVERIFY(ContentHash::of(bytes.first(199999)) != ContentHash::of(bytes));
    }

    // An outside edit of the same size is told apart by the hash alone: any single changed
    // bit, and rows that only swapped places.
    void contentHashTellsSmallEditsApart() {
        QByteArray bytes(1003, Qt::Uninitialized); // whole lanes, words and a partial word
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char('a' + (i * 31) % 26);
        const size_t original = ContentHash::of(bytes);
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            for (int bit : {0, 7}) {
                QByteArray edited = bytes;
                edited[i] = char(edited[i] ^ (1 << bit));
                if (ContentHash::of(edited) == original)
                    QFAIL(qPrintable(QStringLiteral("bit %1 of byte %2").arg(bit).arg(i)));
            }
        }
        for (qsizetype distance : {8, 32, 64}) {
            QByteArray swapped = bytes;
            const QByteArray first = bytes.sliced(0, 8);
            swapped.replace(0, 8, bytes.sliced(distance, 8));
            swapped.replace(distance, 8, first);
            QVERIFY(ContentHash::of(swapped) != original);
        }
    }

    // A large save, touched afterwards without a change, is still the app's own; the same
    // size with one byte changed is an outside edit.
    void largeOwnSaveKnowsItsContent() {
        QTemporaryDir dir;
        StorageData data = test::richData();
        for (int i = 0; i < 60000; ++i)
            data.expItems.append(expense(1000 + i, "streamed"));
        FileStamps stamps;
        AtomicFileWriter writer;
        QCOMPARE(saveDataSet(dir.path(), kSuffix, data, writer, &stamps), std::nullopt);
        const QString file = path(dir.path(), DataFile::expense);
        QVERIFY(QFileInfo(file).size() > 2 * 1024 * 1024);

        QFile touched(file);
        QVERIFY(touched.open(QIODevice::ReadWrite));
        QVERIFY(touched.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                    QFileDevice::FileModificationTime));
        touched.close();
        QCOMPARE(stamps.changedFiles(), QStringList());

        QByteArray bytes = test::readAll(file);
        bytes[bytes.size() - 20] = bytes[bytes.size() - 20] == '1' ? '2' : '1';
        QVERIFY(test::writeAll(file, bytes));
        QCOMPARE(stamps.changedFiles(), QStringList{QFileInfo(file).fileName()});
    }

    void ownSavesAreNotTakenForOutsideEdits() {
        QTemporaryDir dir;
        QVERIFY(copyFolder(kSets + "/current", dir.path()));
        Env env(dir.path());
        QCOMPARE(env.state.init(&env.storage), std::nullopt);
        for (int i = 0; i < 20; ++i) {
            env.state.addExpItem(expense(100 + i, "burst"));
            QTest::qWait(20);
        }
        env.state.waitForSaves();
        QTest::qWait(600); // past the watcher's settling time
        QVERIFY(env.state.outsideChangedFiles().isEmpty());
        QCOMPARE(loadDataSet(dir.path(), kSuffix).expItems.size(), 22);
    }
};

PNO_TEST_MAIN(TestDataSafety)

#include "tst_data_safety.moc"
