/*
 * Runs the pennaro-data tool as a child process and checks its exit code, its standard output and
 * error, and the files it leaves, for the commands check, export, rewrite, sample, backups and
 * restore. Fixtures are sets of up to nine CSV files sharing one suffix; readSet reads them back
 * so a test can compare the folder byte for byte before and after a run. In these tests exit code
 * 0 is success, 1 a problem found or a refusal, and 2 bad arguments, no data set or an unknown
 * backup. runTool reports -1 for a crash or a timeout, which no expected code matches.
 */
#include "storage/folder_lock.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Result of one tool run; the fields stay empty when runTool gives up.
struct Run {
    int code = -1; // -1: crashed or timed out
    QByteArray out;
    QByteArray err;
};

Run runTool(const QStringList& args) {
    QProcess p;
    // PNO_DATA_TOOL is the tool's path, set by the build; the arguments go to it one by one, with
    // no shell between.
    p.start(QStringLiteral(PNO_DATA_TOOL), args);
    // 300000 ms is five minutes. On a timeout the process is killed and waited for, so no child
    // outlives the test, and the default Run with code -1 is returned.
    if (!p.waitForFinished(300000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    Run r;
    // A crash exit gives -1 rather than whatever exitCode holds after a signal, so a killed tool
    // can never pass as exit code 0.
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// The suffix every fixture is written with unless a test passes another; the tool finds the set by
// it.
const QString kSuffix = QStringLiteral("_20240115_093045");

// The nine files of one data set; readSet and the backup copies walk them in this order.
const QStringList kBaseNames = {"networth", "income",  "expense",  "goals",         "ef",
                                "settings", "planned", "accounts", "transfer_rules"};

// For example fileIn("/t", "goals") gives "/t/goals" followed by kSuffix and ".csv".
QString fileIn(const QString& dir, const QString& base, const QString& suffix = kSuffix) {
    return dir + QLatin1Char('/') + base + suffix + QStringLiteral(".csv");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    // On failure QVERIFY2 returns only from this helper and records the failure with the path as
    // its message; the calling test goes on but is already failed.
    QVERIFY2(pno::test::writeAll(path, bytes), qPrintable(path));
}

QMap<QString, QByteArray> readSet(const QString& dir, const QString& suffix) {
    QMap<QString, QByteArray> set;
    // A missing, unreadable or empty file reads as an empty array, so two sets compare equal only
    // when the same files are present with the same bytes.
    for (const QString& base : kBaseNames)
        set.insert(base, pno::test::readAll(fileIn(dir, base, suffix)));
    return set;
}

// The keys of every object in the text, objects in the order of their opening braces.
// QJsonObject sorts its keys, so the written order can only be seen in the raw text.
QList<QStringList> objectKeyOrders(const QByteArray& json) {
    // A hand-made scan rather than a JSON parser: it only follows quotes, braces, brackets and
    // commas, which is enough for the tool's output. Traced on {"a":[{"b":1}],"c":2} it gives
    // [["a","c"],["b"]]: "a" and "c" go to the outer object, "b" to the inner one opened second.
    QList<QStringList> result;
    QList<qsizetype> open; // index into result for an object, -1 for an array
    // True right after '{' or after a comma inside an object, where the next string is a key; a
    // string read anywhere else is a value and is skipped.
    bool expectKey = false;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json.at(i);
        if (c == '"') {
            QByteArray s;
            // Collects the string up to its closing quote; a backslash makes the loop take the
            // next byte as it stands, so an escaped quote does not end the string.
            qsizetype j = i + 1;
            for (; j < json.size() && json.at(j) != '"'; ++j) {
                if (json.at(j) == '\\')
                    ++j;
                s += json.at(j);
            }
            // Keys go to the innermost open container only when it is an object; inside an array
            // the entry on the stack is -1.
            if (expectKey && !open.isEmpty() && open.last() >= 0)
                result[open.last()].append(QString::fromUtf8(s));
            expectKey = false;
            // Moves to the closing quote; the loop's ++i then steps past it.
            i = j;
        } else if (c == '{') {
            result.append(QStringList());
            // Objects get their index in result in the order their opening braces appear, which is
            // the order the expected lists use.
            open.append(result.size() - 1);
            expectKey = true;
        } else if (c == '[') {
            open.append(-1);
            expectKey = false;
        } else if (c == '}' || c == ']') {
            if (!open.isEmpty())
                open.removeLast();
        } else if (c == ',') {
            // A comma inside an object makes the next string a key; inside an array it does not.
            expectKey = !open.isEmpty() && open.last() >= 0;
        }
    }
    return result;
}

// A small data set in the writer's own dialect, with the values that are easy to get wrong
// in JSON: quotes, backslashes, control characters, non-ASCII text, ids beyond 2^53,
// non-finite numbers, negative zero, absent optional fields.
const QMap<QString, QByteArray>& exportFixture() {
    // Built once and returned by reference. Row by row it holds: a quoted cell with doubled quotes
    // and a comma, an id one above 2^53, a tab, backslash and control byte unquoted, NaN, a last
    // row with an empty goal link, a negative id, multi-byte UTF-8, 0.1 + 0.2 written in full, a
    // quoted cell spanning two lines, 1e+21, 1.5e-7, -Infinity, a goal with empty deadline and
    // description, -0.0, a row with every optional account field empty, and a transfer day of 31.
    static const QMap<QString, QByteArray> files = {
        {"networth",
         "id,type,category,description,amount,monthYear,isEmergencyFund,goal\n"
         "1736000000001,Asset,Savings Account,\"Rainy-day fund, \"\"core\"\"\",150000.0,2025-01,"
         "1,Emergency Fund\n"
         "9007199254740993,Liability,Credit Card,Tab\there \\ back\x01,NaN,2025-01,0,"},
        {"income", "id,type,category,description,amount,monthYear\n"
                   "-42,Passive Income,Dividends,Caf\xc3\xa9 \xe2\x82\xb9 \xf0\x9f\x98\x80,"
                   "0.30000000000000004,2024-12"},
        {"expense", "id,type,category,description,amount,monthYear\n"
                    "7,Essential,007,\"Two\nlines\",1e+21,2025-01\n"
                    "8,Non Essential,Fun,Tiny,1.5e-7,2025-01\n"
                    "9,Non Essential,Fun,Huge,-Infinity,2025-01"},
        {"goals", "id,name,target,current,deadline,description,colorValue\n"
                  "11,Emergency Fund,300000.0,1500.5,2026-06,Six months,4280723098\n"
                  "12,Bike,90000.0,0.0,,,0"},
        {"ef", "id,monthYear,balance,contribution,note\n"
               "21,2025-01,150000.0,-0.0,Opening\n"
               "22,2025-02,151000.0,1000.0,"},
        {"settings", "key,value\ncurrency,EUR\naccentColorValue,4280723098\nefTargetMonths,3"},
        {"planned", "category,pct\nSavings Account,60.0\nStocks,40.5"},
        {"accounts", "id,name,balance,note,startDate,stopDate,interestRate,comments,nominee\n"
                     "31,Salary Account,85000.25,Main,2019-07-01,2030-01-01,2.75,Linked to card,"
                     "Meera\n"
                     "32,Wallet,,,,,,,"},
        {"transfer_rules", "id,fromAccountId,toAccountId,amount,dayOfMonth,note\n"
                           "41,31,32,5000.0,5,Pocket money\n"
                           "42,32,31,10.0,31,"},
    };
    return files;
}

// The same set with every amount one a form could have stored: finite and at most 10^15.
QMap<QString, QByteArray> checkFixture() {
    // Only the amounts check would report change: NaN becomes 0.0, 1e+21 becomes 1e+14, under the
    // 10^15 limit, and -Infinity becomes -3.0. Ids, names and row counts stay as in exportFixture,
    // so the per-file row counts checked later hold for both fixtures.
    QMap<QString, QByteArray> files = exportFixture();
    files["networth"].replace(",NaN,", ",0.0,");
    files["expense"].replace(",1e+21,", ",1e+14,").replace(",-Infinity,", ",-3.0,");
    return files;
}

void writeSet(const QString& dir, const QMap<QString, QByteArray>& files,
              const QString& suffix = kSuffix) {
    // Creates the folder and any missing parents; only the files named in the map are written, so
    // a test can build a set with some of the nine absent.
    QVERIFY(QDir().mkpath(dir));
    for (auto it = files.begin(); it != files.end(); ++it)
        writeFile(fileIn(dir, it.key(), suffix), it.value());
}

QStringList lines(const QByteArray& text) {
    // SkipEmptyParts drops blank lines and the empty piece after a final newline, so a trailing
    // newline adds no entry and out.last() is the last real line.
    return QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList entriesOf(const QString& dir) {
    // Hidden files are listed too, so a lock or marker file left behind shows when two listings
    // are compared; sorting by name makes the comparison independent of the file system's order.
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

void copyFiles(const QString& from, const QString& to) {
    // Copies only the files, not subfolders, into a freshly made folder, so each run of a loop
    // gets its own copy of the same set.
    QVERIFY(QDir().mkpath(to));
    for (const QString& name : entriesOf(from))
        QVERIFY2(QFile::copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name),
                 qPrintable(name));
}

// The suffix of the sample made with --end-month 2026-12 and the default 24 months.
const QString kSampleSuffix = QStringLiteral("_20250101_090000");

// A sample data set as the tool writes it, so a rewrite of it writes the same bytes.
void makeSample(const QString& dir) {
    // The fixed end month makes the suffix kSampleSuffix and the content reproducible; without it
    // the set would depend on the day the test runs.
    QCOMPARE(runTool({"sample", dir, "--end-month", "2026-12"}).code, 0);
    QCOMPARE(runTool({"rewrite", dir}).code, 0);
}

} // namespace

class TestPennaroData : public QObject {
    Q_OBJECT

private slots:
    // A crash between two renames left the goals file of the new set unrenamed: export reads
    // the set as finishing the save would leave it, and writes nothing. Without the marker
    // the save's files are incomplete and the old set is the whole one.
    void exportOfAnInterruptedSave_data() {
        // One row with the marker file that tells a save was under way, one without; the files on
        // disk are the same otherwise.
        QTest::addColumn<bool>("marker");
        QTest::newRow("marker: the save's files are complete") << true;
        QTest::newRow("no marker: they are not") << false;
    }
    void exportOfAnInterruptedSave() {
        QFETCH(bool, marker);
        QTemporaryDir tmp;
        writeSet(tmp.path(), exportFixture());
        // Takes the bytes by value, so replace changes a copy and the fixture itself keeps its
        // original names.
        const auto renamed = [](QByteArray bytes) {
            return bytes.replace("Emergency Fund", "Rainy Day");
        };
        // The new networth file is already in place, linking to the renamed goal.
        writeFile(fileIn(tmp.path(), "networth"), renamed(exportFixture().value("networth")));
        // The matching goals file still waits under its .pennaro-saving name, as a crash before
        // the last rename would leave it.
        writeFile(fileIn(tmp.path(), "goals") + ".pennaro-saving",
                  renamed(exportFixture().value("goals")));
        // The marker carries the set's suffix, so it belongs to this set.
        if (marker)
            writeFile(tmp.path() + "/pennaro-save-in-progress" + kSuffix, "x");
        // Listing and contents taken before the run, to prove below that export changes nothing.
        const QStringList entries = entriesOf(tmp.path());
        const QMap<QString, QByteArray> before = readSet(tmp.path(), kSuffix);

        const Run r = runTool({"export", tmp.path()});
        QCOMPARE(r.code, 0);
        const QJsonObject json = QJsonDocument::fromJson(r.out).object();
        // With the marker the goals file comes from the save, so goal name and networth link
        // agree; without it the pending file is ignored and the old name comes back.
        QCOMPARE(json.value("goals").toArray().at(0).toObject().value("name").toString(),
                 marker ? "Rainy Day" : "Emergency Fund");
        // The networth file was already renamed in place, so its link reads Rainy Day in both
        // rows.
        QCOMPARE(json.value("nwItems").toArray().at(0).toObject().value("goal").toString(),
                 "Rainy Day");
        QCOMPARE(r.err.contains("a save was interrupted"), marker);
        if (marker)
            QVERIFY2(r.err.contains("(1 file taken from the save). Nothing was written"), r.err);
        // Only read: the folder is as it was, for the app or `rewrite` to finish.
        QCOMPARE(entriesOf(tmp.path()), entries);
        QCOMPARE(readSet(tmp.path(), kSuffix), before);
    }

    void checkTellsASaveInProgressFromAnInterruptedOne_data() {
        QTest::addColumn<bool>("heldByALiveProcess");
        QTest::newRow("lock held by a running process") << true;
        QTest::newRow("no process holds the folder") << false;
    }
    void checkTellsASaveInProgressFromAnInterruptedOne() {
        QFETCH(bool, heldByALiveProcess);
        QTemporaryDir tmp;
        writeSet(tmp.path(), exportFixture());
        writeFile(tmp.path() + "/pennaro-save-in-progress" + kSuffix, "x");
        // kFileName is the name the tool checks; QLockFile writes the current process's pid into
        // it when locked.
        QLockFile lock(tmp.path() + '/' + pno::FolderLock::kFileName);
        if (heldByALiveProcess)
            QVERIFY(lock.tryLock(0)); // this test's process: alive
        const Run r = runTool({"check", tmp.path()});
        const QString marker = tmp.path() + "/pennaro-save-in-progress" + kSuffix;
        // With the lock held the message names this test's pid; without a live holder the marker
        // is reported as a save to be finished later.
        const QString expected =
            heldByALiveProcess
                ? marker + QStringLiteral(": a save is in progress (process %1 holds the folder); "
                                          "check again when it is done")
                               .arg(QCoreApplication::applicationPid())
                : marker + ": a save was interrupted; Pennaro finishes it when it next opens the "
                           "folder";
        // Searches all output lines, so the order of the other lines does not matter.
        QVERIFY2(lines(r.out).contains(expected), r.out.constData());
    }

    void badArgumentsPrintUsageAndExit2_data() {
        QTest::addColumn<QStringList>("args");
        // "@" stands for a folder that does not exist; it must not be created.
        QTest::newRow("no arguments") << QStringList{};
        // Each row lacks something or holds one bad value; every other argument in it is valid, so
        // the row shows which rule is checked.
        QTest::newRow("unknown command") << QStringList{"frobnicate", "@"};
        QTest::newRow("check without DIR") << QStringList{"check"};
        QTest::newRow("sample without DIR") << QStringList{"sample", "--months", "3"};
        QTest::newRow("unknown option") << QStringList{"check", "@", "--bogus"};
        QTest::newRow("sample option on export") << QStringList{"export", "@", "--months", "3"};
        QTest::newRow("two folders") << QStringList{"check", "@", "@"};
        QTest::newRow("non-numeric months") << QStringList{"sample", "@", "--months", "abc"};
        QTest::newRow("negative months") << QStringList{"sample", "@", "--months", "-3"};
        QTest::newRow("zero months") << QStringList{"sample", "@", "--months", "0"};
        QTest::newRow("fractional items") << QStringList{"sample", "@", "--items-per-month", "1.5"};
        // The "--name=value" form, so a value starting with a minus sign is still read as a value.
        QTest::newRow("negative items") << QStringList{"sample", "@", "--items-per-month=-1"};
        QTest::newRow("seed with sign") << QStringList{"sample", "@", "--seed", "+7"};
        // One more than the largest unsigned 64-bit value, so a seed that overflows is refused
        // rather than wrapped.
        QTest::newRow("seed too large")
            << QStringList{"sample", "@", "--seed", "18446744073709551616"};
        QTest::newRow("months missing value") << QStringList{"sample", "@", "--months"};
        QTest::newRow("suffix missing value") << QStringList{"check", "@", "--suffix"};
        // The "=" form with nothing after it is an empty value, not a missing one.
        QTest::newRow("empty suffix") << QStringList{"rewrite", "@", "--suffix="};
        QTest::newRow("suffix with a slash") << QStringList{"check", "@", "--suffix", "_a/b"};
        QTest::newRow("month 13") << QStringList{"sample", "@", "--end-month", "2026-13"};
        QTest::newRow("month without year") << QStringList{"sample", "@", "--end-month", "12"};
        QTest::newRow("restore without NAME") << QStringList{"restore", "@"};
        QTest::newRow("suffix on backups") << QStringList{"backups", "@", "--suffix", "_x"};
    }

    void badArgumentsPrintUsageAndExit2() {
        QFETCH(QStringList, args);
        QTemporaryDir tmp;
        // A folder that does not exist, inside one that will be removed; the last check proves the
        // tool did not create it while failing.
        const QString dir = tmp.path() + QStringLiteral("/nothing-here");
        // Swaps every "@" argument for the folder; arguments without "@" are left as they are.
        args.replaceInStrings(QStringLiteral("@"), dir);

        const Run r = runTool(args);
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains("Usage: pennaro-data"), r.err.constData());
        QVERIFY2(r.err.startsWith("pennaro-data: "), r.err.constData()); // says what is wrong
        // Nothing goes to standard output on bad arguments, so a caller reading export from a pipe
        // never gets partial text.
        QVERIFY(r.out.isEmpty());
        QVERIFY(!QFileInfo::exists(dir));
    }

    void helpGoesToStandardOutput_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("alone") << QStringList{"--help"};
        QTest::newRow("after a command") << QStringList{"sample", "somewhere", "--help"};
        QTest::newRow("short") << QStringList{"-h"};
    }

    void helpGoesToStandardOutput() {
        QFETCH(QStringList, args);
        const Run r = runTool(args);
        QCOMPARE(r.code, 0);
        // Help goes to standard output with exit 0, even when it follows a command with a folder.
        QVERIFY(r.out.startsWith("Usage: pennaro-data"));
        QVERIFY(r.err.isEmpty());
        // "somewhere" is relative to the test's working folder; the tool must not create it while
        // printing help.
        QVERIFY(!QFileInfo::exists(QStringLiteral("somewhere")));
    }

    void versionGoesToStandardOutput_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("alone") << QStringList{"--version"};
        QTest::newRow("short") << QStringList{"-v"};
        QTest::newRow("after a command") << QStringList{"check", "somewhere", "--version"};
    }

    void versionGoesToStandardOutput() {
        QFETCH(QStringList, args);
        const Run r = runTool(args);
        QCOMPARE(r.code, 0);
        // PNO_VERSION is a string literal joined to the text at compile time; the whole output is
        // exactly one line.
        QCOMPARE(r.out, QByteArray("pennaro-data v" PNO_VERSION "\n"));
        QVERIFY(r.err.isEmpty());
        QVERIFY(!QFileInfo::exists(QStringLiteral("somewhere")));
    }

    void checkAndExportCreateNothing_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("check") << QStringList{"check", "@"};
        QTest::newRow("check with suffix") << QStringList{"check", "@", "--suffix", kSuffix};
        QTest::newRow("export") << QStringList{"export", "@"};
        QTest::newRow("export with suffix") << QStringList{"export", "@", "--suffix", kSuffix};
        QTest::newRow("rewrite") << QStringList{"rewrite", "@"};
        QTest::newRow("rewrite with suffix") << QStringList{"rewrite", "@", "--suffix", kSuffix};
    }

    void checkAndExportCreateNothing() {
        QFETCH(QStringList, args);
        QTemporaryDir tmp;
        // Two levels of folders that do not exist.
        const QString dir = tmp.path() + QStringLiteral("/a/b");
        args.replaceInStrings(QStringLiteral("@"), dir);

        const Run r = runTool(args);
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains("no data set"), r.err.constData());
        QVERIFY(r.out.isEmpty()); // export prints no half document
        // Even the parent "a" must be absent, so no command made any part of the path.
        QVERIFY(!QFileInfo::exists(tmp.path() + QStringLiteral("/a")));
    }

    void checkAndExportWriteNothingInAnExistingSet() {
        QTemporaryDir tmp;
        // Only two of the nine files: reading must not fill in the others.
        writeSet(tmp.path(), {{"networth", checkFixture().value("networth")},
                              {"goals", checkFixture().value("goals")}});
        // Both commands must accept a set with seven files missing.
        for (const char* command : {"check", "export"}) {
            const Run r = runTool({QString::fromLatin1(command), tmp.path()});
            QCOMPARE(r.code, 0);
        }
        // Exactly the two written files remain; neither command wrote the seven absent ones.
        QCOMPARE(QDir(tmp.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 2);
    }

    void checkOnACleanSetExits0() {
        QTemporaryDir tmp;
        writeSet(tmp.path(), checkFixture());
        const Run r = runTool({"check", tmp.path()});
        QCOMPARE(r.code, 0);
        const QStringList out = lines(r.out);
        // checkFixture has two networth rows, and the message is compared in full.
        QVERIFY2(out.contains(fileIn(tmp.path(), "networth") + ": 2 rows read, 0 rows skipped "
                                                               "(blank or without an id)"),
                 r.out.constData());
        // Three expense rows, one of them a cell spanning two lines that still counts as one row.
        QVERIFY(out.contains(fileIn(tmp.path(), "expense") + ": 3 rows read, 0 rows skipped "
                                                             "(blank or without an id)"));
        QCOMPARE(out.last(), QStringLiteral("No problems found."));
    }

    void checkCountsSkippedRows() {
        QTemporaryDir tmp;
        // Four lines after the header: two rows with ids, one blank line and one row with an empty
        // id, so 2 read and 2 skipped.
        writeSet(
            tmp.path(),
            {{"networth", "id,type,category,description,amount,monthYear,isEmergencyFund,goal\n"
                          "1,Asset,Cash,Wallet,10.0,2025-01,0,\n"
                          "\n"
                          ",Asset,Cash,No id,20.0,2025-01,0,\n"
                          "2,Asset,Cash,Jar,30.0,2025-01,0,"}});
        const Run r = runTool({"check", tmp.path()});
        QCOMPARE(r.code, 0); // skipped rows are reported, not a fallback
        QVERIFY2(lines(r.out).contains(fileIn(tmp.path(), "networth") +
                                       ": 2 rows read, 2 rows skipped (blank or without an id)"),
                 r.out.constData());
    }

    void checkReportsEveryProblemAndExits1_data() {
        QTest::addColumn<QString>("base");
        // A null QByteArray marks the folder row; QByteArray("") in the zero-length row is empty
        // but not null, so that row writes a real file with no bytes.
        QTest::addColumn<QByteArray>("content"); // null: the file is a folder, so unreadable
        // Positions are file:line:column with lines counted in the file itself, so ":2:5" is the
        // amount cell of the first data row.
        QTest::addColumn<QString>("expected");   // the start of a line after the folder path

        const QByteArray itemHeader = "id,type,category,description,amount,monthYear\n";
        QTest::newRow("garbage amount")
            << "expense" << itemHeader + "1,Essential,Rent,Flat,abc,2025-01"
            << "/expense" + kSuffix + ".csv:2:5: \"abc\": ";
        QTest::newRow("garbage after a cell spanning two lines")
            << "expense"
            << itemHeader + "1,Essential,Rent,\"Two\nlines\",1.0,2025-01\n"
                            "2,Essential,Food,Veg,12x,2025-01"
            << "/expense" + kSuffix + ".csv:4:5: \"12x\": ";
        QTest::newRow("garbage id")
            << "income" << itemHeader + "x1,Active Income,Pay,Job,1.0,2025-01"
            << "/income" + kSuffix + ".csv:2:1: \"x1\": ";
        // The third line of the settings file, second cell: the value of efTargetMonths.
        QTest::newRow("garbage setting")
            << "settings" << QByteArray("key,value\ncurrency,EUR\nefTargetMonths,abc")
            << "/settings" + kSuffix + ".csv:3:2: \"abc\": ";
        // 0xE9 alone is not valid UTF-8; the tool reads the file as Windows-1252 and reports the
        // line.
        QTest::newRow("windows-1252")
            << "income" << itemHeader + "1,Active Income,Salary,Caf\xe9,100.0,2025-01"
            << "/income" + kSuffix + ".csv:2: not valid UTF-8, read as Windows-1252";
        QTest::newRow("zero-length file")
            << "goals" << QByteArray("") << "/goals" + kSuffix + ".csv: empty (0 bytes)";
        QTest::newRow("semicolons")
            << "expense" << QByteArray("id;type;category;description;amount;monthYear\n")
            << "/expense" + kSuffix + ".csv: cannot be read: it uses semicolons";
        QTest::newRow("short row") << "expense" << itemHeader + "1,Essential,Rent\n"
                                   << "/expense" + kSuffix + ".csv:2: row has 3 of 6 cells";
        QTest::newRow("overflow to infinity")
            << "expense" << itemHeader + "1,Essential,Rent,Flat,1e999,2025-01\n"
            << "/expense" + kSuffix + ".csv:2:5: \"1e999\": too large for a number";
        QTest::newRow("amount above 10^15")
            << "expense" << itemHeader + "1,Essential,Rent,Flat,1e23,2025-01\n"
            << "/expense" + kSuffix + ".csv:2:5: \"1e23\": above 10^15";
        QTest::newRow("amount not a number")
            << "income" << itemHeader + "1,Active Income,Pay,Job,NaN,2025-01\n"
            << "/income" + kSuffix + ".csv:2:5: \"NaN\": not a finite amount";
        QTest::newRow("goal target infinite")
            << "goals"
            << QByteArray("id,name,target,current,deadline,description,colorValue\n"
                          "11,Car,Infinity,0.0,,,0")
            << "/goals" + kSuffix + ".csv:2:3: \"Infinity\": not a finite amount";
        QTest::newRow("duplicate id")
            << "income"
            << itemHeader + "7,Active Income,Pay,a,1.0,2025-01\n7,Active Income,Pay,b,1.0,2025-01"
            << "/income" + kSuffix + ".csv:3:1: \"7\": id also used on line 2";
        QTest::newRow("unreadable")
            << "expense" << QByteArray() << "/expense" + kSuffix + ".csv: cannot be read: ";
    }

    void checkReportsEveryProblemAndExits1() {
        QFETCH(QString, base);
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        QTemporaryDir tmp;
        writeSet(tmp.path(), exportFixture());
        if (content.isNull()) {
            // The file is replaced by a folder with the same name, which cannot be opened as a
            // file.
            QVERIFY(QFile::remove(fileIn(tmp.path(), base)));
            QVERIFY(QDir().mkdir(fileIn(tmp.path(), base)));
        } else {
            writeFile(fileIn(tmp.path(), base), content);
        }

        const Run r = runTool({"check", tmp.path()});
        QCOMPARE(r.code, 1);
        const QStringList out = lines(r.out);
        // Each expected text begins with "/", so joined to the folder it forms a full path.
        const QString start = tmp.path() + expected;
        // Only the start of a line is compared, since the text after it gives details these rows
        // leave open.
        QVERIFY2(std::any_of(out.begin(), out.end(),
                             [&](const QString& l) { return l.startsWith(start); }),
                 qPrintable(QStringLiteral("no line starting %1 in:\n%2")
                                .arg(start, QString::fromUtf8(r.out))));
        // The summary closes the output whenever problems were found.
        QVERIFY(out.last().startsWith(QStringLiteral("Problems: ")));
    }

    void checkFindsTheSuffixLikeTheApp() {
        QTemporaryDir tmp;
        writeSet(tmp.path(), checkFixture(), QStringLiteral("_x"));
        // A file without the suffix is not part of a set, so the tool must pick the _x set and not
        // read this one.
        writeFile(tmp.path() + QStringLiteral("/networth.csv"), "not a data set");
        const Run found = runTool({"check", tmp.path()});
        QCOMPARE(found.code, 0);
        QVERIFY(found.out.startsWith("Data set _x in "));

        // An explicit suffix that matches no files is "no data set", exit 2.
        const Run other = runTool({"check", tmp.path(), "--suffix", "_y"});
        QCOMPARE(other.code, 2);
        QVERIFY2(other.err.contains("no data set"), other.err.constData());
    }

    void exportWritesEveryFieldInOrder() {
        QTemporaryDir tmp;
        writeSet(tmp.path(), exportFixture());
        const Run r = runTool({"export", tmp.path()});
        QCOMPARE(r.code, 0);
        QVERIFY(r.err.isEmpty());

        // Key order, as written.
        const QStringList item = {"id", "type", "category", "description", "amount", "monthYear"};
        // Networth items add two keys to the six every income and expense item has.
        const QStringList nw = item + QStringList{"isEmergencyFund", "goal"};
        // One entry per object, in the order of their opening braces: the root, two networth
        // items, one income, three expenses, two goals, two fund entries, the tweaks and two each
        // of accounts and rules. plannedPct holds arrays, not objects, so it adds none. Empty
        // optional fields are left out, as in the second goal, fund entry, account and rule.
        const QList<QStringList> expectedOrders = {
            {"nwItems", "incItems", "expItems", "goals", "efEntries", "efTargetMonths", "tweaks",
             "plannedPct", "accounts", "transferRules"},
            nw,
            nw.mid(0, 7), // no goal link: the key is left out
            item,
            item,
            item,
            item,
            {"id", "name", "target", "current", "deadline", "description", "colorValue"},
            {"id", "name", "target", "current", "colorValue"},
            {"id", "monthYear", "balance", "contribution", "note"},
            {"id", "monthYear", "balance", "contribution"},
            {"accentColor", "currency"},
            {"id", "name", "balance", "note", "startDate", "stopDate", "interestRate", "comments",
             "nominee"},
            {"id", "name"},
            {"id", "fromAccountId", "toAccountId", "amount", "dayOfMonth", "note"},
            {"id", "fromAccountId", "toAccountId", "amount", "dayOfMonth"},
        };
        const QList<QStringList> orders = objectKeyOrders(r.out);
        // Sizes first, so the loop's indexes are in range in both lists.
        QCOMPARE(orders.size(), expectedOrders.size());
        for (qsizetype i = 0; i < orders.size(); ++i)
            QCOMPARE(orders.at(i), expectedOrders.at(i));

        // Number and string forms that a JSON parser would not show.
        for (const char* raw : {"\"id\": 9007199254740993,", "\"amount\": 150000,",
                                "\"amount\": 0.30000000000000004,", "\"amount\": 1e+21,",
                                "\"amount\": \"NaN\",", "\"amount\": \"-Infinity\",",
                                "\"colorValue\": 4280723098}", "\"accentColor\": 4280723098,",
                                "\"contribution\": -0,", "\"description\": \"Two\\u000alines\"",
                                "\"description\": \"Tab\\u0009here \\\\ back\\u0001\"",
                                "\"description\": \"Rainy-day fund, \\\"core\\\"\"",
                                "\"description\": \"Caf\xc3\xa9 \xe2\x82\xb9 \xf0\x9f\x98\x80\""})
            QVERIFY2(r.out.contains(raw), raw);

        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(r.out, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        const QJsonObject root = doc.object();

        const QJsonArray nwItems = root.value("nwItems").toArray();
        QCOMPARE(nwItems.size(), 2);
        const QJsonObject saving = nwItems.at(0).toObject();
        // toInteger keeps the id exact; as a double, 9007199254740993 would read as the even
        // number below it.
        QCOMPARE(saving.value("id").toInteger(), 1736000000001LL);
        QCOMPARE(saving.value("type").toString(), QStringLiteral("Asset"));
        QCOMPARE(saving.value("category").toString(), QStringLiteral("Savings Account"));
        QCOMPARE(saving.value("description").toString(),
                 QStringLiteral("Rainy-day fund, \"core\""));
        QCOMPARE(saving.value("amount").toDouble(), 150000.0);
        QCOMPARE(saving.value("monthYear").toString(), QStringLiteral("2025-01"));
        // The default of true means an absent key would pass here; the false value below is the
        // case that tells presence.
        QCOMPARE(saving.value("isEmergencyFund").toBool(true), true);
        QCOMPARE(saving.value("goal").toString(), QStringLiteral("Emergency Fund"));
        const QJsonObject card = nwItems.at(1).toObject();
        QCOMPARE(card.value("id").toInteger(), 9007199254740993LL);
        QCOMPARE(card.value("description").toString(), QStringLiteral("Tab\there \\ back\x01"));
        QCOMPARE(card.value("amount").toString(), QStringLiteral("NaN"));
        // The flag must be a JSON boolean, not the 0 or 1 of the CSV cell.
        QVERIFY(card.value("isEmergencyFund").isBool());
        // With a default of true, an absent key would fail this comparison.
        QCOMPARE(card.value("isEmergencyFund").toBool(true), false);

        const QJsonObject dividend = root.value("incItems").toArray().at(0).toObject();
        QCOMPARE(dividend.value("id").toInteger(), -42LL);
        QCOMPARE(dividend.value("description").toString(), QString::fromUtf8("Café ₹ 😀"));
        // Matches only when every digit of 0.30000000000000004 came through.
        QCOMPARE(dividend.value("amount").toDouble(), 0.1 + 0.2);

        const QJsonArray exp = root.value("expItems").toArray();
        QCOMPARE(exp.size(), 3);
        // "007" stays a string with its leading zeros.
        QCOMPARE(exp.at(0).toObject().value("category").toString(), QStringLiteral("007"));
        QCOMPARE(exp.at(0).toObject().value("description").toString(),
                 QStringLiteral("Two\nlines"));
        QCOMPARE(exp.at(0).toObject().value("amount").toDouble(), 1e21);
        QCOMPARE(exp.at(1).toObject().value("amount").toDouble(), 1.5e-7);
        QCOMPARE(exp.at(2).toObject().value("amount").toString(), QStringLiteral("-Infinity"));
        QCOMPARE(exp.at(2).toObject().value("type").toString(), QStringLiteral("Non Essential"));

        const QJsonArray goals = root.value("goals").toArray();
        const QJsonObject fund = goals.at(0).toObject();
        QCOMPARE(fund.value("id").toInteger(), 11LL);
        QCOMPARE(fund.value("name").toString(), QStringLiteral("Emergency Fund"));
        QCOMPARE(fund.value("target").toDouble(), 300000.0);
        QCOMPARE(fund.value("current").toDouble(), 1500.5);
        QCOMPARE(fund.value("deadline").toString(), QStringLiteral("2026-06"));
        QCOMPARE(fund.value("description").toString(), QStringLiteral("Six months"));
        QCOMPARE(fund.value("colorValue").toInteger(), 4280723098LL);
        // The default -1 shows the key is present with 0, not left out as empty fields are.
        QCOMPARE(goals.at(1).toObject().value("colorValue").toInteger(-1), 0LL);

        const QJsonArray ef = root.value("efEntries").toArray();
        const QJsonObject opening = ef.at(0).toObject();
        QCOMPARE(opening.value("monthYear").toString(), QStringLiteral("2025-01"));
        QCOMPARE(opening.value("balance").toDouble(), 150000.0);
        // Negative zero is checked on the raw text above: QJsonDocument reads -0 as integer 0.
        QCOMPARE(opening.value("contribution").toDouble(), 0.0);
        QCOMPARE(opening.value("note").toString(), QStringLiteral("Opening"));
        QCOMPARE(ef.at(1).toObject().value("contribution").toDouble(), 1000.0);

        QCOMPARE(root.value("efTargetMonths").toInteger(), 3LL);
        const QJsonObject tweaks = root.value("tweaks").toObject();
        QCOMPARE(tweaks.value("accentColor").toInteger(), 4280723098LL);
        QCOMPARE(tweaks.value("currency").toString(), QStringLiteral("EUR"));

        const QJsonArray planned = root.value("plannedPct").toArray();
        QCOMPARE(planned.size(), 2);
        // Each planned share is a two-element array of category and percentage; 60.0 in the CSV
        // comes out as 60.
        QVERIFY(planned.at(0).toArray() == (QJsonArray{"Savings Account", 60}));
        QVERIFY(planned.at(1).toArray() == (QJsonArray{"Stocks", 40.5}));

        const QJsonArray accounts = root.value("accounts").toArray();
        const QJsonObject salary = accounts.at(0).toObject();
        QCOMPARE(salary.value("id").toInteger(), 31LL);
        QCOMPARE(salary.value("name").toString(), QStringLiteral("Salary Account"));
        QCOMPARE(salary.value("balance").toDouble(), 85000.25);
        QCOMPARE(salary.value("note").toString(), QStringLiteral("Main"));
        QCOMPARE(salary.value("startDate").toString(), QStringLiteral("2019-07-01"));
        QCOMPARE(salary.value("stopDate").toString(), QStringLiteral("2030-01-01"));
        QCOMPARE(salary.value("interestRate").toDouble(), 2.75);
        QCOMPARE(salary.value("comments").toString(), QStringLiteral("Linked to card"));
        QCOMPARE(salary.value("nominee").toString(), QStringLiteral("Meera"));

        const QJsonArray rules = root.value("transferRules").toArray();
        const QJsonObject pocket = rules.at(0).toObject();
        QCOMPARE(pocket.value("id").toInteger(), 41LL);
        QCOMPARE(pocket.value("fromAccountId").toInteger(), 31LL);
        QCOMPARE(pocket.value("toAccountId").toInteger(), 32LL);
        QCOMPARE(pocket.value("amount").toDouble(), 5000.0);
        QCOMPARE(pocket.value("dayOfMonth").toInteger(), 5LL);
        QCOMPARE(pocket.value("note").toString(), QStringLiteral("Pocket money"));
        // Day 31 is passed through unchanged, not clamped to a month's length.
        QCOMPARE(rules.at(1).toObject().value("dayOfMonth").toInteger(), 31LL);
    }

    void exportOfAnEmptySetIsValidJson() {
        QTemporaryDir tmp;
        // One empty networth file is enough for the folder to count as a data set.
        writeSet(tmp.path(), {{"networth", ""}});
        const Run r = runTool({"export", tmp.path()});
        QCOMPARE(r.code, 0);
        QJsonParseError error;
        const QJsonObject root = QJsonDocument::fromJson(r.out, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        // All ten root keys are written even with no data.
        QCOMPARE(root.size(), 10);
        QCOMPARE(root.value("nwItems").toArray().size(), 0);
        QCOMPARE(root.value("tweaks").toObject().value("currency").toString(),
                 QStringLiteral("INR"));
        // With no settings file the tweaks, like efTargetMonths below, take default values.
        QCOMPARE(root.value("tweaks").toObject().value("accentColor").toInteger(), 4283723386LL);
        QCOMPARE(root.value("efTargetMonths").toInteger(), 6LL);
    }

    void rewriteGivesTheWritersBytes_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QByteArray>("spreadsheet");
        QTest::addColumn<QByteArray>("expected");

        // Each row is a file as a spreadsheet saves it: every cell quoted, CRLF line ends, a final
        // line end and whole numbers without a decimal point. The expected bytes quote only cells
        // holding a comma, quote or line break, give amounts a ".0", end lines with LF, have no
        // final line end and keep the leading space of " Loan".
        QTest::newRow("networth")
            << "networth"
            << QByteArray("\"id\",\"type\",\"category\",\"description\",\"amount\",\"monthYear\","
                          "\"isEmergencyFund\",\"goal\"\r\n"
                          "\"1736000000001\",\"Asset\",\"Savings\",\"Fund, \"\"core\"\"\",\"1500\","
                          "\"2025-01\",\"1\",\"Emergency\"\r\n"
                          "\"1736000000002\",\"Liability\",\"Car Loan\",\" Loan\",\"250000.5\","
                          "\"2025-01\",\"0\",\"\"\r\n")
            << QByteArray("id,type,category,description,amount,monthYear,isEmergencyFund,goal\n"
                          "1736000000001,Asset,Savings,\"Fund, \"\"core\"\"\",1500.0,2025-01,1,"
                          "Emergency\n"
                          "1736000000002,Liability,Car Loan, Loan,250000.5,2025-01,0,");
        // The CRLF inside the quoted note becomes LF, and the row of empty cells stays empty
        // rather than getting default values.
        QTest::newRow("accounts")
            << "accounts"
            << QByteArray("\"id\",\"name\",\"balance\",\"note\",\"startDate\",\"stopDate\","
                          "\"interestRate\",\"comments\",\"nominee\"\r\n"
                          "\"31\",\"Wallet\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
                          "\"32\",\"FD\",\"200000\",\"Line 1\r\nLine 2\",\"2025-01-10\","
                          "\"2026-01-10\",\"7.1\",\"\",\"Meera\"\r\n")
            << QByteArray("id,name,balance,note,startDate,stopDate,interestRate,comments,nominee\n"
                          "31,Wallet,,,,,,,\n"
                          "32,FD,200000.0,\"Line 1\nLine 2\",2025-01-10,2026-01-10,7.1,,Meera");
        QTest::newRow("goals")
            << "goals"
            << QByteArray("\"id\",\"name\",\"target\",\"current\",\"deadline\",\"description\","
                          "\"colorValue\"\r\n"
                          "\"11\",\"Bike\",\"90000\",\"0\",\"\",\"\",\"4280723098\"\r\n")
            << QByteArray("id,name,target,current,deadline,description,colorValue\n"
                          "11,Bike,90000.0,0.0,,,4280723098");
    }

    void rewriteGivesTheWritersBytes() {
        QFETCH(QString, base);
        QFETCH(QByteArray, spreadsheet);
        QFETCH(QByteArray, expected);
        QTemporaryDir tmp;
        // For the other rows the folder also gets the fixture's networth file before the file
        // under test.
        if (base != QLatin1String("networth"))
            writeSet(tmp.path(), {{"networth", exportFixture().value("networth")}});
        writeSet(tmp.path(), {{base, spreadsheet}});

        const Run r = runTool({"rewrite", tmp.path()});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        // Compared byte for byte with the writer's output.
        QCOMPARE(pno::test::readAll(fileIn(tmp.path(), base)), expected);
        // Files that were missing are written as the app writes an empty one.
        QCOMPARE(pno::test::readAll(fileIn(tmp.path(), "transfer_rules")),
                 QByteArray("id,fromAccountId,toAccountId,amount,dayOfMonth,note"));
    }

    // `backups` lists what the app keeps in DIR/backups; `restore` keeps the set it replaces
    // as a backup first, and refuses while the app holds the folder.
    void backupsAndRestore() {
        // The folder is first rewritten so its files hold the tool's own bytes; a restore compared
        // against them then proves the bytes came back unchanged.
        QTemporaryDir tmp;
        const QString dir = tmp.path();
        writeSet(dir, exportFixture());
        QCOMPARE(runTool({"rewrite", dir}).code, 0); // the app's own bytes
        const auto original = readSet(dir, kSuffix);
        // A backup is a folder under DIR/backups named like this, holding a full set with the
        // set's suffix.
        const QString name = QStringLiteral("2024-01-01_090000");
        const QString backup = dir + QStringLiteral("/backups/") + name;
        QVERIFY(QDir().mkpath(backup));
        for (const QString& base : kBaseNames)
            QVERIFY(QFile::copy(fileIn(dir, base), fileIn(backup, base)));

        Run r = runTool({"backups", dir});
        QCOMPARE(r.code, 0);
        // Each listed backup starts with its name and then its time in readable form.
        QVERIFY2(r.out.startsWith("2024-01-01_090000  2024-01-01 09:00:00  "), r.out.constData());
        QVERIFY2(r.out.contains(" net-worth, ") && r.out.contains(" expense items"),
                 r.out.constData());
        // One backup, one line.
        QCOMPARE(r.out.count('\n'), 1);
        // A folder with none says so.
        QTemporaryDir empty;
        // A folder without backups is still exit 0, with a message instead of a list.
        r = runTool({"backups", empty.path()});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.startsWith("No backups"), r.out.constData());

        // The set changes; restoring brings it back and keeps the changed one.
        writeFile(fileIn(dir, "goals"), "id,name,target,current,deadline,description,colorValue");
        // The goals file was cut to its header above, so the set differs from the backup.
        const auto changed = readSet(dir, kSuffix);
        QVERIFY(changed != original);

        {
            // The lock lives only in this block; the QLockFile destructor frees it before the
            // restore that must succeed.
            QLockFile lock(QDir(dir).filePath(pno::FolderLock::kFileName));
            QVERIFY(lock.tryLock(0));
            // While another process holds the folder, restore refuses with exit 1, names that pid
            // and leaves the files as they were.
            r = runTool({"restore", dir, name});
            QCOMPARE(r.code, 1);
            QVERIFY2(r.err.contains("not restoring"), r.err.constData());
            QVERIFY2(r.err.contains(QByteArray::number(QCoreApplication::applicationPid())),
                     r.err.constData());
            QCOMPARE(readSet(dir, kSuffix), changed);
        }
        // An unknown backup name is exit 2 and changes nothing.
        r = runTool({"restore", dir, "2023-05-05_050505"});
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains("no backup 2023-05-05_050505"), r.err.constData());

        r = runTool({"restore", dir, name});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.startsWith("Restored backup 2024-01-01_090000"), r.out.constData());
        QCOMPARE(readSet(dir, kSuffix), original);
        // Two backups now: the one restored, and a new one holding the set the restore replaced.
        const QStringList kept = QDir(dir + QStringLiteral("/backups"))
                                     .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        QCOMPARE(kept.size(), 2);
        // With names sorted, the new backup comes last only because its name sorts after the older
        // one's.
        QCOMPARE(kept.first(), name);
        QCOMPARE(readSet(dir + QStringLiteral("/backups/") + kept.last(), kSuffix), changed);
        r = runTool({"backups", dir});
        QCOMPARE(r.out.count('\n'), 2);
        // backups lists the newest first, so the backup made by the restore heads the list.
        QVERIFY2(r.out.startsWith(kept.last().toUtf8()), r.out.constData()); // newest first
    }

    void rewriteRefusesForeignFilesAndLockedFolders_data() {
        QTest::addColumn<QByteArray>("expense"); // empty: the folder is locked instead
        QTest::addColumn<QString>("reason");
        QTest::newRow("semicolons")
            << QByteArray("id;type;category;description;amount;monthYear\n1;Essential;Rent;"
                          "Flat;900,5;2024-03\n")
            << "uses semicolons between cells";
        // Starts with the UTF-16 little-endian byte order mark.
        QTest::newRow("UTF-16") << QByteArray("\xFF\xFEi\0d\0,\0") << "saved as UTF-16";
        // A null QByteArray marks the row where the folder is locked and the expense file keeps
        // its fixture bytes.
        QTest::newRow("held by another program")
            << QByteArray() << QStringLiteral("process %1").arg(QCoreApplication::applicationPid());
    }
    void rewriteRefusesForeignFilesAndLockedFolders() {
        QFETCH(QByteArray, expense);
        QFETCH(QString, reason);
        QTemporaryDir tmp;
        writeSet(tmp.path(), exportFixture());
        // Made in every row but locked only in the locked one; the destructor unlocks it at the
        // end of the test.
        QLockFile lock(tmp.filePath(pno::FolderLock::kFileName));
        if (expense.isEmpty())
            QVERIFY(lock.tryLock(0));
        else
            writeFile(fileIn(tmp.path(), "expense"), expense);
        // The set as it stands before the run; every row must leave it unchanged.
        const auto before = readSet(tmp.path(), kSuffix);

        const Run r = runTool({"rewrite", tmp.path()});
        QCOMPARE(r.code, 1);
        QVERIFY2(QString::fromUtf8(r.err).contains(reason), r.err.constData());
        // The message names the folder the refusal is about.
        QVERIFY2(r.err.contains(tmp.path().toUtf8()), r.err.constData());
        QCOMPARE(readSet(tmp.path(), kSuffix), before);
        // check names the foreign file too, and fails.
        if (!expense.isEmpty()) {
            // check has no lock to respect, but the foreign expense file is still a problem it
            // must report.
            const Run c = runTool({"check", tmp.path()});
            QCOMPARE(c.code, 1);
            QVERIFY2(
                QString::fromUtf8(c.out).contains("expense" + kSuffix + ".csv: cannot be read: "),
                c.out.constData());
        }
    }

    void rewriteTakesOverALockThatNamesNoProgram_data() {
        // A lock file with no content names no process, so the tool can only judge it by its age.
        QTest::addColumn<qint64>("age"); // seconds since the empty lock file was written
        QTest::addColumn<bool>("taken");
        QTest::newRow("10 s old: left by a run killed while making it") << qint64(10) << true;
        QTest::newRow("written just now: may be being made") << qint64(0) << false;
    }
    void rewriteTakesOverALockThatNamesNoProgram() {
        QFETCH(qint64, age);
        QFETCH(bool, taken);
        QTemporaryDir tmp;
        // A sample rewritten once, so a further rewrite writes the same bytes and the set compares
        // equal below.
        makeSample(tmp.path());
        const auto before = readSet(tmp.path(), kSampleSuffix);
        // Output of check without any lock, to compare with the run below.
        const Run unlocked = runTool({"check", tmp.path()});
        const QString lockPath = tmp.filePath(pno::FolderLock::kFileName);
        // An empty lock file, as a run killed between making the file and writing into it would
        // leave.
        writeFile(lockPath, QByteArray());
        QVERIFY(pno::test::setAge(lockPath, age));

        // check only reads: the lock changes nothing in what it says.
        const Run c = runTool({"check", tmp.path()});
        QCOMPARE(c.code, unlocked.code);
        QCOMPARE(c.out, unlocked.out);

        const Run r = runTool({"rewrite", tmp.path()});
        if (taken) {
            QCOMPARE(r.code, 0);
            QVERIFY2(r.err.isEmpty(), r.err.constData());
            // The old lock was taken over and removed when the rewrite finished.
            QVERIFY(!QFileInfo::exists(lockPath)); // taken, then given back
        } else {
            QCOMPARE(r.code, 1);
            // The whole message is compared, line end included, for the young lock.
            QCOMPARE(QString::fromUtf8(r.err),
                     QStringLiteral("pennaro-data: not rewriting: %1 is in use by another "
                                    "program; close it, then open the folder again. Nothing is "
                                    "saved until then.\n")
                         .arg(tmp.path()));
            // The refused run leaves the other program's lock file as it found it.
            QCOMPARE(pno::test::readAll(lockPath), QByteArray());
        }
        QCOMPARE(readSet(tmp.path(), kSampleSuffix), before);
    }

    void rewriteKilledWhileMakingItsLockLeavesNoLockForGood() {
        const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        // Runs strace once on "true" to see whether tracing works here; where it is missing or not
        // allowed, the test is skipped.
        if (strace.isEmpty() || QProcess::execute(strace, {"-o", "/dev/null", "true"}) != 0)
            QSKIP("strace cannot stop a program here; the lock file table covers what it leaves");
        QTemporaryDir tmp;
        makeSample(tmp.path());
        const auto before = readSet(tmp.path(), kSampleSuffix);
        const QStringList entries = entriesOf(tmp.path());
        const QString lockPath = tmp.filePath(pno::FolderLock::kFileName);

        // Killed as it writes into its new lock file: the file is made, and names nobody.
        QProcess killed;
        // -f follows child processes, -P limits tracing to calls on the lock path, and the inject
        // option sends KILL on the first write to it, so the tool dies right after creating its
        // lock file. -o /dev/null and -qq keep strace's own output away.
        killed.start(strace, {"-f", "-qq", "-o", "/dev/null", "-P", lockPath, "-e", "trace=write",
                              "-e", "inject=write:signal=KILL", QStringLiteral(PNO_DATA_TOOL),
                              "rewrite", tmp.path()});
        QVERIFY(killed.waitForFinished(60000));
        // The tool was killed by the signal, not finished.
        QCOMPARE(killed.exitStatus(), QProcess::CrashExit);
        QVERIFY(QFileInfo::exists(lockPath));
        // The lock file exists but holds nothing, naming no process.
        QCOMPARE(pno::test::readAll(lockPath), QByteArray());

        // Right after, it may as well be a lock being made.
        const Run early = runTool({"rewrite", tmp.path()});
        // A lock file just made may belong to a run that is still writing it, so it is not taken
        // over.
        QCOMPARE(early.code, 1);
        QVERIFY2(early.err.contains("is in use by another program"), early.err.constData());

        // A few seconds later it guards nothing.
        QVERIFY(pno::test::setAge(lockPath, 10));
        // Ten seconds old, the empty lock file is taken over and the rewrite succeeds.
        const Run later = runTool({"rewrite", tmp.path()});
        QCOMPARE(later.code, 0);
        QVERIFY2(later.err.isEmpty(), later.err.constData());
        QCOMPARE(readSet(tmp.path(), kSampleSuffix), before);
        // The same entries as before the kill, so neither the empty lock file nor anything else is
        // left in the folder.
        QCOMPARE(entriesOf(tmp.path()), entries);
    }

    void rewriteKilledAtAnyMomentLeavesTheFolderUsable() {
        QTemporaryDir tmp;
        // One reference sample; each iteration copies it to a folder of its own.
        const QString reference = tmp.filePath(QStringLiteral("reference"));
        makeSample(reference);
        const auto before = readSet(reference, kSampleSuffix);
        const QStringList entries = entriesOf(reference);

        // From before the lock is taken to after the save: whatever the kill leaves, the next
        // rewrite (once a lock left behind is old) finishes, with the data whole.
        for (int delayUs = 0; delayUs <= 24000; delayUs += 500) {
            // The delay in microseconds names the folder, from 0 to 24000 in steps of 500: 49
            // runs.
            const QString folder = tmp.filePath(QString::number(delayUs));
            copyFiles(reference, folder);
            QProcess p;
            p.start(QStringLiteral(PNO_DATA_TOOL), {"rewrite", folder});
            QVERIFY(p.waitForStarted());
            // Where the kill lands depends on the machine's speed; stepping the delay spreads it
            // over the whole run.
            QThread::usleep(ulong(delayUs));
            p.kill();
            QVERIFY(p.waitForFinished());
            const QString lockPath = folder + QLatin1Char('/') + pno::FolderLock::kFileName;
            // A lock left by the killed run is aged to ten seconds so the next rewrite takes it
            // over instead of refusing.
            if (QFileInfo::exists(lockPath))
                QVERIFY(pno::test::setAge(lockPath, 10));

            const Run r = runTool({"rewrite", folder});
            // The message names the delay, so a failure points to the moment of the kill.
            QVERIFY2(r.code == 0, qPrintable(QStringLiteral("killed after %1 us: %2")
                                                 .arg(delayUs)
                                                 .arg(QString::fromUtf8(r.err))));
            // After the second rewrite the data is whole and byte for byte the reference.
            QCOMPARE(readSet(folder, kSampleSuffix), before);
            // No files left behind by the killed run, whatever moment it died.
            QCOMPARE(entriesOf(folder), entries);
        }
    }

    void rewriteRefusesWhenAFileCannotBeRead() {
        QTemporaryDir tmp;
        // A spreadsheet file that a successful rewrite would change, so an unchanged file proves
        // nothing was written.
        const QByteArray spreadsheet = "\"id\",\"type\"\r\n\"1\",\"Asset\"\r\n";
        writeSet(tmp.path(), {{"networth", spreadsheet}});
        // The expense file is a folder, so it cannot be read.
        QVERIFY(QDir().mkdir(fileIn(tmp.path(), "expense")));

        const Run r = runTool({"rewrite", tmp.path()});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains("expense" + kSuffix.toUtf8() + ".csv"), r.err.constData());
        // One unreadable file stops the whole rewrite: the networth file keeps its bytes and the
        // absent income file is not created.
        QVERIFY2(r.err.contains("Nothing was changed"), r.err.constData());
        QCOMPARE(pno::test::readAll(fileIn(tmp.path(), "networth")), spreadsheet);
        QVERIFY(!QFileInfo::exists(fileIn(tmp.path(), "income")));
    }

    void rewriteNamesTheCellsItReplacedByDefaults() {
        QTemporaryDir tmp;
        writeSet(tmp.path(), exportFixture());
        writeFile(fileIn(tmp.path(), "expense"),
                  "id,type,category,description,amount,monthYear\n1,Essential,Rent,Flat,abc,"
                  "2025-01");
        const Run r = runTool({"rewrite", tmp.path()});
        QCOMPARE(r.code, 0);
        // The replaced cell is named as file:line:column with its original text.
        QVERIFY2(r.err.contains(
                     (fileIn(tmp.path(), "expense") + QStringLiteral(":2:5: \"abc\"")).toUtf8()),
                 r.err.constData());
        // The unreadable amount is written as 0.0; the other cells of the row are kept.
        QCOMPARE(pno::test::readAll(fileIn(tmp.path(), "expense")),
                 QByteArray("id,type,category,description,amount,monthYear\n"
                            "1,Essential,Rent,Flat,0.0,2025-01"));
    }

    void sampleIsDeterministic() {
        QTemporaryDir tmp;
        const QString a = tmp.path() + QStringLiteral("/a");
        // A nested folder that does not exist yet; sample creates it.
        const QString b = tmp.path() + QStringLiteral("/b/nested");
        const QString c = tmp.path() + QStringLiteral("/c");
        // The suffix comes from the end month, not from the day the test runs, so all three
        // folders share it.
        const QString suffix = QStringLiteral("_20250101_090000"); // 24 months ending 2026-12
        QCOMPARE(runTool({"sample", a, "--end-month", "2026-12"}).code, 0);
        QCOMPARE(runTool({"sample", b, "--end-month", "2026-12"}).code, 0);
        QCOMPARE(runTool({"sample", c, "--end-month", "2026-12", "--seed", "2"}).code, 0);

        const auto setA = readSet(a, suffix);
        // All nine files are written and none of them is empty.
        for (const QString& base : kBaseNames)
            QVERIFY2(!setA.value(base).isEmpty(), qPrintable(base));
        const auto setB = readSet(b, suffix);
        for (const QString& base : kBaseNames)
            QCOMPARE(setB.value(base), setA.value(base));
        const auto setC = readSet(c, suffix);
        // Seed 2 gives other items, at least in the networth and expense files.
        QVERIFY(setC.value("networth") != setA.value("networth"));
        QVERIFY(setC.value("expense") != setA.value("expense"));
        QCOMPARE(QDir(a).entryList(QDir::Files).size(), 9);
    }

    void sampleHonoursItsOptions() {
        QTemporaryDir tmp;
        // Three months of nine items each, ending with the chosen month, under a custom suffix
        // that export finds by itself.
        const Run made = runTool({"sample", tmp.path(), "--months", "3", "--items-per-month", "9",
                                  "--end-month", "2024-02", "--suffix", "_mine"});
        QCOMPARE(made.code, 0);
        const Run r = runTool({"export", tmp.path()});
        QCOMPARE(r.code, 0);
        const QJsonObject root = QJsonDocument::fromJson(r.out).object();
        for (const char* list : {"nwItems", "incItems", "expItems"}) {
            const QJsonArray items = root.value(list).toArray();
            // 3 months times 9 items is 27 per list.
            QCOMPARE(items.size(), 27);
            // Three months ending 2024-02 start at 2023-12, one year earlier.
            QCOMPARE(items.first().toObject().value("monthYear").toString(),
                     QStringLiteral("2023-12"));
            QCOMPARE(items.last().toObject().value("monthYear").toString(),
                     QStringLiteral("2024-02"));
        }
        // One emergency fund entry per month.
        QCOMPARE(root.value("efEntries").toArray().size(), 3);
    }

    void sampleRefusesAFolderThatHoldsADataSet() {
        QTemporaryDir tmp;
        writeSet(tmp.path(), {{"networth", exportFixture().value("networth")}});
        const Run r = runTool({"sample", tmp.path(), "--end-month", "2026-12"});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains("already holds a data set"), r.err.constData());
        QCOMPARE(QDir(tmp.path()).entryList(QDir::Files).size(), 1);
        QCOMPARE(pno::test::readAll(fileIn(tmp.path(), "networth")),
                 exportFixture().value("networth"));
    }

    // What the demo needs to look like a real person's data.
    void sampleLooksLikeAHousehold() {
        QTemporaryDir tmp;
        QCOMPARE(runTool({"sample", tmp.path(), "--end-month", "2026-12"}).code, 0);
        const Run checked = runTool({"check", tmp.path()});
        QCOMPARE(checked.code, 0);
        const Run r = runTool({"export", tmp.path()});
        QCOMPARE(r.code, 0);
        const QJsonObject root = QJsonDocument::fromJson(r.out).object();

        // 24 months ending 2026-12, net worth rising every month.
        QMap<QString, double> netWorth;
        QSet<QString> assetCategories;
        QSet<QString> links;
        int emergency = 0;
        for (const QJsonValue& v : root.value("nwItems").toArray()) {
            const QJsonObject o = v.toObject();
            const bool asset = o.value("type").toString() == QLatin1String("Asset");
            QVERIFY(asset || o.value("type").toString() == QLatin1String("Liability"));
            // Per month, assets add their amount and liabilities subtract theirs.
            netWorth[o.value("monthYear").toString()] +=
                asset ? o.value("amount").toDouble() : -o.value("amount").toDouble();
            if (asset)
                assetCategories.insert(o.value("category").toString());
            // The key is present only when an item links to a goal.
            if (o.contains("goal"))
                links.insert(o.value("goal").toString());
            emergency += o.value("isEmergencyFund").toBool() ? 1 : 0;
        }
        QCOMPARE(netWorth.size(), 24);
        QCOMPARE(netWorth.firstKey(), QStringLiteral("2025-01"));
        QCOMPARE(netWorth.lastKey(), QStringLiteral("2026-12"));
        // Starting below every number, so the first month always passes and every later one must
        // exceed its predecessor.
        double previous = -std::numeric_limits<double>::infinity();
        for (auto it = netWorth.begin(); it != netWorth.end(); ++it) {
            QVERIFY2(it.value() > previous, qPrintable(it.key()));
            previous = it.value();
        }
        QVERIFY(emergency > 0);

        // Goals linked by name from net-worth items.
        QSet<QString> goalNames;
        // Every link must name an existing goal.
        for (const QJsonValue& v : root.value("goals").toArray())
            goalNames.insert(v.toObject().value("name").toString());
        QVERIFY(!links.isEmpty());
        for (const QString& link : links)
            QVERIFY2(goalNames.contains(link), qPrintable(link));

        QCOMPARE(root.value("efEntries").toArray().size(), 24);

        // Categories a person would use.
        QSet<QString> categories;
        // Categories are gathered from the three item lists together.
        for (const char* list : {"incItems", "expItems", "nwItems"})
            for (const QJsonValue& v : root.value(list).toArray())
                categories.insert(v.toObject().value("category").toString());
        for (const char* c : {"Salary", "Freelance", "Dividends", "Rent", "Groceries", "Utilities",
                              "Transport", "Dining Out", "Entertainment", "Mutual Funds", "Stocks",
                              "Savings Account", "Fixed Deposit", "Car Loan", "Credit Card"})
            QVERIFY2(categories.contains(QString::fromLatin1(c)), c);

        // Accounts with some optional fields absent; rules between existing accounts.
        QSet<qint64> accountIds;
        bool someAbsent = false;
        for (const QJsonValue& v : root.value("accounts").toArray()) {
            accountIds.insert(v.toObject().value("id").toInteger());
            // An account has nine keys when all are present, so fewer means some optional field is
            // absent.
            someAbsent = someAbsent || v.toObject().size() < 9;
        }
        QVERIFY(someAbsent);
        const QJsonArray rules = root.value("transferRules").toArray();
        QVERIFY(!rules.isEmpty());
        for (const QJsonValue& v : rules) {
            QVERIFY(accountIds.contains(v.toObject().value("fromAccountId").toInteger()));
            QVERIFY(accountIds.contains(v.toObject().value("toAccountId").toInteger()));
        }

        // Planned shares only for asset categories the data holds.
        const QJsonArray planned = root.value("plannedPct").toArray();
        // Each planned share names an asset category found in the networth items.
        QVERIFY(!planned.isEmpty());
        for (const QJsonValue& v : planned)
            QVERIFY2(assetCategories.contains(v.toArray().at(0).toString()),
                     qPrintable(v.toArray().at(0).toString()));

        // Ids are unique within every list.
        for (const char* list : {"nwItems", "incItems", "expItems", "goals", "efEntries",
                                 "accounts", "transferRules"}) {
            const QJsonArray items = root.value(list).toArray();
            QSet<qint64> ids;
            for (const QJsonValue& v : items)
                ids.insert(v.toObject().value("id").toInteger());
            // A set keeps each id once, so equal sizes mean no id repeats within the list.
            QVERIFY2(ids.size() == items.size(), list);
        }
    }
};

// PNO_TEST_MAIN moves the home and XDG folders into a temporary one before the QCoreApplication is
// made.
PNO_TEST_MAIN(TestPennaroData)

#include "tst_pennaro_data.moc"
