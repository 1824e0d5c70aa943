/*
 * Tests the CSV data-file layer end to end: the name, header and path of each data file; the
 * single-cell readers and the fallbacks they report; the per-file readers, including layout
 * detection for net worth and goal rows; the writers, checked against fixture files; streamed
 * writing; and a seeded random round trip. The helpers in the anonymous namespace build a fixed
 * sample data set and random data sets, and read file texts back the way a load does. The last
 * group of tests checks that readFileBytes, which reads a file straight from its UTF-8 bytes,
 * gives the same records, counts and findings as parsing the text into rows and running the row
 * readers. The only state shared between tests is the fixture files under PNO_TEST_DATA_DIR.
 */
#include "record_text.h"
#include "storage/csv.h"
#include "storage/data_files.h"
#include "storage/file_bytes.h"
#include "test_support.h"
#include "text.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

using namespace pno;
using namespace pno::datafiles;

namespace {

// Quiet NaN used by randomDouble; round-trip checks compare bit for bit, so NaN has to survive
// writing and reading.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
// Positive infinity; randomDouble also returns it negated.
const double kInf = std::numeric_limits<double>::infinity();

// PNO_TEST_DATA_DIR is pasted next to a string literal, so it must expand to a string literal
// itself; the result is that directory plus "/csv/" plus the name.
QString fixturePath(const QString& name) {
    return QStringLiteral(PNO_TEST_DATA_DIR "/csv/") + name;
}

// Every test parses text through this one call, so the rows it produces are exactly what the
// readers see in a real load.
csv::Rows rowsOf(const QString& text) {
    return csv::parse(text);
}

// The data set that the files under csv/written/ hold.
StorageData sampleData() {
    // Each value is chosen to stress the writer: a comma, doubled quotes, an embedded LF and a
    // lone CR that force quoting; a 13-digit id; 0.1 + 0.2, which has no short exact decimal;
    // 1e21; a leading blank; the number-like category "007"; and non-ASCII text. Net-worth fields
    // run id, type, category, description, amount, monthYear, isEmergencyFund, goal.
    StorageData d;
    d.nwItems = {
        {1718031234567, "Asset", "Bank", "Savings, main", 1500.0, "2024-01", true, "House"},
        {1718031234568, "Liability", "Loan", "He said \"ok\"", 0.1 + 0.2, "2024-02", false,
         std::nullopt},
        {3, "Asset", "007", "line1\nline2", 1e21, "2024-03", false, "Car"},
        {4, "Asset", "Cash", " leading blank", 0.5, "2024-03", true, std::nullopt},
    };
    // The -0.0 amount must come back with its sign, and the empty description must stay empty; the
    // id -11 checks that negative ids are written and read.
    d.incItems = {
        {10, "Active Income", "Salary", "June", 52000.5, "2024-06"},
        {-11, "Passive Income", "Rent", "", -0.0, "2024-06"},
    };
    d.expItems = {
        {20, "Essential", "Food", QString::fromUtf8("Café ☕"), 12.75, "2024-06"},
        {21, "Non Essential", "Fun", "a\rb", 1.5e-7, "2024-06"},
    };
    // The second goal has an absent deadline, an absent description and colour 0, so both the
    // optional cells and the smallest colour are covered.
    d.goals = {
        {5, "House", 2000000.0, 150000.0, "2030-12", "Down payment", 0xFF039BE5},
        {6, "Car", 500000.0, 0.0, std::nullopt, std::nullopt, 0},
    };
    // The second entry has no note, so the last cell of its row is written empty.
    d.efEntries = {
        {30, "2024-05", 100000.0, 5000.0, "first"},
        {31, "2024-06", 105000.0, 5000.0, std::nullopt},
    };
    // Stored with the settings file's rows, not in a data file of its own.
    d.efTargetMonths = 9;
    // Constructor order is accent colour, then currency, matching how readBack rebuilds it from
    // SettingsValues.
    d.tweaks = AppTweaks{0xFFEF5350, "USD"};
    d.plannedPct.set("Stocks", 60.0);
    // This category holds a comma, so its cell must be quoted.
    d.plannedPct.set("Gold, coins", 12.5);
    d.plannedPct.set("Bonds", 27.5);
    // The second account leaves every optional field absent, so its row is an id, a name and empty
    // cells.
    d.accounts = {
        {40, "Main bank", 2500.5, "salary", "2020-01-01", std::nullopt, 3.5, std::nullopt, "Asha"},
        {41, "Wallet", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         std::nullopt, std::nullopt},
    };
    // Fields run id, fromAccountId, toAccountId, amount, dayOfMonth, note; the second rule has a
    // fractional amount, day 31 and no note.
    d.transferRules = {
        {50, 40, 41, 1000.0, 1, "pocket money"},
        {51, 41, 40, 0.5, 31, std::nullopt},
    };
    return d;
}

// Reads every file's text back into a data set, as a load would.
StorageData readBack(const std::function<QString(DataFile)>& textOf) {
    // The given callback supplies each file's text; reports are null because only the records
    // matter here.
    StorageData d;
    // Settings come back as one SettingsValues, which is later split into efTargetMonths and
    // tweaks.
    const SettingsValues s = readSettings(rowsOf(textOf(DataFile::settings)), nullptr);
    // Goals are read before net worth because readNetWorth needs them to turn goal ids into goal
    // names.
    d.goals = readGoals(rowsOf(textOf(DataFile::goals)), nullptr);
    // The text is kept once, since both its rows and its first-line header cells are needed; the
    // header decides which net-worth layout applies.
    const QString nw = textOf(DataFile::networth);
    d.nwItems = readNetWorth(rowsOf(nw), csv::firstLineCells(nw), d.goals, nullptr);
    d.incItems = readIncome(rowsOf(textOf(DataFile::income)), nullptr);
    d.expItems = readExpenses(rowsOf(textOf(DataFile::expense)), nullptr);
    d.efEntries = readEfEntries(rowsOf(textOf(DataFile::ef)), nullptr);
    d.efTargetMonths = s.efTargetMonths;
    d.tweaks = AppTweaks{s.accentColor, s.currency};
    d.plannedPct = readPlanned(rowsOf(textOf(DataFile::planned)), nullptr);
    d.accounts = readAccounts(rowsOf(textOf(DataFile::accounts)), nullptr);
    d.transferRules = readTransferRules(rowsOf(textOf(DataFile::transfer_rules)), nullptr);
    return d;
}

// Random text with everything the dialect has to carry. A CR is never placed directly
// before an LF or at the end, where it would merge into a line end.
QString randomText(QRandomGenerator& rng, bool allowEdgeBlanks) {
    // The pieces cover every character the CSV dialect must escape (comma, quote, LF, CR), tab and
    // blanks, one-, two- and three-byte UTF-8 characters, an emoji stored as a surrogate pair in
    // QString, and runs such as a doubled quote or doubled comma.
    static const QStringList pieces = {"a",    "Z",  "0", "42", ",",  "\"", "\n", "\r",
                                       " ",    "\t", "é", "€",  "名", "д",  "😀",  "ﷺ",
                                       "\"\"", ",,", "-", ".",  "e5", "x y"};
    QString t;
    // Between zero and seven pieces, so empty text is produced fairly often.
    const int n = rng.bounded(8);
    for (int i = 0; i < n; ++i)
        t += pieces[rng.bounded(pieces.size())];
    // One pass is not enough: replacing "\r\n" in "\r\r\n" leaves "\r\n" again, so the loop
    // repeats until none is left.
    while (t.contains(QStringLiteral("\r\n")))
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // A trailing CR would join the writer's own line end and be lost when read.
    while (t.endsWith(u'\r'))
        t.chop(1);
    // Fields read back trimmed get trimmed text; for untrimmed fields, one call in four gets two
    // leading blanks so that blanks at the edges are exercised.
    if (!allowEdgeBlanks)
        t = pno::trimmed(t);
    else if (rng.bounded(4) == 0)
        t.prepend(QStringLiteral("  "));
    return t;
}

// Optional text reads back trimmed and absent when blank, so only such values round-trip.
std::optional<QString> randomOptText(QRandomGenerator& rng) {
    // Blank text would read back as absent rather than as an empty value, so it becomes nullopt
    // here; beyond that, one call in three is absent on purpose.
    const QString t = randomText(rng, false);
    if (t.isEmpty() || rng.bounded(3) == 0)
        return std::nullopt;
    return t;
}

double randomDouble(QRandomGenerator& rng) {
    // Out of ten cases: one NaN, one infinity of either sign, one edge value, two random bit
    // patterns, and six ordinary amounts.
    switch (rng.bounded(10)) {
    case 0:
        return kNaN;
    case 1:
        return rng.bounded(2) ? kInf : -kInf;
    case 2: {
        const double extremes[] = {std::numeric_limits<double>::max(),
                                   std::numeric_limits<double>::lowest(),
                                   std::numeric_limits<double>::denorm_min(),
                                   std::numeric_limits<double>::min(),
                                   -0.0,
                                   0.0,
                                   1e21,
                                   1e-7,
                                   0.1 + 0.2};
        // The edge values include the largest and smallest finite doubles, the smallest subnormal,
        // the smallest normal, both zeros, 1e21, 1e-7 and 0.1 + 0.2.
        return extremes[rng.bounded(int(std::size(extremes)))];
    }
    case 3:
    case 4: {
        // Reinterpreting 64 random bits reaches subnormals, huge exponents and NaNs of either sign
        // that ordinary arithmetic rarely produces.
        quint64 bits = rng.generate64();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    default:
        // Yields an amount in [0, 100000] with at most two decimals; for example 0.1234567 becomes
        // 1234567, and then 12345.67.
        return std::round(rng.generateDouble() * 1e7) / 100.0;
    }
}

std::optional<double> randomOptDouble(QRandomGenerator& rng) {
    // One call in three gives an absent value; the rest come from randomDouble, NaN included.
    if (rng.bounded(3) == 0)
        return std::nullopt;
    return randomDouble(rng);
}

qint64 randomId(QRandomGenerator& rng) {
    // A quarter of ids are any 64-bit value, negatives included; a quarter are zero or negative
    // down to -999; half are 13-digit values from 1700000000000 upwards.
    switch (rng.bounded(4)) {
    case 0:
        return qint64(rng.generate64());
    case 1:
        return -qint64(rng.bounded(1000));
    default:
        return 1700000000000 + rng.bounded(100000000);
    }
}

// Builds between zero and five records of each kind, using the same field order as sampleData, so
// empty files are covered too.
StorageData randomData(QRandomGenerator& rng) {
    StorageData d;
    // rng.bounded(6) gives 0 to 5, so the loop may not run at all.
    for (int i = rng.bounded(6); i > 0; --i) {
        d.nwItems.append({randomId(rng), randomText(rng, true), randomText(rng, true),
                          randomText(rng, true), randomDouble(rng), randomText(rng, true),
                          rng.bounded(2) == 1, randomOptText(rng)});
    }
    for (int i = rng.bounded(6); i > 0; --i) {
        d.incItems.append({randomId(rng), randomText(rng, true), randomText(rng, true),
                           randomText(rng, true), randomDouble(rng), randomText(rng, true)});
    }
    for (int i = rng.bounded(6); i > 0; --i) {
        d.expItems.append({randomId(rng), randomText(rng, true), randomText(rng, true),
                           randomText(rng, true), randomDouble(rng), randomText(rng, true)});
    }
    for (int i = rng.bounded(6); i > 0; --i) {
        // The colour draws all 32 bits, so the upper half of the unsigned range is also written
        // and read.
        d.goals.append({randomId(rng), randomText(rng, true), randomDouble(rng), randomDouble(rng),
                        randomOptText(rng), randomOptText(rng), rng.generate()});
    }
    for (int i = rng.bounded(6); i > 0; --i) {
        d.efEntries.append({randomId(rng), randomText(rng, true), randomDouble(rng),
                            randomDouble(rng), randomOptText(rng)});
    }
    for (int i = rng.bounded(6); i > 0; --i) {
        d.accounts.append({randomId(rng), randomText(rng, true), randomOptDouble(rng),
                           randomOptText(rng), randomOptText(rng), randomOptText(rng),
                           randomOptDouble(rng), randomOptText(rng), randomOptText(rng)});
    }
    for (int i = rng.bounded(6); i > 0; --i) {
        // The account ids and the day of month are drawn as ids too, so the full 64-bit range
        // passes through those integer columns.
        d.transferRules.append({randomId(rng), randomId(rng), randomId(rng), randomDouble(rng),
                                randomId(rng), randomOptText(rng)});
    }
    for (int i = rng.bounded(6); i > 0; --i) {
        // A planned row needs a category; a repeated one would merge.
        const QString category = QString::number(i) + randomText(rng, true);
        d.plannedPct.set(category, randomDouble(rng));
    }
    // Any 64-bit value, to check that the settings integer survives a round trip at its extremes.
    d.efTargetMonths = randomId(rng);
    // The currency is read untrimmed (see the settings tests), so it may carry leading blanks.
    d.tweaks = AppTweaks{rng.generate(), randomText(rng, true)};
    return d;
}

// Formats each fallback as "line:column [cell] reason", for example "2:2 [abc] not an integer,
// read as 6", so a mismatch shows up as readable text.
QStringList fallbackReasons(const FileReport& r) {
    QStringList out;
    for (const Fallback& f : r.fallbacks)
        out.append(QStringLiteral("%1:%2 [%3] %4").arg(f.line).arg(f.column).arg(f.cell, f.reason));
    return out;
}

const QString kItemHeader = QStringLiteral("id,type,category,description,amount,monthYear");
const QString kNetWorthHeader =
    QStringLiteral("id,type,category,description,amount,monthYear,isEmergencyFund,goal");

// What the readers make of a file's text (findings included), as a load reported it before
// it read from the bytes.
StorageData readRowsOf(DataFile file, const QString& text, const QList<Goal>& goals,
                       FileReport* report) {
    // Follows the text path of a load: parse the text into rows, then let findRowProblems fill the
    // report's problems before the file's reader records its fallbacks.
    const csv::Rows rows = rowsOf(text);
    findRowProblems(file, rows, report);
    StorageData d;
    // Starting from the given goals makes the result match readFileBytes, whose target data set
    // already holds those goals, for every file but the goals file.
    d.goals = goals;
    switch (file) {
    case DataFile::settings: {
        const SettingsValues s = readSettings(rows, report);
        d.efTargetMonths = s.efTargetMonths;
        d.tweaks = AppTweaks{s.accentColor, s.currency};
        break;
    }
    case DataFile::goals:
        d.goals = readGoals(rows, report);
        break;
    case DataFile::networth:
        // Net worth takes the goals passed in, so goal-id cells resolve exactly as they do on the
        // byte path.
        d.nwItems = readNetWorth(rows, csv::firstLineCells(text), goals, report);
        break;
    case DataFile::income:
        d.incItems = readIncome(rows, report);
        break;
    case DataFile::expense:
        d.expItems = readExpenses(rows, report);
        break;
    case DataFile::ef:
        d.efEntries = readEfEntries(rows, report);
        break;
    case DataFile::planned:
        d.plannedPct = readPlanned(rows, report);
        break;
    case DataFile::accounts:
        d.accounts = readAccounts(rows, report);
        break;
    case DataFile::transfer_rules:
        d.transferRules = readTransferRules(rows, report);
        break;
    }
    return d;
}

// Uses the same format as fallbackReasons but takes any list, so it serves for both fallbacks and
// problems.
QStringList findingsOf(const QList<Fallback>& list) {
    QStringList out;
    for (const Fallback& f : list)
        out.append(QStringLiteral("%1:%2 [%3] %4").arg(f.line).arg(f.column).arg(f.cell, f.reason));
    return out;
}

// Rows enough for the byte reader to size its lists from the first of them, with a type
// column that turns from few texts to many half-way and ids that fall back now and then.
QString longItemText() {
    // Six thousand rows, enough for the byte reader to size its lists from the first rows.
    QString text = QStringLiteral("id,type,category,description,amount,monthYear\n");
    for (int i = 0; i < 6000; ++i) {
        // When i % 97 == 5, the id repeats an earlier one: i = 5 gives id 2, which row i = 1
        // already used.
        const int id = i % 97 == 5 ? i - 3 : i + 1;
        // The first half uses a single type text and the second half a new one on every row, so a
        // column that starts repetitive turns distinct.
        const QString type = i < 3000 ? QStringLiteral("Essential") : QStringLiteral("t%1").arg(i);
        // Descriptions are quoted because they contain a comma; the month is padded to two digits,
        // so i = 0 gives "2024-01".
        text += QStringLiteral("%1,%2,c%3,\"d, %4\",%5.5,2024-%6\n")
                    .arg(id)
                    .arg(type)
                    .arg(i % 7)
                    .arg(i % 500)
                    .arg(i)
                    .arg(i % 12 + 1, 2, 10, QLatin1Char('0'));
    }
    return text;
}

} // namespace

// A QtTest class: each private slot is one test, and each slot ending in _data supplies the rows
// for the slot of the same name without that suffix.
class TestDataFiles : public QObject {
    Q_OBJECT
private slots:
    // One row per data file, giving its base name and the exact header line its writer emits.
    void names_data() {
        QTest::addColumn<DataFile>("file");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("header");
        QTest::newRow("networth") << DataFile::networth << "networth" << kNetWorthHeader;
        QTest::newRow("income") << DataFile::income << "income" << kItemHeader;
        QTest::newRow("expense") << DataFile::expense << "expense" << kItemHeader;
        QTest::newRow("goals") << DataFile::goals << "goals"
                               << "id,name,target,current,deadline,description,colorValue";
        QTest::newRow("ef") << DataFile::ef << "ef"
                            << "id,monthYear,balance,contribution,note";
        QTest::newRow("settings") << DataFile::settings << "settings"
                                  << "key,value";
        QTest::newRow("planned") << DataFile::planned << "planned"
                                 << "category,pct";
        QTest::newRow("accounts")
            << DataFile::accounts << "accounts"
            << "id,name,balance,note,startDate,stopDate,interestRate,comments,nominee";
        QTest::newRow("transfer_rules") << DataFile::transfer_rules << "transfer_rules"
                                        << "id,fromAccountId,toAccountId,amount,dayOfMonth,note";
    }
    void names() {
        QFETCH(DataFile, file);
        QFETCH(QString, base);
        QFETCH(QString, header);
        // Checks the header row as joined with commas; the writers put it first in every file.
        QCOMPARE(baseName(file), base);
        QCOMPARE(headerRow(file).join(u','), header);
        // filePath joins the directory, the base name, the given suffix and ".csv"; here that
        // gives "/data/fin/networth_20240115_093045.csv".
        QCOMPARE(filePath("/data/fin", file, "_20240115_093045"),
                 "/data/fin/" + base + "_20240115_093045.csv");
    }

    // The reader is named as text and dispatched in columnReaders. From the rows below: _s keeps
    // cells untrimmed; _sn trims, and treats blank as absent; _d, _dn, _i and _in parse numbers
    // with different defaults; an empty expected fallback means nothing may be reported.
    void columnReaders_data() {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("fallback"); // empty: none reported

        // Index 1 is an empty cell and index 2 is blanks only; indexes past the end stand for
        // missing cells.
        const QStringList blank3 = {"1", "", "   "};
        QTest::newRow("_s missing") << "_s" << QStringList{"1"} << 3 << "[]"
                                    << "";
        QTest::newRow("_s empty") << "_s" << blank3 << 1 << "[]"
                                  << "";
        QTest::newRow("_s untrimmed") << "_s" << QStringList{"1", " x "} << 1 << "[ x ]"
                                      << "";
        // _s does no number parsing, so a leading zero stays.
        QTest::newRow("_s number-like text") << "_s" << QStringList{"1", "007"} << 1 << "[007]"
                                             << "";

        QTest::newRow("_sn missing") << "_sn" << QStringList{"1"} << 5 << "<absent>"
                                     << "";
        QTest::newRow("_sn empty") << "_sn" << blank3 << 1 << "<absent>"
                                   << "";
        QTest::newRow("_sn blank") << "_sn" << blank3 << 2 << "<absent>"
                                   << "";
        QTest::newRow("_sn trimmed") << "_sn" << QStringList{"1", " x y\t"} << 1 << "[x y]"
                                     << "";
        // Treats the characters built here at both edges as blanks, so the cell reads as just "x".
        QTest::newRow("_sn unicode blanks")
            << "_sn" << QStringList{"1", QString::fromUtf8("\uFEFFx\u00A0")} << 1 << "[x]"
            << "";

        QTest::newRow("_d missing") << "_d" << QStringList{"1"} << 4 << "0.0"
                                    << "";
        QTest::newRow("_d empty") << "_d" << blank3 << 1 << "0.0"
                                  << "";
        QTest::newRow("_d blank") << "_d" << blank3 << 2 << "0.0"
                                  << "";
        QTest::newRow("_d number") << "_d" << QStringList{"1", " 12.5 "} << 1 << "12.5"
                                   << "";
        // Expected values use csv::formatDouble's form, so 1000 is shown as "1000.0".
        QTest::newRow("_d exponent") << "_d" << QStringList{"1", "1E3"} << 1 << "1000.0"
                                     << "";
        QTest::newRow("_d NaN") << "_d" << QStringList{"1", "NaN"} << 1 << "NaN"
                                << "";
        QTest::newRow("_d -Infinity") << "_d" << QStringList{"1", "-Infinity"} << 1 << "-Infinity"
                                      << "";
        QTest::newRow("_d garbage") << "_d" << QStringList{"1", "abc"} << 1 << "0.0"
                                    << "not a number, read as 0";
        // A decimal comma is not accepted, so "1,5" falls back to 0 and is reported.
        QTest::newRow("_d decimal comma") << "_d" << QStringList{"1", "1,5"} << 1 << "0.0"
                                          << "not a number, read as 0";
        // Only the exact spellings "NaN" and "-Infinity" shown above are accepted; lower-case
        // "inf" is garbage.
        QTest::newRow("_d lower-case inf") << "_d" << QStringList{"1", "inf"} << 1 << "0.0"
                                           << "not a number, read as 0";

        QTest::newRow("_dn missing") << "_dn" << QStringList{"1"} << 2 << "<absent>"
                                     << "";
        QTest::newRow("_dn empty") << "_dn" << blank3 << 1 << "<absent>"
                                   << "";
        QTest::newRow("_dn blank") << "_dn" << blank3 << 2 << "<absent>"
                                   << "";
        QTest::newRow("_dn number") << "_dn" << QStringList{"1", "7"} << 1 << "7.0"
                                    << "";
        // For _dn, zero is a real value, unlike _in below, where zero means absent.
        QTest::newRow("_dn zero is present") << "_dn" << QStringList{"1", "0"} << 1 << "0.0"
                                             << "";
        QTest::newRow("_dn garbage") << "_dn" << QStringList{"1", "x"} << 1 << "<absent>"
                                     << "not a number, left empty";

        QTest::newRow("_i missing") << "_i" << QStringList{"1"} << 1 << "0"
                                    << "";
        QTest::newRow("_i empty") << "_i" << blank3 << 1 << "0"
                                  << "";
        QTest::newRow("_i blank") << "_i" << blank3 << 2 << "0"
                                  << "";
        QTest::newRow("_i thirteen digits")
            << "_i" << QStringList{"1718031234567"} << 0 << "1718031234567"
            << "";
        // 9007199254740993 is 2^53 + 1, which no double can hold, so the integer reader must not
        // go through a double for integer text.
        QTest::newRow("_i beyond double precision")
            << "_i" << QStringList{"9007199254740993"} << 0 << "9007199254740993"
            << "";
        QTest::newRow("_i max") << "_i" << QStringList{"9223372036854775807"} << 0
                                << "9223372036854775807"
                                << "";
        QTest::newRow("_i blanks") << "_i" << QStringList{" 42 "} << 0 << "42"
                                   << "";
        // Whole fractions and exponents are accepted silently; only a dropped nonzero fraction is
        // reported.
        QTest::newRow("_i whole fraction") << "_i" << QStringList{"12.0"} << 0 << "12"
                                           << "";
        QTest::newRow("_i exponent") << "_i" << QStringList{"1e3"} << 0 << "1000"
                                     << "";
        // Fractions are cut toward zero, so 12.7 reads as 12 and -12.7 reads as -12, each with a
        // report.
        QTest::newRow("_i fraction truncated") << "_i" << QStringList{"12.7"} << 0 << "12"
                                               << "fraction dropped, read as 12";
        QTest::newRow("_i negative fraction") << "_i" << QStringList{"-12.7"} << 0 << "-12"
                                              << "fraction dropped, read as -12";
        QTest::newRow("_i small fraction") << "_i" << QStringList{"0.5"} << 0 << "0"
                                           << "fraction dropped, read as 0";
        QTest::newRow("_i garbage") << "_i" << QStringList{"abc"} << 0 << "0"
                                    << "not a number, read as 0";
        QTest::newRow("_i NaN") << "_i" << QStringList{"NaN"} << 0 << "0"
                                << "not a finite number, read as 0";
        QTest::newRow("_i Infinity") << "_i" << QStringList{"Infinity"} << 0 << "0"
                                     << "not a finite number, read as 0";
        QTest::newRow("_i too large") << "_i" << QStringList{"1e30"} << 0 << "0"
                                      << "too large for an integer, read as 0";
        // 9223372036854775808 is 2^63, one more than the qint64 maximum in the row above.
        QTest::newRow("_i integer text beyond 64 bits")
            << "_i" << QStringList{"9223372036854775808"} << 0 << "0"
            << "too large for an integer, read as 0";

        QTest::newRow("_in missing") << "_in" << QStringList{"1"} << 7 << "<absent>"
                                     << "";
        QTest::newRow("_in empty") << "_in" << blank3 << 1 << "<absent>"
                                   << "";
        // _in treats zero as absent, with no report.
        QTest::newRow("_in zero") << "_in" << QStringList{"1", "0"} << 1 << "<absent>"
                                  << "";
        QTest::newRow("_in value") << "_in" << QStringList{"1", " 12 "} << 1 << "12"
                                   << "";
        QTest::newRow("_in negative") << "_in" << QStringList{"1", "-3"} << 1 << "-3"
                                      << "";
        // Unlike _i, _in refuses a whole fraction such as "12.0" and leaves the value empty.
        QTest::newRow("_in whole fraction") << "_in" << QStringList{"1", "12.0"} << 1 << "<absent>"
                                            << "not an integer, left empty";
        QTest::newRow("_in garbage") << "_in" << QStringList{"1", "x"} << 1 << "<absent>"
                                     << "not an integer, left empty";
    }
    // Runs each reader twice, first with a null report and then with a real one; both calls must
    // return the expected value, and only the second may record a fallback.
    void columnReaders() {
        QFETCH(QString, reader);
        QFETCH(QStringList, cells);
        QFETCH(int, index);
        QFETCH(QString, value);
        QFETCH(QString, fallback);

        const csv::Row row{7, cells};
        FileReport report;
        QString got;
        // Shows an optional value through the given formatter, or "<absent>" when it is empty, so
        // every reader's result compares as one string.
        auto showOpt = [](const auto& v, auto&& show) {
            return v ? show(*v) : QStringLiteral("<absent>");
        };
        auto bracket = [](const QString& s) { return u'[' + s + u']'; };
        auto dbl = [](double d) { return csv::formatDouble(d); };
        auto num = [](qint64 n) { return QString::number(n); };
        // The null pass checks that readers accept having no report and that the value does not
        // depend on it.
        for (FileReport* r : {static_cast<FileReport*>(nullptr), &report}) {
            if (reader == "_s")
                got = bracket(column::_s(row, index));
            else if (reader == "_sn")
                got = showOpt(column::_sn(row, index), bracket);
            else if (reader == "_d")
                got = dbl(column::_d(row, index, r));
            else if (reader == "_dn")
                got = showOpt(column::_dn(row, index, r), dbl);
            else if (reader == "_i")
                got = num(column::_i(row, index, r));
            else if (reader == "_in")
                got = showOpt(column::_in(row, index, r), num);
            else
                QFAIL("unknown reader");
            QCOMPARE(got, value);
        }

        if (fallback.isEmpty()) {
            QVERIFY2(report.fallbacks.isEmpty(), qPrintable(fallbackReasons(report).join(' ')));
        } else {
            QCOMPARE(report.fallbacks.size(), 1);
            const Fallback& f = report.fallbacks.first();
            QCOMPARE(f.line, 7);
            // Columns are reported 1-based, while the reader takes a 0-based index.
            QCOMPARE(f.column, index + 1);
            QCOMPARE(f.cell, cells.at(index));
            QCOMPARE(f.reason, fallback);
        }
    }

    // The first row is taken as the header even when it looks like data, so only id 2 comes back
    // and one row counts as read.
    void firstRowIsAlwaysDropped() {
        const csv::Rows rows = rowsOf("1,Essential,Food,lunch,5,2024-01\n"
                                      "2,Essential,Food,dinner,7,2024-01");
        FileReport report;
        const QList<ExpenseItem> items = readExpenses(rows, &report);
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().id, 2);
        QCOMPARE(report.rowsRead, 1);
        QCOMPARE(report.rowsSkipped, 0);
    }

    // The blank line and the row whose id cell is empty are skipped and counted, not reported as
    // fallbacks.
    void rowsWithoutIdAreSkippedAndCounted() {
        const csv::Rows rows = rowsOf(kItemHeader + "\n1,Essential,Food,a,5,2024-01\n"
                                                    "\n"
                                                    ",Essential,Food,no id,5,2024-01\n"
                                                    "2,Essential,Food,b,6,2024-01\n");
        FileReport report;
        const QList<ExpenseItem> items = readExpenses(rows, &report);
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0].description.text(), "a");
        QCOMPARE(items[1].description.text(), "b");
        QCOMPARE(report.rowsRead, 2);
        QCOMPARE(report.rowsSkipped, 2); // the blank line and the row without id
        // dataRows must agree with the reader on which rows hold data.
        QCOMPARE(dataRows(rows, nullptr).size(), 2);
    }

    // Empty text, a header alone (with or without a line end) and blank lines with mixed endings
    // must all produce no records.
    void headerOnlyOrEmptyReadsNothing_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("header only") << kItemHeader;
        QTest::newRow("header and LF") << kItemHeader + "\n";
        QTest::newRow("blank lines") << "\n\n\r\n";
    }
    void headerOnlyOrEmptyReadsNothing() {
        QFETCH(QString, text);
        FileReport report;
        // One report is shared by both readers, so rowsRead staying at 0 proves neither reader
        // counted anything.
        QVERIFY(readExpenses(rowsOf(text), &report).isEmpty());
        QVERIFY(readPlanned(rowsOf(text), &report).isEmpty());
        QCOMPARE(report.rowsRead, 0);
    }

    void shortRowsReadMissingCellsAsDefaults() {
        // The second data row is a bare id, so every other cell is missing.
        const csv::Rows rows = rowsOf(kNetWorthHeader + "\n5,Asset,Cash,wallet,12.5,2024-04\n6");
        FileReport report;
        // No header cells and no goals are passed, so the layout is decided from the row length
        // alone.
        const QList<NetWorthItem> items = readNetWorth(rows, {}, {}, &report);
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0].amount, 12.5);
        QCOMPARE(items[0].isEmergencyFund, false);
        QVERIFY(!items[0].goal.has_value());
        QCOMPARE(items[1].id, 6);
        QCOMPARE(items[1].type, QString());
        QCOMPARE(items[1].amount, 0.0);
        // Missing cells take their defaults silently, with no fallback.
        QVERIFY(report.fallbacks.isEmpty());
    }

    // The flag is true only for exactly "1"; anything else but "0" and empty is reported.
    void emergencyFundFlag_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<bool>("reported");
        QTest::newRow("1") << "1" << true << false;
        QTest::newRow("0") << "0" << false << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("blank") << "  " << false << false;
        QTest::newRow("true") << "true" << false << true;
        // No trimming is applied to the flag: " 1" is reported and read as false.
        QTest::newRow("1 with blank") << " 1" << false << true;
        QTest::newRow("1.0") << "1.0" << false << true;
    }
    void emergencyFundFlag() {
        QFETCH(QString, cell);
        QFETCH(bool, flag);
        QFETCH(bool, reported);
        FileReport report;
        const auto items =
            readNetWorth(rowsOf(kNetWorthHeader + "\n1,Asset,Cash,x,1,2024-01," + cell + ",Car"),
                         {}, {}, &report);
        QCOMPARE(items.size(), 1);
        QCOMPARE(items[0].isEmergencyFund, flag);
        QCOMPARE(items[0].goal, std::optional<QString>("Car"));
        QCOMPARE(report.fallbacks.size(), reported ? 1 : 0);
        if (reported) {
            QCOMPARE(report.fallbacks[0].column, 7);
            QCOMPARE(report.fallbacks[0].line, 2);
            QCOMPARE(report.fallbacks[0].reason, "expected 1 or 0, read as false");
        }
    }

    // From these rows: rows of up to eleven cells keep the flag in cell 7 and the goal in cell 8;
    // rows of twelve or more use the older layout, with the flag in cell 11 and the goal in cell
    // 12. A goal name is trimmed, and a blank one means no link.
    void netWorthLayouts_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QString>("goal"); // empty: no link
        QTest::newRow("current") << "1,Asset,Cash,x,5,2024-01,1,Car" << true << "Car";
        QTest::newRow("goal trimmed") << "1,Asset,Cash,x,5,2024-01,0, Car " << false << "Car";
        QTest::newRow("blank goal") << "1,Asset,Cash,x,5,2024-01,1,  " << true << "";
        QTest::newRow("six cells") << "1,Asset,Cash,x,5,2024-01" << false << "";
        QTest::newRow("eleven cells stay current")
            << "1,Asset,Cash,x,5,2024-01,1,Car,a,b,c" << true << "Car";
        QTest::newRow("twelve cells: older layout")
            << "1,Asset,Cash,x,5,2024-01,a,b,c,d,1,Car" << true << "Car";
        // Cells 7 and 8 look like a current row, but with twelve cells the flag comes from cell 11
        // ("0") and the goal from the empty cell 12.
        QTest::newRow("older layout ignores cells 6 to 9")
            << "1,Asset,Cash,x,5,2024-01,1,Car,c,d,0," << false << "";
        QTest::newRow("thirteen cells: older layout")
            << "1,Asset,Cash,x,5,2024-01,a,b,c,d,1,Bike,extra" << true << "Bike";
    }
    void netWorthLayouts() {
        QFETCH(QString, row);
        QFETCH(bool, flag);
        QFETCH(QString, goal);
        FileReport report;
        // Empty header cells and goals leave the goal column holding names.
        const auto items = readNetWorth(rowsOf(kNetWorthHeader + "\n" + row), {}, {}, &report);
        QCOMPARE(items.size(), 1);
        QCOMPARE(items[0].amount, 5.0);
        QCOMPARE(items[0].monthYear.text(), "2024-01");
        QCOMPARE(items[0].isEmergencyFund, flag);
        QCOMPARE(items[0].goal, goal.isEmpty() ? std::nullopt : std::optional<QString>(goal));
        QVERIFY(report.fallbacks.isEmpty());
    }

    // An eight-cell row has an extra cell after the name that is skipped; a colour is reduced
    // modulo 2^32.
    void goalLayouts_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<double>("target");
        QTest::addColumn<double>("current");
        QTest::addColumn<QString>("deadline");
        QTest::addColumn<QString>("description");
        QTest::addColumn<quint32>("colour");
        // The colour cell 4278426597 is the decimal form of the expected 0xFF039BE5.
        QTest::newRow("seven cells")
            << "5,House,500,100,2030-12,Down payment,4278426597" << 500.0 << 100.0 << "2030-12"
            << "Down payment" << 0xFF039BE5u;
        QTest::newRow("eight cells: extra after name")
            << "5,House,ignored,500,100,2030-12,Down payment,4278426597" << 500.0 << 100.0
            << "2030-12"
            << "Down payment" << 0xFF039BE5u;
        // A blank deadline and an empty description both read as absent.
        QTest::newRow("optional cells blank") << "5,House,500,100, ,,7" << 500.0 << 100.0 << ""
                                              << "" << 7u;
        QTest::newRow("colour missing") << "5,House,500" << 500.0 << 0.0 << ""
                                        << "" << 0u;
        // 4294967551 minus 2^32 (4294967296) leaves 255.
        QTest::newRow("colour keeps low 32 bits") << "5,House,1,2,,,4294967551" << 1.0 << 2.0 << ""
                                                  << "" << 255u;
        // -1 wraps to all 32 bits set.
        QTest::newRow("negative colour") << "5,House,1,2,,,-1" << 1.0 << 2.0 << ""
                                         << "" << 0xFFFFFFFFu;
    }
    void goalLayouts() {
        QFETCH(QString, row);
        QFETCH(double, target);
        QFETCH(double, current);
        QFETCH(QString, deadline);
        QFETCH(QString, description);
        QFETCH(quint32, colour);
        auto opt = [](const QString& s) {
            return s.isEmpty() ? std::nullopt : std::optional<QString>(s);
        };
        // The "h" line stands in as the header, because the first row is always dropped.
        const auto goals = readGoals(rowsOf("h\n" + row), nullptr);
        QCOMPARE(goals.size(), 1);
        QCOMPARE(goals[0].id, 5);
        QCOMPARE(goals[0].name, "House");
        QCOMPARE(goals[0].target, target);
        QCOMPARE(goals[0].current, current);
        QCOMPARE(goals[0].deadline, opt(deadline));
        QCOMPARE(goals[0].description, opt(description));
        QCOMPARE(goals[0].colorValue, colour);
    }

    // The header below names the last column goalId, so its cells are goal ids: 0 or empty means
    // no link, with no report; an unknown id or a non-integer is reported and leaves the link
    // empty.
    void goalIdLayout_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("goal"); // empty: no link
        QTest::addColumn<QString>("fallback");
        QTest::newRow("zero") << "0"
                              << ""
                              << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        QTest::newRow("existing id") << "7"
                                     << "House"
                                     << "";
        // The goal list holds id 5 twice, and the later entry, Bike, is the one used.
        QTest::newRow("duplicate id: last wins") << "5"
                                                 << "Bike"
                                                 << "";
        QTest::newRow("unknown id") << "9"
                                    << ""
                                    << "no goal with this id, link left empty";
        QTest::newRow("not an integer") << "5.0"
                                        << ""
                                        << "not an integer, left empty";
        QTest::newRow("a name is not an id") << "House"
                                             << ""
                                             << "not an integer, left empty";
    }
    void goalIdLayout() {
        QFETCH(QString, cell);
        QFETCH(QString, goal);
        QFETCH(QString, fallback);
        // Goals are given as id, name, target, current, deadline, description, colour.
        const QList<Goal> goals = {{5, "Car", 1, 0, {}, {}, 0},
                                   {7, "House", 1, 0, {}, {}, 0},
                                   {5, "Bike", 1, 0, {}, {}, 0}};
        // Blanks around "goalId" and CRLF line ends show that header cells are trimmed and that CR
        // belongs to the line end, not to the last cell.
        const QString text =
            "id,type,category,description,amount,monthYear,isEmergencyFund, goalId \r\n"
            "1,Asset,Cash,x,5,2024-01,1," +
            cell + "\r\n";
        FileReport report;
        const auto items = readNetWorth(rowsOf(text), csv::firstLineCells(text), goals, &report);
        QCOMPARE(items.size(), 1);
        QCOMPARE(items[0].isEmergencyFund, true);
        QCOMPARE(items[0].goal, goal.isEmpty() ? std::nullopt : std::optional<QString>(goal));
        QCOMPARE(report.fallbacks.size(), fallback.isEmpty() ? 0 : 1);
        if (!fallback.isEmpty()) {
            QCOMPARE(report.fallbacks[0].reason, fallback);
            // The goal cell is the eighth one.
            QCOMPARE(report.fallbacks[0].column, 8);
        }
    }

    // A goalId header with twelve-cell rows combines the older layout with id lookup: the flag
    // comes from cell 11 and the id from cell 12.
    void goalIdLayoutInOlderWideRows() {
        const QString text = "id,type,category,description,amount,monthYear,a,b,c,d,"
                             "isEmergencyFund,goalId\n"
                             "1,Asset,Cash,x,5,2024-01,,,,,1,7\n"
                             "2,Asset,Cash,y,6,2024-01,,,,,0,7";
        const QList<Goal> goals = {{7, "House", 1, 0, {}, {}, 0}};
        const auto items = readNetWorth(rowsOf(text), csv::firstLineCells(text), goals, nullptr);
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0].isEmergencyFund, true);
        QCOMPARE(items[0].goal, std::optional<QString>("House"));
        // Items linked by id share the goal's name.
        QVERIFY(items[0].goal.shared().sharesWith(items[1].goal.shared()));
    }

    // Only the column name "goalId" (in any case, as every header name) switches layouts;
    // otherwise the cell is a goal's name.
    void goalColumnHoldsNamesUnlessHeaderSaysGoalId() {
        const QList<Goal> goals = {{7, "House", 1, 0, {}, {}, 0}};
        const QString row = "\n1,Asset,Cash,x,5,2024-01,0,7";
        for (const QString& header : {kNetWorthHeader, kNetWorthHeader + "Id",
                                      QString("id,type,category,description,amount,monthYear,"
                                              "isEmergencyFund,goalid")}) {
            const QString text = header + row;
            const auto items =
                readNetWorth(rowsOf(text), csv::firstLineCells(text), goals, nullptr);
            QCOMPARE(items.size(), 1);
            // The expectation is derived from the header itself, ignoring case.
            const bool ids = header.endsWith("goalId", Qt::CaseInsensitive);
            QCOMPARE(items[0].goal, std::optional<QString>(ids ? "House" : "7"));
        }
    }

    // With no rows, the defaults are currency INR, accent 0xFF546E7A (written 4283723386 in the
    // fallback texts) and 6 months. Positions such as "2:2" point at the value cell of the first
    // settings row.
    void settings_data() {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<quint32>("accent");
        QTest::addColumn<qint64>("months");
        QTest::addColumn<QStringList>("fallbacks");
        const QStringList none;
        QTest::newRow("no rows") << ""
                                 << "INR" << 0xFF546E7Au << qint64(6) << none;
        QTest::newRow("all three") << "currency,USD\naccentColorValue,4293874512\nefTargetMonths,9"
                                   << "USD" << 0xFFEF5350u << qint64(9) << none;
        QTest::newRow("months not a number") << "efTargetMonths,abc"
                                             << "INR" << 0xFF546E7Au << qint64(6)
                                             << QStringList{"2:2 [abc] not an integer, read as 6"};
        // efTargetMonths refuses "12.0", unlike the _i column reader, and falls back to 6.
        QTest::newRow("months with fraction")
            << "efTargetMonths,12.0"
            << "INR" << 0xFF546E7Au << qint64(6)
            << QStringList{"2:2 [12.0] not an integer, read as 6"};
        QTest::newRow("accent not a number")
            << "accentColorValue,blue"
            << "INR" << 0xFF546E7Au << qint64(6)
            << QStringList{"2:2 [blue] not an integer, read as 4283723386"};
        QTest::newRow("empty values are defaults without report")
            << "accentColorValue,\nefTargetMonths, "
            << "INR" << 0xFF546E7Au << qint64(6) << none;
        QTest::newRow("integers with blanks") << "efTargetMonths, 12 \naccentColorValue,\t255"
                                              << "INR" << 255u << qint64(12) << none;
        QTest::newRow("accent keeps low 32 bits") << "accentColorValue,4294967551"
                                                  << "INR" << 255u << qint64(6) << none;
        QTest::newRow("negative accent") << "accentColorValue,-1"
                                         << "INR" << 0xFFFFFFFFu << qint64(6) << none;
        // A present currency key with an empty or missing value gives empty text, not INR.
        QTest::newRow("present empty currency") << "currency,"
                                                << "" << 0xFF546E7Au << qint64(6) << none;
        QTest::newRow("currency without value cell") << "currency"
                                                     << "" << 0xFF546E7Au << qint64(6) << none;
        // The currency is not trimmed.
        QTest::newRow("currency untrimmed") << "currency, EUR "
                                            << " EUR " << 0xFF546E7Au << qint64(6) << none;
        QTest::newRow("later row wins") << "currency,USD\nefTargetMonths,3\ncurrency,GBP\n"
                                           "efTargetMonths,4"
                                        << "GBP" << 0xFF546E7Au << qint64(4) << none;
        // The later row decides even when it is bad: "x" resets the months to the default,
        // overriding the earlier 3.
        QTest::newRow("later bad row wins over good one")
            << "efTargetMonths,3\nefTargetMonths,x"
            << "INR" << 0xFF546E7Au << qint64(6)
            << QStringList{"3:2 [x] not an integer, read as 6"};
        // Keys must match exactly: " currency" with a blank and "Currency" with a capital are both
        // ignored.
        QTest::newRow("other keys ignored") << "theme,dark\n currency,USD\nCurrency,EUR"
                                            << "INR" << 0xFF546E7Au << qint64(6) << none;
        QTest::newRow("quoted value with comma") << "currency,\"US,D\""
                                                 << "US,D" << 0xFF546E7Au << qint64(6) << none;
    }
    void settings() {
        QFETCH(QString, rows);
        QFETCH(QString, currency);
        QFETCH(quint32, accent);
        QFETCH(qint64, months);
        QFETCH(QStringList, fallbacks);
        FileReport report;
        const SettingsValues s = readSettings(rowsOf("key,value\n" + rows), &report);
        QCOMPARE(s.currency, currency);
        QCOMPARE(s.accentColor, accent);
        QCOMPARE(s.efTargetMonths, months);
        QCOMPARE(fallbackReasons(report), fallbacks);
    }

    void planned() {
        // A row without a pct reads as 0 with no report, a row with an empty category is skipped,
        // and "lots" is reported.
        const QString text = "category,pct\n"
                             "Stocks,60\n"
                             "Gold,10\n"
                             "Cash\n"
                             "Stocks,55.5\n"
                             ",99\n"
                             "Bonds,lots\n"
                             " Stocks ,1";
        FileReport report;
        const PlannedPct p = readPlanned(rowsOf(text), &report);
        PlannedPct want;
        // Keys appear in the order they were first met: Stocks comes first but takes its later
        // value, 55.5.
        want.set("Stocks", 55.5); // replaced value, first place
        want.set("Gold", 10);
        want.set("Cash", 0);
        want.set("Bonds", 0);
        // Categories are not trimmed, so " Stocks " is a separate key.
        want.set(" Stocks ", 1); // keys are taken as written
        QCOMPARE(p, want);
        // Seven data rows minus the one skipped give six read.
        QCOMPARE(report.rowsRead, 6);
        QCOMPARE(report.rowsSkipped, 1);
        QCOMPARE(fallbackReasons(report), QStringList{"7:2 [lots] not a number, read as 0"});
    }

    void accountsAndRulesReadOptionalCells() {
        FileReport report;
        // The optional cells are read in turn: the balance is trimmed, a blank note and an empty
        // stop date are absent, and "x" as the interest rate is absent and reported at column 7.
        const auto accounts =
            readAccounts(rowsOf("h\n40,Main, 2500.5 ,  ,2020-01-01,,x,c\n41"), &report);
        QCOMPARE(accounts.size(), 2);
        QCOMPARE(accounts[0].balance, std::optional<double>(2500.5));
        QVERIFY(!accounts[0].note);
        QCOMPARE(accounts[0].startDate, std::optional<QString>("2020-01-01"));
        QVERIFY(!accounts[0].stopDate);
        QVERIFY(!accounts[0].interestRate);
        QCOMPARE(accounts[0].comments, std::optional<QString>("c"));
        QVERIFY(!accounts[0].nominee);
        // A bare-id row leaves every optional field absent without reports.
        QCOMPARE(accounts[1].id, 41);
        QVERIFY(!accounts[1].balance);
        QCOMPARE(fallbackReasons(report), QStringList{"2:7 [x] not a number, left empty"});

        FileReport rulesReport;
        // The first rule has day 15.5, which is cut to 15 and reported at column 5; its note is
        // trimmed. The second row's from-id "x" reads as 0.
        const auto rules =
            readTransferRules(rowsOf("h\n50,40,41,1000,15.5, note \n51,x"), &rulesReport);
        QCOMPARE(rules.size(), 2);
        QCOMPARE(rules[0].dayOfMonth, 15);
        QCOMPARE(rules[0].note, std::optional<QString>("note"));
        QCOMPARE(rules[1].fromAccountId, 0);
        QCOMPARE(fallbackReasons(rulesReport),
                 (QStringList{"2:5 [15.5] fraction dropped, read as 15",
                              "3:2 [x] not a number, read as 0"}));
    }

    // A quoted cell spanning lines moves the reported line of later rows.
    void fallbackLinesFollowMultiLineCells() {
        FileReport report;
        const auto ef =
            readEfEntries(rowsOf("h\n1,2024-01,\"1\n2\",5,\"a\nb\"\n2,2024-02,x,1"), &report);
        QCOMPARE(ef.size(), 2);
        QCOMPARE(ef[0].note, std::optional<QString>("a\nb"));
        QCOMPARE(fallbackReasons(report), (QStringList{"2:3 [1\n2] not a number, read as 0",
                                                       "5:3 [x] not a number, read as 0"}));
    }

    void fileTextMatchesFixtures_data() {
        QTest::addColumn<DataFile>("file");
        for (DataFile f : kAllFiles)
            QTest::newRow(qPrintable(baseName(f))) << f;
    }
    // The writer's bytes for the sample must equal the fixture byte for byte; the non-empty check
    // keeps a failed read from turning into a meaningless comparison.
    void fileTextMatchesFixtures() {
        QFETCH(DataFile, file);
        const QByteArray want = test::readAll(fixturePath("written/" + baseName(file) + ".csv"));
        QVERIFY(!want.isEmpty());
        QCOMPARE(fileBytes(file, sampleData()), want);
    }

    void writtenFixturesReadBackToTheSameData() {
        const StorageData got = readBack([](DataFile f) {
            // Goes through csv::decode as a load would, before parsing.
            return csv::decode(test::readAll(fixturePath("written/" + baseName(f) + ".csv"))).text;
        });
        // Compared bit for bit: the sample's -0 must not come back as 0.
        QCOMPARE(test::exactLines(got), test::exactLines(sampleData()));
    }

    void emptyDataSetText_data() {
        QTest::addColumn<DataFile>("file");
        QTest::addColumn<QString>("text");
        for (DataFile f : kAllFiles) {
            // An empty data set writes only each header, with no final line end; settings always
            // writes its three keys with their defaults.
            const QString text = f == DataFile::settings
                                     ? "key,value\ncurrency,INR\naccentColorValue,4283723386\n"
                                       "efTargetMonths,6"
                                     : headerRow(f).join(u',');
            QTest::newRow(qPrintable(baseName(f))) << f << text;
        }
    }
    void emptyDataSetText() {
        QFETCH(DataFile, file);
        QFETCH(QString, text);
        QCOMPARE(fileText(file, StorageData{}), text);
    }

    // A fixture saved as a spreadsheet would save it must read to the same records as the writer's
    // own file, with no fallbacks.
    void spreadsheetFileReadsLikeTheWritersFile() {
        const QByteArray bytes = test::readAll(fixturePath("spreadsheet/networth.csv"));
        // Guard against the fixture losing what it is there to show.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF\"id\""));
        QVERIFY(bytes.contains("\"\r\n\""));
        const QString text = csv::decode(bytes).text;
        FileReport report;
        const auto got = readNetWorth(rowsOf(text), csv::firstLineCells(text), {}, &report);
        QCOMPARE(got, sampleData().nwItems);
        QVERIFY(report.fallbacks.isEmpty());
        StorageData read;
        read.nwItems = got;
        // Writing what was read must give the writer's text for the sample, so the spreadsheet's
        // quoting and line ends are not kept.
        QCOMPARE(fileText(DataFile::networth, read), fileText(DataFile::networth, sampleData()));
    }

    // csv::decode must detect the Windows-1252 fixture; after a save, the file is UTF-8 and reads
    // back to the same records.
    void windows1252FileSurvivesASave() {
        const csv::DecodedText d =
            csv::decode(test::readAll(fixturePath("windows1252/expense.csv")));
        QVERIFY(d.windows1252);
        const auto items = readExpenses(rowsOf(d.text), nullptr);
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0].category, QString::fromUtf8("Café"));
        QCOMPARE(items[0].description, QString::fromUtf8("€ 5 “coffee”"));
        QCOMPARE(items[0].amount, 5.0);
        QCOMPARE(items[1].category, QString::fromUtf8("Naïve"));
        // These are the characters the fixture's last description decodes to.
        QCOMPARE(items[1].description, QStringView(u"\u0081\u008D\u008F\u0090\u009D").toString());

        StorageData data;
        data.expItems = items;
        const QByteArray saved = fileBytes(DataFile::expense, data);
        // The saved bytes hold the UTF-8 forms of the texts read above.
        QVERIFY(saved.contains("Caf\xC3\xA9"));
        QVERIFY(saved.contains("\xE2\x82\xAC 5 \xE2\x80\x9C"));
        const csv::DecodedText again = csv::decode(saved);
        QVERIFY(!again.windows1252);
        QCOMPARE(readExpenses(rowsOf(again.text), nullptr), items);
    }

    // A save streams each file in pieces; joined they must be the very bytes of the file,
    // and a sink that refuses one (a full disk) gets nothing more.
    void streamedPiecesAreTheFileBytes() {
        StorageData data = sampleData();
        for (int i = 0; i < 40000; ++i)
            data.expItems.append(ExpenseItem{1000 + i, "Essential", QStringLiteral("Café"),
                                             QStringLiteral("Item, \"%1\"").arg(i), 10.25 + i,
                                             "2024-03"});
        for (DataFile f : kAllFiles) {
            QByteArray joined;
            int pieces = 0;
            // The sink returns true to ask for more pieces; writeFileBytes returns true once every
            // piece has been accepted.
            QVERIFY(writeFileBytes(f, data, [&](QByteArrayView piece) {
                joined.append(piece);
                ++pieces;
                return true;
            }));
            QCOMPARE(joined, fileBytes(f, data));
            if (f == DataFile::expense)
                QVERIFY2(pieces > 1, "the large file must come in several pieces");
        }

        // This sink refuses the second piece; writeFileBytes must then return false and must not
        // offer a third, so offered ends at exactly 2.
        int offered = 0;
        QVERIFY(!writeFileBytes(DataFile::expense, data, [&offered](QByteArrayView) {
            ++offered;
            return offered < 2;
        }));
        QCOMPARE(offered, 2);
    }

    void readersWithoutReportGiveTheSameRecords() {
        // The id "1.5" loses its fraction and the amount "x" is not a number, giving two
        // fallbacks; the blank line is skipped.
        const csv::Rows rows = rowsOf(kItemHeader + "\n1.5,a,b,c,x,2024-01\n\n2,a,b,c,3,2024-02");
        FileReport report;
        // The records must not depend on whether a report is passed.
        QCOMPARE(readExpenses(rows, nullptr), readExpenses(rows, &report));
        QCOMPARE(report.fallbacks.size(), 2);
    }

    // Random records with every awkward character and number go through write, UTF-8
    // bytes, decode, parse and read unchanged.
    void randomRecordsRoundTrip() {
        // A fixed seed makes every iteration repeatable.
        QRandomGenerator rng(20240115);
        for (int iteration = 0; iteration < 300; ++iteration) {
            const StorageData data = randomData(rng);
            QMap<DataFile, QByteArray> bytes;
            for (DataFile f : kAllFiles)
                bytes.insert(f, fileBytes(f, data));
            const StorageData got = readBack([&bytes](DataFile f) {
                const csv::DecodedText d = csv::decode(bytes.value(f));
                return d.text;
            });
            // Bit for bit: NaN must come back as NaN and -0 as -0.
            const QStringList gotLines = test::exactLines(got);
            const QStringList wantLines = test::exactLines(data);
            if (gotLines != wantLines)
                qInfo("iteration %d", iteration);
            QCOMPARE(gotLines, wantLines);
            // Writing what was read gives the same bytes again.
            for (DataFile f : kAllFiles)
                QCOMPARE(fileBytes(f, got), bytes.value(f));
        }
    }

    // A load reads each file straight from its bytes; that must give the records and findings
    // the readers give for the parsed rows of the same text.
    void bytesReadAsTheirRows_data() {
        QTest::addColumn<DataFile>("file");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray item = kItemHeader.toUtf8() + '\n';
        // Covers quoted ids, doubled quotes, a CRLF inside a quoted cell and text after a closing
        // quote; both paths must split these the same way.
        QTest::newRow("quoted cells, escapes and CRLF")
            << DataFile::expense
            << item + "\"1\",\"a\",\"b, c\",\"say \"\"hi\"\"\r\nbye\",\"2\",\"2024-01\"\r\n"
                      "2,a,\"b\"x,\"q\"\"\",3,2024-01\r\n";
        QTest::newRow("marks and no-break spaces in cells")
            << DataFile::expense
            << item + "\xEF\xBB\xBF"
                      "1,\xEF\xBB\xBF"
                      "A,c,\xEF\xBB\xBF"
                      "d,\xC2\xA0"
                      "5,2024-01\n"
                      "2,A,c,d,\xEF\xBB\xBF,2024-01\n";
        // Duplicate ids out of order, signs, a leading zero, blanks, no-break spaces, an
        // overflowing id and garbage ids; any caching of ids by their text must still give each
        // form's own result and report.
        QTest::newRow("ids repeated out of order and in other forms")
            << DataFile::income
            << item + "9,a,b,c,1,x\n5,a,b,c,1,x\n9,a,b,c,1,x\n 5 ,a,b,c,1,x\n+5,a\n05,a\n"
                      "-0,a\n0,a\n+5,a\n\xC2\xA0"
                      "5\xC2\xA0,a\n99999999999999999999,a\n"
                      "99999999999999999999,a\nabc,a\n abc,a\n";
        // A fractional id, an id too large for an integer, an overflowing amount, a blank row, a
        // keyless row and a NaN id.
        QTest::newRow("bad numbers, short rows, blank and keyless rows")
            << DataFile::expense
            << item + "1.5,a,b,c,abc,x\n1e30,a,b,c,1e999\n\n,skip,me\n 2 ,a\nNaN,a,b,c,NaN,x\n";
        // Goal ids 5 (known), 7 (unknown) and 0, a bad flag "yes" and a non-integer id "q", all
        // checked against the goal list set up in the test slot.
        QTest::newRow("networth goal ids")
            << DataFile::networth
            << QByteArray("id,type,category,description,amount,monthYear,isEmergencyFund,goalId\n"
                          "1,a,b,c,2,x,1,5\n2,a,b,c,2,x,yes,7\n3,a,b,c,2,x,0,0\n4,a,b,c,2,x,,q\n");
        // Goal names with blanks and a no-break space, plus a twelve-cell row that switches to the
        // older layout partway through the file.
        QTest::newRow("networth goal names, wide rows")
            << DataFile::networth
            << QByteArray("id,type,category,description,amount,monthYear,isEmergencyFund,goal\n"
                          "1,a,b,c,2,x,1, House \n2,a,b,c,2,x,0,\xC2\xA0\n"
                          "3,a,b,c,2,x,q,w,e,r,1,Car\n4,a,b,c,2,x,1,House\n");
        // An eight-column goals file, so the extra cell after the name is skipped; it includes a
        // bad current value and a colour of -1.
        QTest::newRow("goals, old layout")
            << DataFile::goals
            << QByteArray("id,name,x,target,current,deadline,description,colorValue\n"
                          "5,House,y,100,1, 2030-12 ,,4278426597\n6,Car,,1.5,x,,,-1\n");
        QTest::newRow("settings, later rows win")
            << DataFile::settings
            << QByteArray("key,value\ncurrency,EUR\naccentColorValue,x\nefTargetMonths, 9 \n"
                          "currency,USD\n");
        QTest::newRow("accounts") << DataFile::accounts
                                  << QByteArray("id,name,balance,note\n1,Main,,  \n2,B,x,n\n");
        // Rows longer than the header are read as their cells, not cut to the header's width.
        QTest::newRow("transfer rules")
            << DataFile::transfer_rules << QByteArray("id,fromAccountId\n1,2.5,3,4,31,n\n");
        QTest::newRow("planned") << DataFile::planned << QByteArray("category,pct\nA,1\nA,2\n,3\n");
        QTest::newRow("ef") << DataFile::ef << QByteArray("id,monthYear\n1,2024-01,5,6, note \n");
        // The long file exercises list sizing from the first rows and the type column that turns
        // from repetitive to distinct.
        QTest::newRow("long file") << DataFile::expense << longItemText().toUtf8();
    }
    // The expected result comes from the text path in readRowsOf; the actual result comes from
    // readFileBytes on the same content after makeUtf8. The callback accepts every header.
    void bytesReadAsTheirRows() {
        QFETCH(DataFile, file);
        QFETCH(QByteArray, bytes);
        // Goal 5 is known and goal 7 is not, which the networth goal-id case relies on.
        const QList<Goal> goals = {{5, "House", 1, 0, std::nullopt, std::nullopt, 0}};
        FileReport rowReport;
        const StorageData want = readRowsOf(file, csv::decode(bytes).text, goals, &rowReport);

        QByteArray utf8 = bytes;
        // The byte reader takes UTF-8, so the copy is converted in place first.
        csv::makeUtf8(utf8);
        StorageData got;
        got.goals = goals;
        SettingsValues settings;
        FileReport byteReport;
        // Settings come back through their own out-parameter and are merged into got the way
        // readBack does.
        const FileBytesRead read = readFileBytes(
            file, utf8, [](const QStringList&) { return true; }, got, settings, &byteReport);
        QVERIFY(read.read);
        got.efTargetMonths = settings.efTargetMonths;
        got.tweaks = AppTweaks{settings.accentColor, settings.currency};

        // Compared bit for bit, with both read counts and both findings lists in the same format.
        QCOMPARE(test::exactLines(got), test::exactLines(want));
        QCOMPARE(byteReport.rowsRead, rowReport.rowsRead);
        QCOMPARE(byteReport.rowsSkipped, rowReport.rowsSkipped);
        QCOMPARE(findingsOf(byteReport.fallbacks), findingsOf(rowReport.fallbacks));
        QCOMPARE(findingsOf(byteReport.problems), findingsOf(rowReport.problems));
    }

    // A goal link read from the bytes is written back as it was, and items naming the same
    // goal share one copy of its name.
    void goalLinkRoundTrips_data() {
        QTest::addColumn<QByteArray>("cell");
        QTest::addColumn<std::optional<QString>>("goal");
        QTest::newRow("absent") << QByteArray() << std::optional<QString>();
        QTest::newRow("a name") << QByteArray("House") << std::optional<QString>("House");
        QTest::newRow("commas and quotes")
            << QByteArray("\"Car, \"\"red\"\", new\"")
            << std::optional<QString>(QStringLiteral("Car, \"red\", new"));
        QTest::newRow("line end inside")
            << QByteArray("\"two\nlines\"") << std::optional<QString>(QStringLiteral("two\nlines"));
        QTest::newRow("unicode") << QByteArray("Caf\xC3\xA9 \xF0\x9F\x8F\xA0 \xE5\xAE\xB6")
                                 << std::optional<QString>(QString::fromUtf8("Café 🏠 家"));
    }
    void goalLinkRoundTrips() {
        QFETCH(QByteArray, cell);
        QFETCH(std::optional<QString>, goal);
        // Rows 1 and 3 carry the same cell and row 2 a different goal; the last row has no line
        // end, just as the writer emits.
        const QByteArray bytes =
            kNetWorthHeader.toUtf8() + "\n1,Asset,Cash,x,5.0,2024-01,1," + cell +
            "\n2,Asset,Bank,y,6.0,2024-01,0,Other\n3,Asset,Cash,z,7.0,2024-02,0," + cell;
        QByteArray utf8 = bytes;
        csv::makeUtf8(utf8);
        StorageData data;
        SettingsValues settings;
        FileReport report;
        QVERIFY(readFileBytes(
                    DataFile::networth, utf8, [](const QStringList&) { return true; }, data,
                    settings, &report)
                    .read);
        QVERIFY(report.fallbacks.isEmpty());
        QCOMPARE(data.nwItems.size(), 3);
        QCOMPARE(data.nwItems[0].goal, goal);
        QCOMPARE(data.nwItems[2].goal, goal);
        QCOMPARE(data.nwItems[1].goal, std::optional<QString>("Other"));
        // Only a present goal can share its name; with no link there is nothing to share, so the
        // check expects false.
        QCOMPARE(data.nwItems[0].goal.shared().sharesWith(data.nwItems[2].goal.shared()),
                 goal.has_value());
        // The bytes written back must equal the input, so the writer's quoting and number forms
        // have to match what the input used.
        QCOMPARE(fileBytes(DataFile::networth, data), bytes);
    }

    // An empty link is a link to nothing, another record than one without a link, but both are
    // written as an empty cell, which reads back as no link.
    void emptyLinkIsWrittenAsNoLink() {
        // The goal here is present but empty, which equality treats as different from an absent
        // goal.
        NetWorthItem linked{1, "Asset", "Cash", "x", 5, "2024-01", false, QStringLiteral("")};
        NetWorthItem unlinked = linked;
        unlinked.goal = std::nullopt;
        QVERIFY(linked.goal.has_value());
        QVERIFY(linked != unlinked);
        StorageData withEmpty;
        withEmpty.nwItems = {linked};
        StorageData without;
        without.nwItems = {unlinked};
        const QByteArray bytes = fileBytes(DataFile::networth, withEmpty);
        QCOMPARE(bytes, fileBytes(DataFile::networth, without));
        // The row ends with the flag 0 and an empty goal cell, with no line end after it.
        QVERIFY(bytes.endsWith(",0,"));
        const QString text = QString::fromUtf8(bytes);
        QCOMPARE(readNetWorth(rowsOf(text), csv::firstLineCells(text), {}, nullptr),
                 without.nwItems);
    }

    // A column shares the texts it meets again even when it starts with many distinct ones;
    // only a full table of texts seldom met again is given up, and a given-up column still
    // reads every text right.
    void repeatedTextsAfterManyDistinctOnesAreShared_data() {
        QTest::addColumn<int>("distinct"); // leading rows, each description its own
        QTest::addColumn<int>("times");    // how often each of those rows comes
        QTest::addColumn<bool>("shared");  // whether the repeats further down share
        QTest::newRow("hundreds distinct, then repeats") << 600 << 1 << true;
        QTest::newRow("table fills with texts met twice") << 65536 << 2 << true;
        QTest::newRow("table fills with texts met once") << 70000 << 1 << false;
    }
    void repeatedTextsAfterManyDistinctOnesAreShared() {
        QFETCH(int, distinct);
        QFETCH(int, times);
        QFETCH(bool, shared);
        QByteArray bytes = kItemHeader.toUtf8() + '\n';
        int id = 0;
        // Each leading text appears times rows in a row, with ids counting up from 1.
        for (int i = 0; i < distinct; ++i) {
            for (int t = 0; t < times; ++t)
                bytes += QByteArray::number(++id) + ",Essential,Rent,d" + QByteArray::number(i) +
                         ",1,2024-01\n";
        }
        // Repeats of an early text and of one never met, each twice apart.
        const QList<QByteArray> later = {"d5", "new one", "d5", "new one", "d7", "d5"};
        for (const QByteArray& d : later)
            bytes += QByteArray::number(++id) + ",Essential,Rent," + d + ",1,2024-01\n";

        csv::makeUtf8(bytes);
        StorageData data;
        SettingsValues settings;
        const FileBytesRead read = readFileBytes(
            DataFile::expense, bytes, [](const QStringList&) { return true; }, data, settings,
            nullptr);
        QVERIFY(read.read);
        const qsizetype first = qsizetype(distinct) * times;
        QCOMPARE(data.expItems.size(), first + later.size());
        // Samples every 997th leading row; with times 2, row 997 must read "d498".
        for (qsizetype i = 0; i < first; i += 997)
            QCOMPARE(data.expItems[i].description.text(), QStringLiteral("d%1").arg(i / times));
        for (qsizetype k = 0; k < later.size(); ++k)
            QCOMPARE(data.expItems[first + k].description.text(), QString::fromUtf8(later[k]));

        // The rows after the leading ones hold d5 at offsets 0, 2 and 5, "new one" at 1 and 3, and
        // d7 at 4.
        const SharedText& d5 = data.expItems[first].description;
        QCOMPARE(d5.sharesWith(data.expItems[first + 2].description), shared);
        QCOMPARE(d5.sharesWith(data.expItems[first + 5].description), shared);
        // In the full-table case, d5, met early, still shares, while "new one", first met after
        // the table filled, does not.
        QCOMPARE(
            data.expItems[first + 1].description.sharesWith(data.expItems[first + 3].description),
            shared && distinct < 65536);
        // Different texts never share.
        QVERIFY(!d5.sharesWith(data.expItems[first + 4].description));
        // Columns that repeat from the start share all along.
        QVERIFY(data.expItems[0].category.sharesWith(data.expItems.last().category));
    }

    // A file that cannot be read leaves the records and the report as they were.
    void bytesNotReadLeaveEverything_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("acceptHeader");
        QTest::addColumn<qsizetype>("openQuote");
        const QByteArray item = kItemHeader.toUtf8() + '\n';
        QTest::newRow("unclosed quote")
            << item + "1,a,b,c,2,x\n2,a,\"b\n3,a" << true << qsizetype(3);
        QTest::newRow("refused header") << item + "1,a,b,c,2,x\n" << false << qsizetype(0);
        QTest::newRow("refused header, then a quote")
            << item + "1,a,b,\"c" << false << qsizetype(2);
    }
    // The data set and the report start with marker values (a "kept" item and rowsRead 42), so any
    // change made by a failed read shows.
    void bytesNotReadLeaveEverything() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, acceptHeader);
        QFETCH(qsizetype, openQuote);
        StorageData data;
        data.expItems = {{7, "kept", "c", "d", 1, "x"}};
        SettingsValues settings;
        FileReport report;
        report.rowsRead = 42;
        const FileBytesRead read = readFileBytes(
            DataFile::expense, bytes, [acceptHeader](const QStringList&) { return acceptHeader; },
            data, settings, &report);
        QVERIFY(!read.read);
        QCOMPARE(read.unclosedQuoteLine, openQuote);
        // The header is handed back even when the read fails or the header is refused.
        QCOMPARE(read.header, std::optional<QStringList>(kItemHeader.split(u',')));
        QCOMPARE(data.expItems.size(), 1);
        QCOMPARE(data.expItems.first().type, QStringLiteral("kept"));
        QCOMPARE(report.rowsRead, 42);
        QVERIFY(report.fallbacks.isEmpty() && report.problems.isEmpty());
    }
};

PNO_TEST_MAIN(TestDataFiles)
#include "tst_data_files.moc"
