/*
 * Tests loading and saving a whole set of nine data files through loadDataSet, saveDataSet and
 * AtomicFileWriter. Load tests read fixture folders or freshly written temporary ones and check
 * both the returned StorageData and the per-file LoadReport, which lists files in a fixed reading
 * order. Save tests mostly use test::FakeFileWriter, which records each path it is given and can
 * fail on chosen calls, then check the files on disk. The writer tests cover its two phases:
 * writeFile prepares new content while the real file is untouched, and replaceFile swaps it in.
 * FileSizeLimit makes writes fail part-way so the tests can show that old files survive an
 * interrupted save.
 */
#include "storage/data_files.h"
#include "storage/data_set_io.h"
#include "storage_test_helpers.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace pno;
using pno::datafiles::DataFile;

namespace {

// Fixture folders; the data directory macro is joined to "/sets" by string-literal concatenation
// at compile time.
const QString kSets = QStringLiteral(PNO_TEST_DATA_DIR "/sets");
// Suffix placed between a file's base name and ".csv", as the expected paths in
// saveWritesNineFilesInOrderThatLoadBackEqual show.
const QString kSuffix = QStringLiteral("_20240115_093045");
// The order a load reads and reports the files in.
const QList<DataFile> kReadingOrder{
    DataFile::settings, DataFile::goals,    DataFile::networth,
    DataFile::income,   DataFile::expense,  DataFile::ef,
    DataFile::planned,  DataFile::accounts, DataFile::transfer_rules};

// Full path of one data file in `folder`, with the fixture suffix unless another is given.
QString path(const QString& folder, DataFile file, const QString& suffix = kSuffix) {
    return datafiles::filePath(folder, file, suffix);
}

// Lets files of this process grow only to `bytes`, as a full disk would, and binds root too;
// the old limit comes back when it goes.
class FileSizeLimit {
public:
    // Only the soft limit changes; the hard limit is copied from m_old, so a `bytes` above it
    // makes setrlimit fail and set() report false. SIGXFSZ is ignored because its default action
    // ends the process; ignored, an oversized write fails with an error the code under test can
    // report.
    explicit FileSizeLimit(rlim_t bytes) {
        m_saved = ::getrlimit(RLIMIT_FSIZE, &m_old) == 0;
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_old;
        limited.rlim_cur = bytes;
        m_set = m_saved && ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    // The limit is restored only if it was read, but the signal handler is always restored, since
    // the constructor always replaced it.
    ~FileSizeLimit() {
        if (m_saved)
            ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }
    // Copies are refused so that no two objects restore the same limit and handler.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    // False when the limit could not be read or set; callers check it so a test does not pass
    // without the limit in force.
    [[nodiscard]] bool set() const { return m_set; }

private:
    // Limit in force before construction, restored by the destructor.
    rlimit m_old{};
    // Handler SIGXFSZ had before, put back on destruction.
    void (*m_handler)(int) = nullptr;
    bool m_saved = false;
    bool m_set = false;
};

// What the fixture in sets/current holds.
StorageData currentFixture() {
    // Must match the files in sets/current field for field, including a description holding a
    // comma and quotes, optional fields left empty, and non-ASCII text.
    StorageData d;
    d.nwItems = {
        {1705300000001, "Asset", "Savings", "Bank, \"main\"", 1500.0, "2024-01", true,
         QStringLiteral("House")},
        {1705300000002, "Liability", "Loans", "Car loan", 250.5, "2024-01", false, std::nullopt}};
    d.incItems = {{11, "Active Income", "Salary", "March pay", 4200.5, "2024-03"}};
    d.expItems = {{21, "Essential", "Rent", "Flat", 900.0, "2024-03"},
                  {22, "Non Essential", QStringLiteral("Café"), "Two coffees", 7.25, "2024-03"}};
    d.goals = {{31, "House", 50000.0, 1200.0, QStringLiteral("2026-06"), QStringLiteral("Deposit"),
                0xFF039BE5u},
               {32, "Trip", 3000.0, 0.0, std::nullopt, std::nullopt, 0u}};
    d.efEntries = {{41, "2024-01", 10000.0, 500.0, QStringLiteral("bonus")}};
    d.efTargetMonths = 9;
    d.tweaks.currency = QStringLiteral("EUR");
    d.tweaks.accentColor = 0xFF7E57C2u;
    d.plannedPct.set("Stocks", 60.0);
    d.plannedPct.set("Bonds", 40.0);
    d.accounts = {{51, "Checking", 2500.75, QStringLiteral("main"), QStringLiteral("2020-01-01"),
                   std::nullopt, 3.5, std::nullopt, QStringLiteral("Ann")},
                  {52, "Deposit", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                   std::nullopt, std::nullopt, std::nullopt}};
    d.transferRules = {{61, 51, 52, 200.0, 5, QStringLiteral("monthly")}};
    return d;
}

// Copies top-level files only; QFile::copy does not overwrite, so `to` should not already hold
// them. An empty or missing source returns false, so a wrong fixture path fails the test instead
// of silently copying nothing.
bool copyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    const QStringList names = QDir(from).entryList(QDir::Files);
    for (const QString& name : names) {
        if (!QFile::copy(from + '/' + name, to + '/' + name))
            return false;
    }
    return !names.isEmpty();
}

// Nine files of an older save, each with its own text, to see which ones a save replaced.
void writeOldSet(const QString& folder) {
    // Each file holds "old " plus its base name, so a later read shows whether that exact file was
    // replaced.
    QDir().mkpath(folder);
    for (DataFile f : datafiles::kAllFiles)
        QVERIFY(test::writeAll(path(folder, f), "old " + datafiles::baseName(f).toUtf8()));
}

// Permission bits do not stop the superuser, so tests that rely on them check this first.
bool runningAsRoot() {
    return ::geteuid() == 0;
}

} // namespace

// QTest runs each private slot as a test; a slot ending in _data supplies the rows for the slot of
// the same name.
class TestDataSetIo : public QObject {
    Q_OBJECT
private slots:
    // ---- loading

    void loadsEveryFileOfASet() {
        LoadReport report;
        const StorageData data = loadDataSet(kSets + "/current", kSuffix, &report);
        QCOMPARE(data, currentFixture());
        QVERIFY(!report.hasUnreadable());
        // With nothing unreadable, firstUnreadable gives an empty string.
        QCOMPARE(report.firstUnreadable(), QString());
    }

    void reportListsFilesInReadingOrder() {
        LoadReport report;
        (void)loadDataSet(kSets + "/current", kSuffix, &report);
        // networth comes third and ef sixth, so they are at indexes 2 and 5 below.
        const QList<DataFile>& order = kReadingOrder;
        QCOMPARE(report.files.size(), order.size());
        for (qsizetype i = 0; i < order.size(); ++i) {
            const FileLoadReport& f = report.files[i];
            QCOMPARE(f.file, order[i]);
            QCOMPARE(f.path, path(kSets + "/current", order[i]));
            QVERIFY(f.exists);
            QVERIFY(!f.windows1252);
            QCOMPARE(f.readError, std::nullopt);
        }
        QCOMPARE(report.files[2].rows.rowsRead, 2); // networth
        QCOMPARE(report.files[5].rows.rowsRead, 1); // ef
    }

    void goalIdLayoutResolvesAgainstTheGoalsFile() {
        // Only works when goals are read before networth.
        const StorageData data = loadDataSet(kSets + "/goal_ids", QStringLiteral("_legacy"));
        // Expected outcome: the first networth row resolves to the goal "Trip"; the others carry
        // no goal, and row 2 is flagged as an emergency-fund row instead.
        QCOMPARE(data.goals.size(), 2);
        QCOMPARE(data.nwItems.size(), 4);
        QCOMPARE(data.nwItems[0].goal, QStringLiteral("Trip"));
        QCOMPARE(data.nwItems[1].goal, std::nullopt);
        QCOMPARE(data.nwItems[2].goal, std::nullopt);
        QVERIFY(data.nwItems[2].isEmergencyFund);
        QCOMPARE(data.nwItems[3].goal, std::nullopt);
    }

    void missingFilesReadAsTheEmptySet() {
        QTemporaryDir dir;
        LoadReport report;
        // An empty temporary folder: none of the nine files exist, and a missing file is not
        // treated as an error.
        const StorageData data = loadDataSet(dir.path(), kSuffix, &report);
        QCOMPARE(data, StorageData{});
        // The defaults of an empty StorageData, which a load of nothing must keep.
        QCOMPARE(data.tweaks.currency, QStringLiteral("INR"));
        QCOMPARE(data.tweaks.accentColor, 0xFF546E7Au);
        QCOMPARE(data.efTargetMonths, 6);
        QCOMPARE(report.files.size(), 9);
        for (const FileLoadReport& f : std::as_const(report.files)) {
            QVERIFY(!f.exists);
            QCOMPARE(f.readError, std::nullopt);
        }
        QVERIFY(!report.hasUnreadable());
    }

    void windows1252FileIsDecodedAndReported() {
        LoadReport report;
        const StorageData data = loadDataSet(kSets + "/cp1252", QStringLiteral("_w"), &report);
        QCOMPARE(data.expItems.size(), 1);
        QCOMPARE(data.expItems[0].category, QStringLiteral("Café"));
        QCOMPARE(data.expItems[0].description, QStringLiteral("Crème € 5"));
        QCOMPARE(data.nwItems.size(), 1);
        QCOMPARE(data.nwItems[0].category, QStringLiteral("Café"));
        // Only the expense file is flagged, although networth also yields "Café".
        for (const FileLoadReport& f : std::as_const(report.files))
            QCOMPARE(f.windows1252, f.file == DataFile::expense);
    }

    void unreadableFileIsReportedNotEmptied_data() {
        // `file` is the DataFile that is broken; `asDirectory` picks a folder in its place over a
        // file without read permission.
        QTest::addColumn<int>("file");
        QTest::addColumn<bool>("asDirectory");
        QTest::newRow("networth is a folder") << int(DataFile::networth) << true;
        QTest::newRow("income is a folder") << int(DataFile::income) << true;
        QTest::newRow("settings without read permission") << int(DataFile::settings) << false;
    }
    void unreadableFileIsReportedNotEmptied() {
        QFETCH(int, file);
        QFETCH(bool, asDirectory);
        const auto bad = DataFile(file);
        QTemporaryDir dir;
        QVERIFY(copyFolder(kSets + "/current", dir.path()));
        const QString badPath = path(dir.path(), bad);
        // A folder of the same name replaces the file, so the path exists but cannot be read as a
        // file.
        if (asDirectory) {
            QVERIFY(QFile::remove(badPath));
            QVERIFY(QDir().mkdir(badPath));
        } else {
            if (runningAsRoot())
                QSKIP("Permissions do not stop root from reading; the folder rows cover this");
            // Only the owner's write bit stays set, so opening for reading fails for anyone but
            // root.
            QVERIFY(QFile::setPermissions(badPath, QFileDevice::WriteOwner));
        }

        LoadReport report;
        const StorageData data = loadDataSet(dir.path(), kSuffix, &report);
        QVERIFY(report.hasUnreadable());
        // Exactly one report entry may carry a readError, it must be the broken file, and
        // firstUnreadable must format it as "file name: error".
        qsizetype unreadable = 0;
        for (const FileLoadReport& f : std::as_const(report.files)) {
            if (!f.readError)
                continue;
            ++unreadable;
            QCOMPARE(f.file, bad);
            QVERIFY(f.exists);
            QVERIFY(!f.readError->isEmpty());
            QCOMPARE(report.firstUnreadable(),
                     QFileInfo(badPath).fileName() + QStringLiteral(": ") + *f.readError);
        }
        QCOMPARE(unreadable, 1);
        // The other files still load.
        const StorageData expected = currentFixture();
        QCOMPARE(data.expItems.size(), expected.expItems.size());
        QCOMPARE(data.goals.size(), expected.goals.size());
    }

    void largeItemFilesReadAsSmallOnesDo_data() {
        // -1 leaves every file clean; otherwise `tail` is appended to that file after the save.
        QTest::addColumn<int>("spoiled");
        QTest::addColumn<QByteArray>("tail"); // the saved file ends without a line end
        QTest::newRow("all clean") << -1 << QByteArray();
        QTest::newRow("networth with an open quote")
            << int(DataFile::networth) << QByteArray("\n9,Asset,Cash,\"open,1,2024-01,0,");
        QTest::newRow("income with an open quote")
            << int(DataFile::income) << QByteArray("\n9,Active Income,Salary,\"open,1,2024-01");
        QTest::newRow("expense with a repeated id")
            << int(DataFile::expense) << QByteArray("\n21,Essential,Rent,Again,5,2024-03");
    }
    void largeItemFilesReadAsSmallOnesDo() {
        // Item files this large are read side by side; what comes back must not depend on it.
        QFETCH(int, spoiled);
        QFETCH(QByteArray, tail);
        QTemporaryDir dir;
        AtomicFileWriter writer;
        StorageData big = currentFixture();
        // 30000 extra rows in each item file; months alternate and every third networth row (i =
        // 0, 3, 6, …) names the goal "Trip".
        for (qint64 i = 0; i < 30000; ++i) {
            const QString month = i % 2 ? QStringLiteral("2024-01") : QStringLiteral("2024-02");
            big.nwItems.append({1000000 + i, "Asset", "Savings", "Deposit", 10.0 + double(i), month,
                                false,
                                i % 3 ? std::nullopt : std::optional(QStringLiteral("Trip"))});
            big.incItems.append({2000000 + i, "Active Income", "Salary", "Pay", 5.5, month});
            big.expItems.append(
                {3000000 + i, "Essential", "Rent", "Flat", 0.25 * double(i), month});
        }
        QCOMPARE(saveDataSet(dir.path(), kSuffix, big, writer), std::nullopt);
        for (DataFile f : {DataFile::networth, DataFile::income, DataFile::expense})
            QVERIFY(QFileInfo(path(dir.path(), f)).size() > (qint64(1) << 20));
        if (spoiled >= 0) {
            QFile file(path(dir.path(), DataFile(spoiled)));
            QVERIFY(file.open(QIODevice::Append));
            QCOMPARE(file.write(tail), tail.size());
        }

        LoadReport report;
        FileStamps stamps;
        const StorageData data = loadDataSet(dir.path(), kSuffix, &report, &stamps);

        const QList<DataFile>& order = kReadingOrder;
        QCOMPARE(report.files.size(), order.size());
        for (qsizetype i = 0; i < order.size(); ++i)
            QCOMPARE(report.files[i].file, order[i]);
        const FileLoadReport& nw = report.files[2];
        const FileLoadReport& inc = report.files[3];
        const FileLoadReport& exp = report.files[4];

        StorageData expected = big;
        // An open quote makes the whole file unreadable, so its rows are expected empty; a
        // repeated id is kept as a row and noted as a problem.
        if (spoiled == int(DataFile::networth)) {
            expected.nwItems.clear();
            QVERIFY(nw.readError.has_value());
        } else if (spoiled == int(DataFile::income)) {
            expected.incItems.clear();
            QVERIFY(inc.readError.has_value());
        } else if (spoiled == int(DataFile::expense)) {
            expected.expItems.append({21, "Essential", "Rent", "Again", 5.0, "2024-03"});
            // The repeated id is noted on the line it was added as.
            QCOMPARE(exp.rows.problems.size(), 1);
            QCOMPARE(exp.rows.problems[0].line, qsizetype(expected.expItems.size() + 1));
        }
        QCOMPARE(data, expected);
        // Only an open quote makes a file unreadable; a repeated id does not.
        QCOMPARE(report.hasUnreadable(),
                 spoiled == int(DataFile::networth) || spoiled == int(DataFile::income));
        if (!nw.readError)
            QCOMPARE(nw.rows.rowsRead, expected.nwItems.size());
        if (!inc.readError)
            QCOMPARE(inc.rows.rowsRead, expected.incItems.size());
        QCOMPARE(exp.rows.rowsRead, expected.expItems.size());

        // Every file was remembered as read, the large ones too.
        QCOMPARE(stamps.changedFiles(), QStringList());
        QVERIFY(test::writeAll(path(dir.path(), DataFile::expense), "changed\n"));
        QCOMPARE(stamps.changedFiles(),
                 QStringList{QFileInfo(path(dir.path(), DataFile::expense)).fileName()});
    }

    // ---- saving

    void saveWritesNineFilesInOrderThatLoadBackEqual() {
        QTemporaryDir dir;
        // The nested folder does not exist yet, so the save must create all three levels.
        const QString folder = dir.filePath(QStringLiteral("a/b/c"));
        test::FakeFileWriter writer;
        const StorageData data = test::richData();

        QCOMPARE(saveDataSet(folder, kSuffix, data, writer), std::nullopt);

        QStringList expected;
        for (DataFile f : datafiles::kAllFiles)
            expected.append(folder + '/' + datafiles::baseName(f) + kSuffix + ".csv");
        // Files are written in kAllFiles order, which differs from the reading order of loads.
        QCOMPARE(writer.paths(), expected);
        for (DataFile f : datafiles::kAllFiles) {
            const QByteArray bytes = test::readAll(path(folder, f));
            const QByteArray header = datafiles::headerRow(f).join(',').toUtf8();
            QVERIFY2(bytes.startsWith(header), qPrintable(datafiles::baseName(f)));
        }
        // Nothing else is left in the folder, no temporary files in particular.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 9);
        QCOMPARE(loadDataSet(folder, kSuffix), data);
    }

    void saveReplacesAnOlderSet() {
        QTemporaryDir dir;
        // Nine old files already occupy the same names; the save must replace them all.
        writeOldSet(dir.path());
        test::FakeFileWriter writer;
        QCOMPARE(saveDataSet(dir.path(), kSuffix, test::richData(), writer), std::nullopt);
        QCOMPARE(loadDataSet(dir.path(), kSuffix), test::richData());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 9);
    }

    void failedWriteKeepsAllNineOldFiles_data() {
        // Row "last" fails the ninth call, so every file but one has been written when the failure
        // occurs.
        QTest::addColumn<int>("failing"); // 1-based write call that fails
        QTest::newRow("first") << 1;
        QTest::newRow("third") << 3;
        QTest::newRow("last") << 9;
    }
    void failedWriteKeepsAllNineOldFiles() {
        QFETCH(int, failing);
        QTemporaryDir dir;
        writeOldSet(dir.path());
        test::FakeFileWriter writer;
        writer.failCalls = {failing};
        const StorageData data = test::richData();

        const std::optional<QString> error = saveDataSet(dir.path(), kSuffix, data, writer);

        // Maps the call number to the file: call 3 fails on kAllFiles[2].
        const DataFile bad = datafiles::kAllFiles[size_t(failing - 1)];
        QCOMPARE(error, path(dir.path(), bad) + ": Simulated failure " + QString::number(failing));
        QCOMPARE(writer.paths().size(), failing); // nothing written after the failure
        // Even with the failure on the last call, every file keeps its old text, so no file is
        // replaced until all writes have succeeded.
        for (DataFile f : datafiles::kAllFiles)
            QCOMPARE(test::readAll(path(dir.path(), f)), "old " + datafiles::baseName(f).toUtf8());
        // No temporary file and no marker is left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 9);
    }

    void folderThatCannotBeMadeFailsBeforeWriting_data() {
        // Each path runs into or is an existing regular file, so the folder cannot be made.
        QTest::addColumn<QString>("relative");
        QTest::newRow("under a regular file") << QStringLiteral("file.txt/data");
        QTest::newRow("deep under a regular file") << QStringLiteral("file.txt/a/b");
        QTest::newRow("is a regular file") << QStringLiteral("file.txt");
    }
    void folderThatCannotBeMadeFailsBeforeWriting() {
        QFETCH(QString, relative);
        QTemporaryDir dir;
        QVERIFY(test::writeAll(dir.filePath("file.txt"), "keep"));
        const QString folder = dir.filePath(relative);
        test::FakeFileWriter writer;

        const std::optional<QString> error = saveDataSet(folder, kSuffix, test::richData(), writer);

        QVERIFY(error.has_value());
        // The error names the folder and comes before any write; file.txt keeps its contents.
        QVERIFY2(error->startsWith(folder + ": "), qPrintable(*error));
        QVERIFY(writer.paths().isEmpty());
        QCOMPARE(test::readAll(dir.filePath("file.txt")), QByteArray("keep"));
    }

    void emptyFolderIsRefused() {
        test::FakeFileWriter writer;
        // An empty folder name is refused before the writer is called.
        const std::optional<QString> error = saveDataSet(QString(), kSuffix, {}, writer);
        QVERIFY(error.has_value());
        QVERIFY(writer.paths().isEmpty());
    }

    // ---- the atomic writer

    void atomicWriterReplacesTheFileWhole() {
        QTemporaryDir dir;
        const QString file = dir.filePath("networth_x.csv");
        // The old contents are longer than the new, so an in-place overwrite would leave a tail;
        // an exact "new" shows the file was replaced whole.
        QVERIFY(test::writeAll(file, "old contents that are longer than the new ones"));
        AtomicFileWriter writer;
        QCOMPARE(writer.writeFile(file, "new"), std::nullopt);
        // The first phase leaves the real file alone.
        QCOMPARE(test::readAll(file), QByteArray("old contents that are longer than the new ones"));
        QCOMPARE(writer.replaceFile(file), std::nullopt);
        QCOMPARE(test::readAll(file), QByteArray("new"));
        // After replaceFile only the target is left; no temporary file remains.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"networth_x.csv"});
    }

    void atomicWriterFailsWithoutTheFolder() {
        QTemporaryDir dir;
        AtomicFileWriter writer;
        const std::optional<QString> error =
            writer.writeFile(dir.filePath("missing/networth_x.csv"), "data");
        QVERIFY(error.has_value());
        QVERIFY(!error->isEmpty());
        // The writer reports the missing folder instead of creating it.
        QVERIFY(!QFileInfo::exists(dir.filePath("missing")));
    }

    void atomicWriterIntoReadOnlyFolderKeepsTheOldFile() {
        QTemporaryDir dir;
        const QString folder = dir.filePath("ro");
        QVERIFY(QDir().mkdir(folder));
        const QString file = folder + "/networth_x.csv";
        QVERIFY(test::writeAll(file, "old"));
        // Read and execute only, so new files cannot be created inside.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const bool probeWritten = test::writeAll(folder + "/probe", "x");
        // A probe that succeeds means permissions are not enforced; write access is given back
        // first so QTemporaryDir can remove the folder.
        if (probeWritten) {
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);
            QSKIP("This user can write into read-only folders (root); the size-limit test "
                  "covers a failing write");
        }
        AtomicFileWriter writer;
        const std::optional<QString> error = writer.writeFile(file, "new");
        // Permissions are restored before the checks, so a failing check still leaves the folder
        // removable.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
        QVERIFY(error.has_value());
        QVERIFY(!error->isEmpty());
        QCOMPARE(test::readAll(file), QByteArray("old"));
    }

    void atomicWriterStoppedMidWriteKeepsTheOldFile() {
        // A file-size limit makes the write fail part-way, as a full disk would, and it
        // binds root too.
        QTemporaryDir dir;
        const QString file = dir.filePath("expense_x.csv");
        const QByteArray old = "id,type\n1,Essential";
        QVERIFY(test::writeAll(file, old));
        const QByteArray big(256 * 1024, 'x');

        AtomicFileWriter writer;
        std::optional<QString> error;
        {
            // 64 KiB limit against a 256 KiB payload; the inner block ends the limit before the
            // checks run.
            const FileSizeLimit limit(64 * 1024);
            QVERIFY(limit.set());
            error = writer.writeFile(file, big);
        }

        QVERIFY(error.has_value());
        QVERIFY(!error->isEmpty());
        QCOMPARE(test::readAll(file), old);
        // The failed write leaves neither a changed target nor a temporary file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"expense_x.csv"});
    }

    void saveStoppedMidStreamKeepsTheOldSet() {
        // The expense file is several pieces long; the size limit stops it after the first
        // ones were written, as a disk filling up during a large save would.
        QTemporaryDir dir;
        AtomicFileWriter writer;
        const StorageData old = currentFixture();
        // A first save at normal size sets up the old set whose bytes must survive the failed
        // save.
        QCOMPARE(saveDataSet(dir.path(), kSuffix, old, writer), std::nullopt);
        QMap<QString, QByteArray> before;
        for (DataFile f : datafiles::kAllFiles)
            before.insert(path(dir.path(), f), test::readAll(path(dir.path(), f)));

        StorageData bigger = old;
        // 60000 more expense rows make the expense file large enough to pass the limit below.
        for (int i = 0; i < 60000; ++i)
            bigger.expItems.append(
                ExpenseItem{100 + i, "Essential", "Rent", "Flat and more", 900.0, "2024-03"});
        std::optional<QString> error;
        {
            // A 1.5 MiB cap, enough for the small files but not for the enlarged expense file.
            const FileSizeLimit limit(1536 * 1024);
            QVERIFY(limit.set());
            error = saveDataSet(dir.path(), kSuffix, bigger, writer);
        }

        QVERIFY(error.has_value());
        // The error names the expense file, the one that outgrew the limit.
        QVERIFY2(error->startsWith(path(dir.path(), DataFile::expense)), qPrintable(*error));
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QCOMPARE(test::readAll(it.key()), it.value());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 9);

        // Without the limit the same save succeeds and loads back equal, so the failed attempt
        // left nothing that blocks a later save.
        QCOMPARE(saveDataSet(dir.path(), kSuffix, bigger, writer), std::nullopt);
        QCOMPARE(loadDataSet(dir.path(), kSuffix), bigger);
    }
};

PNO_TEST_MAIN(TestDataSetIo)

#include "tst_data_set_io.moc"
