/*
 * Checks checkDataFolder, which returns nullopt for a folder usable for data and otherwise a
 * message. check builds a fresh temporary folder per row from the '+'-separated steps in `stage`.
 * It resolves `path` against that folder and calls checkDataFolder. It then checks that the
 * message holds `refusal` and names the full offending path once. checkChangesNothing checks that
 * the check creates nothing even for a missing path, and unreadableDataFile covers a data file
 * without read permission.
 */
#include "storage/csv_storage.h"
#include "storage/data_files.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace pno;

namespace {

const QString kSuffix = QStringLiteral("_20240115_093045");

// Path of a data file in `folder`, by default under the suffix the tests adopt.
QString dataFile(const QString& folder, datafiles::DataFile file, const QString& suffix = kSuffix) {
    return datafiles::filePath(folder, file, suffix);
}

// Writes every file kind of kAllFiles with the header "id", returning false at the first failed
// write.
bool writeSet(const QString& folder) {
    for (auto file : datafiles::kAllFiles) {
        if (!test::writeAll(dataFile(folder, file), "id\n"))
            return false;
    }
    return true;
}

} // namespace

class TstFolderCheck : public QObject {
    Q_OBJECT
private slots:
    void check_data();
    void check();
    void checkChangesNothing();
    void unreadableDataFile();
};

void TstFolderCheck::check_data() {
    // `path` is relative to a fresh temporary folder unless it begins with "/" or is a bare
    // relative path marked "rel:"; `stage` names how that folder is prepared.
    QTest::addColumn<QString>("stage");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("refusal"); // a part of the message; empty: the folder is usable
    QTest::addColumn<QString>("named");   // what the message names, relative to the folder

    QTest::newRow("empty folder") << ""
                                  << "."
                                  << ""
                                  << "";
    QTest::newRow("trailing separator") << ""
                                        << "./"
                                        << ""
                                        << "";
    // A folder that does not exist yet is accepted, and it is not created by the check.
    QTest::newRow("made when adopted") << ""
                                       << "new"
                                       << ""
                                       << "";
    QTest::newRow("made with parents") << ""
                                       << "new/deeper/finance"
                                       << ""
                                       << "";
    QTest::newRow("data set") << "set"
                              << "."
                              << ""
                              << "";
    QTest::newRow("relative path") << ""
                                   << "rel:finance"
                                   << "not a full path"
                                   << "";
    // "rel:" with nothing after gives an empty path, which is refused like any relative one.
    QTest::newRow("no path") << ""
                             << "rel:"
                             << "not a full path"
                             << "";
    QTest::newRow("a file") << "blocker"
                            << "blocker"
                            << "is a file, not a folder"
                            << "blocker";
    // The named path is the whole requested path below the file, not the file alone.
    QTest::newRow("below a file") << "blocker"
                                  << "blocker/finance"
                                  << "is a file, not a folder"
                                  << "blocker/finance";
    // A symbolic link whose target is missing.
    QTest::newRow("dangling link") << "dangling"
                                   << "link"
                                   << "does not exist"
                                   << "link";
    QTest::newRow("read-only folder") << "readonly"
                                      << "locked"
                                      << "cannot write to"
                                      << "locked";
    QTest::newRow("below a read-only folder") << "readonly"
                                              << "locked/finance"
                                              << "cannot be created in"
                                              << "locked/finance";
    // Only regular files are data files: a pipe would block, a folder cannot be read.
    QTest::newRow("data file is a folder") << "set+expense-dir"
                                           << "."
                                           << "not a regular file"
                                           << "expense_20240115_093045.csv";
    QTest::newRow("data file is a pipe") << "set+goals-fifo"
                                         << "."
                                         << "not a regular file"
                                         << "goals_20240115_093045.csv";
    // The scan takes regular files only, so a folder named like a networth file is no set.
    QTest::newRow("networth is a folder") << "networth-dir"
                                          << "."
                                          << ""
                                          << "";
    // Files of another suffix than the one adopted play no part.
    QTest::newRow("other set's pipe") << "set+other-fifo"
                                      << "."
                                      << ""
                                      << "";
}

void TstFolderCheck::check() {
    QFETCH(QString, stage);
    QFETCH(QString, path);
    QFETCH(QString, refusal);
    QFETCH(QString, named);

    QTemporaryDir dir;
    const QString base = dir.path();
    // SkipEmptyParts makes an empty stage give no steps.
    const QStringList steps = stage.split('+', Qt::SkipEmptyParts);
    if (steps.contains("set"))
        QVERIFY(writeSet(base));
    if (steps.contains("blocker"))
        QVERIFY(test::writeAll(base + "/blocker", "a file"));
    if (steps.contains("dangling"))
        QVERIFY(QFile::link(base + "/nowhere", base + "/link"));
    if (steps.contains("expense-dir")) {
        QVERIFY(QFile::remove(dataFile(base, datafiles::DataFile::expense)));
        QVERIFY(QDir().mkdir(dataFile(base, datafiles::DataFile::expense)));
    }
    if (steps.contains("goals-fifo")) {
        QVERIFY(QFile::remove(dataFile(base, datafiles::DataFile::goals)));
        // mkfifo returns 0 on success; the FIFO takes the goals file's place in the set.
        QCOMPARE(::mkfifo(QFile::encodeName(dataFile(base, datafiles::DataFile::goals)), 0644), 0);
    }
    if (steps.contains("other-fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(base + "/goals_other.csv"), 0644), 0);
    if (steps.contains("networth-dir"))
        QVERIFY(QDir().mkdir(base + "/networth_x.csv"));
    if (steps.contains("readonly")) {
        QVERIFY(QDir().mkdir(base + "/locked"));
        // The row is skipped where read-only permissions do not bind this user.
        if (!test::makeReadOnly(base + "/locked"))
            QSKIP("this file system cannot make a folder read-only for this user");
    }

    // A "rel:" path is passed on bare; any other is joined to the temporary folder.
    const QString given = path.startsWith("rel:") ? path.mid(4) : base + "/" + path;
    const std::optional<QString> result = checkDataFolder(given);
    // Made writable again before any assertion can return early, so QTemporaryDir can still remove
    // it.
    if (steps.contains("readonly"))
        test::makeWritable(base + "/locked");

    if (refusal.isEmpty()) {
        QVERIFY2(!result, qPrintable(result.value_or(QString())));
        return;
    }
    QVERIFY(result);
    QVERIFY2(result->contains(refusal), qPrintable(*result));
    if (!named.isEmpty()) {
        // Named once, in full: no doubled path.
        const QString full = base + "/" + named;
        // The full path must appear exactly once, so a message naming it twice fails.
        QVERIFY2(result->count(full) == 1, qPrintable(*result));
    }
}

void TstFolderCheck::checkChangesNothing() {
    QTemporaryDir dir;
    QVERIFY(writeSet(dir.path()));
    // Hidden entries are included, so any file the check left behind would show.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden);
    QVERIFY(!checkDataFolder(dir.path()));
    // The path does not exist, and the check must accept it without creating it.
    QVERIFY(!checkDataFolder(dir.path() + "/new/finance"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
}

void TstFolderCheck::unreadableDataFile() {
    QTemporaryDir dir;
    QVERIFY(writeSet(dir.path()));
    const QString income = dataFile(dir.path(), datafiles::DataFile::income);
    // Write permission only, so opening the file to read fails for an ordinary user.
    QVERIFY(QFile::setPermissions(income, QFile::WriteOwner));
    QFile probe(income);
    if (probe.open(QIODevice::ReadOnly))
        QSKIP("permissions do not bind the superuser");
    const auto result = checkDataFolder(dir.path());
    QVERIFY(result);
    QVERIFY2(result->contains("cannot read " + income), qPrintable(*result));
}

PNO_TEST_MAIN(TstFolderCheck)

#include "tst_folder_check.moc"
