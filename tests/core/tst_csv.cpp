/*
 * Tests the CSV layer that the data files pass through: number formatting and parsing, byte
 * decoding, splitting text into rows, and writing cells. Most cases are data-driven: a slot named
 * X_data fills a table of named rows, and slot X fetches one row at a time and compares the
 * library's answer with it. Round-trip cases feed seeded random bit patterns or random grids
 * through a writer and back through the matching reader, so any drift between the two sides fails.
 * The byte-level readers (string_view overloads, makeUtf8) are checked against the text-level ones
 * on the same inputs, so loading from raw bytes and loading from decoded text must accept the same
 * things.
 */
#include "storage/csv.h"
#include "storage/file_bytes.h"
#include "test_support.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>

using namespace pno;

namespace {

// These serve as expected values in the tables. NaN never compares equal to itself, so every
// expectation involving it goes through sameDouble rather than ==.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Flattens parsed rows to their cell lists, so a whole parse result can be checked in one QCOMPARE
// against a literal grid.
QList<QStringList> cellsOf(const csv::Rows& rows) {
    QList<QStringList> out;
    for (const csv::Row& r : rows)
        out.append(r.cells);
    return out;
}

// Collects the source line each row starts on. A quoted line feed pushes later rows down, so a
// row's line can exceed its index plus one.
QList<qint64> linesOf(const csv::Rows& rows) {
    QList<qint64> out;
    for (const csv::Row& r : rows)
        out.append(r.line);
    return out;
}

// Equality strict enough for round trips. Any two NaNs count as equal, and zeros must agree in
// sign as well. For example, sameDouble(-0.0, 0.0) is false because signbit differs, while -0.0 ==
// 0.0 alone is true.
bool sameDouble(double a, double b) {
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

} // namespace

// QTest runs each private slot as one test case. A slot with a _data twin runs once per table row,
// and it reads that row with QFETCH.
class TestCsv : public QObject {
    Q_OBJECT
private slots:
    // The expected texts pin the format. Whole numbers keep a trailing ".0". Plain notation runs
    // from 1e-6 up to just below 1e21, and an exponent appears outside that range. The specials
    // are spelled NaN, Infinity and -Infinity. The 0.1 + 0.2 and one-third rows show that all the
    // digits needed to tell the double apart are written.
    void formatDouble_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole number") << 1500.0 << "1500.0";
        QTest::newRow("zero") << 0.0 << "0.0";
        QTest::newRow("negative zero") << -0.0 << "-0.0";
        QTest::newRow("half") << 0.5 << "0.5";
        QTest::newRow("two places") << 2.75 << "2.75";
        QTest::newRow("0.1 + 0.2") << (0.1 + 0.2) << "0.30000000000000004";
        QTest::newRow("negative fraction") << -12.25 << "-12.25";
        QTest::newRow("1e21 switches to exponent") << 1e21 << "1e+21";
        QTest::newRow("just below 1e21") << 999999999999999900000.0 << "999999999999999900000.0";
        QTest::newRow("1e20 plain") << 1e20 << "100000000000000000000.0";
        QTest::newRow("rounded large") << 123456789012345680000.0 << "123456789012345680000.0";
        QTest::newRow("1e-6 plain") << 1e-6 << "0.000001";
        QTest::newRow("1.5e-6 plain") << 1.5e-6 << "0.0000015";
        QTest::newRow("below 1e-6") << 1.5e-7 << "1.5e-7";
        QTest::newRow("negative big exponent") << -2.5e30 << "-2.5e+30";
        QTest::newRow("smallest subnormal") << 5e-324 << "5e-324";
        QTest::newRow("max double")
            << std::numeric_limits<double>::max() << "1.7976931348623157e+308";
        QTest::newRow("lowest double")
            << std::numeric_limits<double>::lowest() << "-1.7976931348623157e+308";
        QTest::newRow("NaN") << kNaN << "NaN";
        QTest::newRow("Infinity") << kInf << "Infinity";
        QTest::newRow("-Infinity") << -kInf << "-Infinity";
        QTest::newRow("2^53") << 9007199254740992.0 << "9007199254740992.0";
        QTest::newRow("one third") << (1.0 / 3.0) << "0.3333333333333333";
    }
    // Checks three routes to the same text: the returning formatter and both append overloads. The
    // byte form is compared through toLatin1, which is enough because every expected text is
    // ASCII. The "x" prefix proves the appends add to existing content rather than replace it.
    void formatDouble() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(csv::formatDouble(value), text);
        QString appended = QStringLiteral("x");
        csv::appendDouble(appended, value);
        QCOMPARE(appended, QStringLiteral("x") + text);
        QByteArray bytes = "x";
        csv::appendDouble(bytes, value);
        QCOMPARE(bytes, QByteArray("x") + text.toLatin1());
    }

    // Covers both ends of the qint64 range. The minimum has no positive counterpart, so it is the
    // case most likely to fail in a sign-then-magnitude writer.
    void formatInt_data() {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("thirteen-digit id") << qint64(1718031234567) << "1718031234567";
        QTest::newRow("negative") << qint64(-42) << "-42";
        QTest::newRow("zero") << qint64(0) << "0";
        QTest::newRow("max") << std::numeric_limits<qint64>::max() << "9223372036854775807";
        QTest::newRow("min") << std::numeric_limits<qint64>::min() << "-9223372036854775808";
    }
    void formatInt() {
        QFETCH(qint64, value);
        QFETCH(QString, text);
        // Every formatted integer is parsed back too, so this table doubles as a round-trip check.
        QCOMPARE(csv::formatInt(value), text);
        QCOMPARE(csv::parseIntegerText(text), std::optional<qint64>(value));
    }

    // Every double, including random bit patterns, reads back as itself.
    void formatDoubleRoundTrips() {
        // The fixed seed gives the same 20000 patterns on every run, so a failure repeats. Raw
        // 64-bit patterns are likely to include NaNs and subnormals as well as ordinary values.
        QRandomGenerator rng(20240115);
        for (int i = 0; i < 20000; ++i) {
            quint64 bits = rng.generate64();
            double v;
            // memcpy reinterprets the bits without the undefined behaviour of casting a pointer
            // between integer and double.
            std::memcpy(&v, &bits, sizeof v);
            const QString text = csv::formatDouble(v);
            const auto back = csv::parseDouble(text);
            // Only NaN-ness has to survive, not a NaN's payload, because sameDouble treats every
            // NaN as equal. The offending text is printed on failure.
            QVERIFY2(back && sameDouble(*back, v), qPrintable(text));
        }
    }

    // Accepted forms: blanks around the number, including Unicode blanks and U+FEFF; a leading
    // sign; and an empty side of the point. The word forms are case-sensitive, and +Infinity is
    // refused. Overflow gives a signed infinity and underflow a zero, not a failure. On rows where
    // ok is false, the value column is ignored.
    void parseDouble_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("integer") << "12" << true << 12.0;
        QTest::newRow("surrounding blanks") << " \t12.5 " << true << 12.5;
        QTest::newRow("unicode blanks and bom")
            << QString::fromUtf8("\uFEFF7\u00A0\u2003") << true << 7.0;
        QTest::newRow("minus") << "-3" << true << -3.0;
        QTest::newRow("plus") << "+4" << true << 4.0;
        QTest::newRow("exponent") << "1e3" << true << 1000.0;
        QTest::newRow("capital exponent with sign") << "2.5E-2" << true << 0.025;
        QTest::newRow("leading point") << ".5" << true << 0.5;
        QTest::newRow("trailing point") << "5." << true << 5.0;
        QTest::newRow("negative zero") << "-0.0" << true << -0.0;
        QTest::newRow("NaN") << "NaN" << true << kNaN;
        QTest::newRow("Infinity") << "Infinity" << true << kInf;
        QTest::newRow("-Infinity") << "-Infinity" << true << -kInf;
        QTest::newRow("overflow is infinite") << "1e400" << true << kInf;
        QTest::newRow("negative overflow") << "-1e400" << true << -kInf;
        // 400 nines is far above the largest double, about 1.8e308, so it reads as infinity rather
        // than failing.
        QTest::newRow("long digits overflow") << QString(400, u'9') << true << kInf;
        // 600 leading zeros, then 1., then 600 zeros and e-1 is exactly 0.1. Long input must be
        // read in full, not cut at some digit count.
        QTest::newRow("long exact text")
            << QString(QString(600, u'0') + "1." + QString(600, u'0') + "e-1") << true << 0.1;
        QTest::newRow("underflow is zero") << "1e-400" << true << 0.0;
        QTest::newRow("underflow of fraction") << "0.0001e-400" << true << 0.0;
        QTest::newRow("subnormal") << "5e-324" << true << 5e-324;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("blank") << "   " << false << 0.0;
        QTest::newRow("word") << "abc" << false << 0.0;
        QTest::newRow("trailing garbage") << "12abc" << false << 0.0;
        QTest::newRow("decimal comma") << "1,5" << false << 0.0;
        QTest::newRow("lower-case inf") << "inf" << false << 0.0;
        QTest::newRow("lower-case nan") << "nan" << false << 0.0;
        QTest::newRow("+Infinity is not a form") << "+Infinity" << false << 0.0;
        QTest::newRow("hex") << "0x10" << false << 0.0;
        QTest::newRow("exponent without digits") << "1e" << false << 0.0;
        QTest::newRow("only exponent") << "e5" << false << 0.0;
        QTest::newRow("lone point") << "." << false << 0.0;
        QTest::newRow("lone sign") << "-" << false << 0.0;
        QTest::newRow("double sign") << "--1" << false << 0.0;
        QTest::newRow("inner blank") << "1 2" << false << 0.0;
        QTest::newRow("arabic-indic digits") << QString::fromUtf8("\u0661\u0662") << false << 0.0;
        QTest::newRow("fullwidth digit") << QString::fromUtf8("\uFF11") << false << 0.0;
    }
    // parseDouble is given a QString here; the string_view overload is checked in
    // numbersFromBytes.
    void parseDouble() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        const auto got = csv::parseDouble(text);
        QCOMPARE(got.has_value(), ok);
        // On failure the message shows the value actually read, since sameDouble alone would only
        // report false.
        if (ok)
            QVERIFY2(sameDouble(*got, value), qPrintable(QString::number(*got)));
    }

    // Only decimal digits are taken, with an optional sign and surrounding blanks, and leading
    // zeros are allowed. One past the maximum fails instead of wrapping, and fractions or
    // exponents fail even when the value is whole.
    void parseIntegerText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("value");
        QTest::newRow("plain") << "42" << true << qint64(42);
        QTest::newRow("blanks and sign") << " -7 " << true << qint64(-7);
        QTest::newRow("plus") << "+5" << true << qint64(5);
        QTest::newRow("leading zeros") << "007" << true << qint64(7);
        QTest::newRow("max") << "9223372036854775807" << true << std::numeric_limits<qint64>::max();
        QTest::newRow("min") << "-9223372036854775808" << true
                             << std::numeric_limits<qint64>::min();
        QTest::newRow("beyond max") << "9223372036854775808" << false << qint64(0);
        QTest::newRow("fraction") << "12.0" << false << qint64(0);
        QTest::newRow("exponent") << "1e3" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("sign only") << "-" << false << qint64(0);
        QTest::newRow("inner blank") << "1 2" << false << qint64(0);
        QTest::newRow("word") << "x1" << false << qint64(0);
    }
    void parseIntegerText() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, value);
        const auto got = csv::parseIntegerText(text);
        QCOMPARE(got.has_value(), ok);
        if (ok)
            QCOMPARE(*got, value);
    }

    // Each row gives the bytes, the expected text, and whether the Windows-1252 fallback was
    // chosen. Valid UTF-8 decodes as such, with one leading byte-order mark removed. The invalid
    // rows (overlong, surrogate, beyond U+10FFFF, truncated) send the whole input through the
    // fallback. There, bytes the table leaves undefined keep their own value as a code point.
    void decode_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("windows1252");
        QTest::newRow("ascii") << QByteArray("id,x") << "id,x" << false;
        QTest::newRow("utf-8") << QByteArray("Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80")
                               << QString::fromUtf8("Café € 😀") << false;
        QTest::newRow("bom dropped") << QByteArray("\xEF\xBB\xBFid") << "id" << false;
        // Only one mark is removed; a second one stays in the text as U+FEFF.
        QTest::newRow("only the first bom dropped")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFid") << QString::fromUtf8("\uFEFFid") << false;
        QTest::newRow("euro and e-acute")
            << QByteArray("\x80 Caf\xE9") << QString::fromUtf8("€ Café") << true;
        QTest::newRow("whole high table")
            << QByteArray("\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E\x91\x92\x93\x94\x95"
                          "\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F")
            << QString::fromUtf8("‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ") << true;
        QTest::newRow("undefined bytes keep their value")
            << QByteArray("\x81\x8D\x8F\x90\x9D")
            << QStringView(u"\u0081\u008D\u008F\u0090\u009D").toString() << true;
        QTest::newRow("latin-1 range")
            << QByteArray("\xA0\xFF") << QString::fromUtf8("\u00A0ÿ") << true;
        // A valid mark followed by invalid bytes still switches to the fallback. The expected text
        // shows the mark is removed, not turned into three fallback characters.
        QTest::newRow("bom then invalid") << QByteArray("\xEF\xBB\xBF\xE9t\xE9") << "été" << true;
        QTest::newRow("overlong slash")
            << QByteArray("\xC0\xAF") << QString::fromUtf8("À¯") << true;
        QTest::newRow("encoded surrogate")
            << QByteArray("\xED\xA0\x80") << QString::fromUtf8("í\u00A0€") << true;
        QTest::newRow("beyond U+10FFFF")
            << QByteArray("\xF4\x90\x80\x80") << QString::fromUtf8("ô\u0090€€") << true;
        QTest::newRow("truncated at end")
            << QByteArray("ab\xC3") << QString::fromUtf8("abÃ") << true;
        // Empty input counts as valid UTF-8, so no fallback is reported.
        QTest::newRow("empty") << QByteArray() << "" << false;
    }
    void decode() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(bool, windows1252);
        const csv::DecodedText d = csv::decode(bytes);
        QCOMPARE(d.text, text);
        QCOMPARE(d.windows1252, windows1252);
    }

    // Decoding before parsing removes the mark, so the header's first cell is exactly "id" rather
    // than "id" with an invisible prefix.
    void bomNeverReachesACell() {
        const auto d = csv::decode(QByteArray("\xEF\xBB\xBFid,x\r\n1,2"));
        const csv::Rows rows = csv::parse(d.text);
        QCOMPARE(cellsOf(rows), (QList<QStringList>{{"id", "x"}, {"1", "2"}}));
    }

    // The table pins the parse rules. Only LF ends a row; CRLF counts as LF and a lone CR is text.
    // Text made only of blanks gives no rows, but a blank line among others stays as one cell.
    // Blanks around cells are kept. A quote opens a quoted cell only as the cell's first
    // character. An unclosed quote takes everything to the end.
    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QList<qint64>>("lines");
        using R = QList<QStringList>;
        using L = QList<qint64>;
        QTest::newRow("empty") << "" << R{} << L{};
        QTest::newRow("only white space") << " \n\t \r\n  " << R{} << L{};
        QTest::newRow("only unicode blanks") << QString::fromUtf8("\uFEFF\u00A0\n") << R{} << L{};
        QTest::newRow("simple") << "a,b\nc,d" << R{{"a", "b"}, {"c", "d"}} << L{1, 2};
        QTest::newRow("trailing LF adds no row") << "a,b\n" << R{{"a", "b"}} << L{1};
        QTest::newRow("CRLF") << "a,b\r\nc,d\r\n" << R{{"a", "b"}, {"c", "d"}} << L{1, 2};
        QTest::newRow("blank line kept as one empty cell")
            << "a\n\nb" << R{{"a"}, {""}, {"b"}} << L{1, 2, 3};
        QTest::newRow("two trailing LFs") << "a\n\n" << R{{"a"}, {""}} << L{1, 2};
        QTest::newRow("blank-looking line keeps its blanks")
            << "a\n  \nb" << R{{"a"}, {"  "}, {"b"}} << L{1, 2, 3};
        QTest::newRow("trailing comma") << "a,\nb" << R{{"a", ""}, {"b"}} << L{1, 2};
        QTest::newRow("trailing comma at end") << "a," << R{{"a", ""}} << L{1};
        QTest::newRow("leading comma") << ",a" << R{{"", "a"}} << L{1};
        QTest::newRow("blanks kept") << " a , b " << R{{" a ", " b "}} << L{1};
        QTest::newRow("quoted comma") << "\"a,b\",c" << R{{"a,b", "c"}} << L{1};
        QTest::newRow("doubled quotes") << "\"say \"\"hi\"\"\",x" << R{{"say \"hi\"", "x"}} << L{1};
        QTest::newRow("only a doubled quote") << "\"\"\"\"" << R{{"\""}} << L{1};
        QTest::newRow("empty quoted") << "\"\",a" << R{{"", "a"}} << L{1};
        QTest::newRow("quoted LF spans lines")
            << "\"l1\nl2\",x\ny" << R{{"l1\nl2", "x"}, {"y"}} << L{1, 3};
        QTest::newRow("quoted CRLF becomes LF") << "\"l1\r\nl2\"" << R{{"l1\nl2"}} << L{1};
        QTest::newRow("quoted last cell then CRLF")
            << "a,\"b\"\r\nc" << R{{"a", "b"}, {"c"}} << L{1, 2};
        QTest::newRow("lone CR kept") << "a\rb,c" << R{{"a\rb", "c"}} << L{1};
        QTest::newRow("CR before a comma kept") << "a\r,b" << R{{"a\r", "b"}} << L{1};
        // Only the CR directly before the LF belongs to the line end; the one before it stays in
        // the cell.
        QTest::newRow("CR before CRLF kept") << "a\r\r\nb" << R{{"a\r"}, {"b"}} << L{1, 2};
        QTest::newRow("CR at end kept") << "a\r" << R{{"a\r"}} << L{1};
        QTest::newRow("lone CR in quotes kept") << "\"a\rb\"" << R{{"a\rb"}} << L{1};
        QTest::newRow("quote inside unquoted cell is text")
            << "ab\"c,d\"" << R{{"ab\"c", "d\""}} << L{1};
        QTest::newRow("text after closing quote kept") << "\"ab\"c,d" << R{{"abc", "d"}} << L{1};
        // Once a quoted part closes, everything up to the comma is taken literally, quotes
        // included. So the quoted a, then b"c", gives ab"c".
        QTest::newRow("quote after closing quote kept")
            << "\"a\"b\"c\",d" << R{{"ab\"c\"", "d"}} << L{1};
        // With no closing quote, the commas and LFs after the quote stay in one cell and no
        // further row starts.
        QTest::newRow("unclosed quote runs to the end") << "a,\"bc\nd,e\n"
                                                        << R{{"a", "bc\nd,e\n"}} << L{1};
        QTest::newRow("lone quote") << "\"" << R{{""}} << L{1};
        QTest::newRow("quote at the very end") << "a,\"" << R{{"a", ""}} << L{1};
        // A blank before the quote leaves the cell unquoted, so the comma inside splits it and the
        // quotes stay as text.
        QTest::newRow("blank before quote: not quoted")
            << "a, \"b,c\"" << R{{"a", " \"b", "c\""}} << L{1};
        QTest::newRow("non-latin")
            << QString::fromUtf8("ид,名前\n1,😀") << R{{"ид", "名前"}, {"1", "😀"}} << L{1, 2};
        QTest::newRow("spreadsheet style")
            << "\"id\",\"name\"\r\n\"1\",\"a, b\"\r\n\"2\",\"\"\r\n"
            << R{{"id", "name"}, {"1", "a, b"}, {"2", ""}} << L{1, 2, 3};
    }
    void parse() {
        QFETCH(QString, text);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QList<qint64>, lines);
        const csv::Rows got = csv::parse(text);
        QCOMPARE(cellsOf(got), rows);
        QCOMPARE(linesOf(got), lines);
    }

    // Repeated texts are shared between rows; a column that turns from repeated to distinct
    // texts half-way, or the other way, must still give every row its own text.
    void parseLongFilesWithRepeatingAndDistinctColumns() {
        QString text;
        QList<QStringList> expected;
        // Each column switches mode at a different row, so the switches are independent. Kind
        // repeats three values until row 600 and then becomes distinct. Month is distinct until
        // row 300 and then cycles through twelve values. The quoted column alternates between two
        // values throughout.
        for (int i = 0; i < 1200; ++i) {
            const QString id = QString::number(1700000000000LL + i);
            const QString kind = i < 600 ? QStringLiteral("Asset%1").arg(i % 3)
                                         : QStringLiteral("distinct %1").arg(i);
            const QString month = i < 300 ? QStringLiteral("m%1").arg(i) // distinct, then few
                                          : QStringLiteral("2024-%1").arg(i % 12 + 1);
            const QString quoted = QStringLiteral("Q%1").arg(i % 2);
            expected.append({id, kind, month, quoted});
            text += id + u',' + kind + u',' + month + QStringLiteral(",\"") + quoted +
                    QStringLiteral("\"\r\n");
        }
        QCOMPARE(cellsOf(csv::parse(text)), expected);
    }

    // Malformed or random input never crashes and never loses the text's characters.
    void parseSurvivesRandomText() {
        // The fixed seed keeps the 3000 random texts the same on every run.
        QRandomGenerator rng(7);
        // The characters are weighted towards CSV syntax (quote, comma, CR, LF, blank) so that
        // quoting and line ends collide often.
        const char16_t alphabet[] = u"\",\r\n a\u00e9";
        for (int i = 0; i < 3000; ++i) {
            QString text;
            const int len = rng.bounded(40);
            for (int j = 0; j < len; ++j)
                text.append(QChar(alphabet[rng.bounded(8)]));
            const csv::Rows rows = csv::parse(text);
            // Only 'a' and é are counted. Quotes, commas and line ends may vanish as syntax, but
            // letters may only move between cells, never disappear or double. Every row must also
            // hold at least one cell.
            qsizetype letters = 0;
            for (const csv::Row& r : rows) {
                QVERIFY(!r.cells.isEmpty());
                for (const QString& c : r.cells)
                    letters += c.count(u'a') + c.count(u'\u00e9');
            }
            QCOMPARE(letters, text.count(u'a') + text.count(u'\u00e9'));
        }
    }

    // Only the first line is read, up to the first LF even inside a quote. Cells are trimmed,
    // including a leading U+FEFF. A blank or empty first line gives no cells rather than one empty
    // cell.
    void firstLineCells_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("trimmed") << "id, goalId ,x\n1,2" << QStringList{"id", "goalId", "x"};
        QTest::newRow("CRLF") << "a,\"b,c\"\r\n1" << QStringList{"a", "b,c"};
        QTest::newRow("one line without LF") << "a,b" << QStringList{"a", "b"};
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("blank first line") << "   \nid,goalId" << QStringList{};
        QTest::newRow("empty first line") << "\nid,goalId" << QStringList{};
        // The quote opens, but the LF still ends the line, so the only cell is go.
        QTest::newRow("quoted LF stops at the line") << "\"go\nalId\",x" << QStringList{"go"};
        QTest::newRow("bom trimmed") << QString::fromUtf8("\uFEFFgoalId") << QStringList{"goalId"};
    }
    void firstLineCells() {
        QFETCH(QString, text);
        QFETCH(QStringList, cells);
        QCOMPARE(csv::firstLineCells(text), cells);
    }

    // Quoting is added only when the cell holds a comma, a quote or an LF, and inner quotes are
    // doubled. A lone CR, leading blanks and number-like text are written as they are. A lone
    // surrogate is quoted only when a comma calls for it.
    void appendCell_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << "plain"
                               << "plain";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("comma") << "a,b"
                               << "\"a,b\"";
        QTest::newRow("quote") << "say \"hi\""
                               << "\"say \"\"hi\"\"\"";
        QTest::newRow("only a quote") << "\""
                                      << "\"\"\"\"";
        QTest::newRow("LF") << "l1\nl2"
                            << "\"l1\nl2\"";
        QTest::newRow("CR alone is not quoted") << "a\rb"
                                                << "a\rb";
        QTest::newRow("leading blank untouched") << " lead"
                                                 << " lead";
        QTest::newRow("number-like text untouched") << "007"
                                                    << "007";
        QTest::newRow("non-latin") << QString::fromUtf8("名前") << QString::fromUtf8("名前");
        QTest::newRow("non-latin quoted")
            << QString::fromUtf8("Café, \"crème\"") << QString::fromUtf8("\"Café, \"\"crème\"\"\"");
        QTest::newRow("outside the BMP") << QString::fromUtf8("a😀b") << QString::fromUtf8("a😀b");
        QTest::newRow("C1 control")
            << QStringView(u"\u0081x").toString() << QStringView(u"\u0081x").toString();
        QTest::newRow("lone high surrogate")
            << QStringView(u"a\xD83D").toString() << QStringView(u"a\xD83D").toString();
        QTest::newRow("lone low surrogate, quoted")
            << QStringView(u"\xDE00,b").toString() << QStringView(u"\"\xDE00,b\"").toString();
    }
    void appendCell() {
        QFETCH(QString, cell);
        QFETCH(QString, written);
        // The "x," prefix checks that appendCell appends after existing text and leaves it
        // untouched.
        QString out = QStringLiteral("x,");
        csv::appendCell(out, cell);
        QCOMPARE(out, QStringLiteral("x,") + written);
        // Bytes straight from the cell are those of converting the text form: saves keep
        // writing the same files.
        QByteArray bytes = "x,";
        // The byte form is compared with toUtf8 of the expected text. Even for lone surrogates,
        // the bytes must match what converting the QString would give.
        csv::appendCell(bytes, cell);
        QCOMPARE(bytes, QByteArray("x,") + written.toUtf8());
    }

    // Rows are joined by LF with none after the last row, so no rows gives an empty text.
    void write_data() {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QString>("text");
        using R = QList<QStringList>;
        QTest::newRow("no rows") << R{} << "";
        QTest::newRow("no trailing LF") << R{{"a", "b"}, {"c", "d"}} << "a,b\nc,d";
        QTest::newRow("empty cells") << R{{"", "x", ""}} << ",x,";
        QTest::newRow("quoted cells")
            << R{{"a,b", "c\"d"}, {"e\nf"}} << "\"a,b\",\"c\"\"d\"\n\"e\nf\"";
    }
    void write() {
        QFETCH(QList<QStringList>, rows);
        QFETCH(QString, text);
        QCOMPARE(csv::write(rows), text);
    }

    // Random grids of awkward cells survive write and parse unchanged. A CR directly before
    // an LF is left out: any CRLF in the text is a line end by design.
    void writeParseRoundTrip() {
        // The fixed seed keeps the 500 grids the same on every run.
        QRandomGenerator rng(1234);
        // The pieces mix syntax characters, multi-byte letters, a character outside the BMP and
        // ready-made awkward pairs such as a doubled quote.
        const QStringList pieces = {"a",    ",", "\"", "\n", "\r", " ",    "\t",  "0",
                                    "-1.5", "é", "€",  "名", "😀",  "\"\"", ",\"", "x y"};
        for (int iteration = 0; iteration < 500; ++iteration) {
            QList<QStringList> grid;
            const int rowCount = 1 + rng.bounded(6);
            for (int r = 0; r < rowCount; ++r) {
                QStringList row;
                const int cellCount = 1 + rng.bounded(6);
                for (int c = 0; c < cellCount; ++c) {
                    QString cell;
                    const int n = rng.bounded(6);
                    for (int k = 0; k < n; ++k)
                        cell += pieces[rng.bounded(pieces.size())];
                    // A loop is needed because one replace can create a new CRLF: "\r\r\n" becomes
                    // "\r\n", and the next pass turns that into "\n".
                    while (cell.contains(QStringLiteral("\r\n")))
                        cell.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                    // A CR ending the last cell of a row that is not the last would sit right
                    // before that row's LF. An unquoted "a\r" followed by the LF forms a CRLF, the
                    // CR would be read as part of the line end, and the round trip would fail.
                    while (cell.endsWith(u'\r') && c == cellCount - 1 && r < rowCount - 1)
                        cell.chop(1);
                    row.append(cell);
                }
                // Rows start with an id as in the data files: a final row of one empty cell
                // would be indistinguishable from a trailing line feed.
                row[0].prepend(QString::number(r));
                grid.append(row);
            }
            // write followed by parse must reproduce the grid exactly, cell for cell.
            const QString text = csv::write(grid);
            QCOMPARE(cellsOf(csv::parse(text)), grid);
        }
    }

    // Cells read straight from a file's bytes take the forms the text readers take, white
    // space beyond ASCII included, and nothing more.
    void numbersFromBytes_data() {
        // An empty optional means the reader must refuse the bytes. The 19-digit row is the
        // largest qint64, which both readers take. One more is still a double but no longer an
        // integer.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<std::optional<double>>("number");
        QTest::addColumn<std::optional<qint64>>("integer");
        using D = std::optional<double>;
        using I = std::optional<qint64>;
        const D none;
        const I noInt;
        QTest::newRow("plain") << QByteArray("1500.25") << D(1500.25) << noInt;
        QTest::newRow("ascii blanks") << QByteArray(" \t42\r ") << D(42) << I(42);
        QTest::newRow("no-break spaces") << QByteArray("\xC2\xA0"
                                                       "7\xC2\xA0")
                                         << D(7) << I(7);
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF-3") << D(-3) << I(-3);
        QTest::newRow("plus sign") << QByteArray("+8") << D(8) << I(8);
        QTest::newRow("exponent") << QByteArray("2.5E-3") << D(0.0025) << noInt;
        QTest::newRow("leading point") << QByteArray(".5") << D(0.5) << noInt;
        QTest::newRow("trailing point") << QByteArray("5.") << D(5) << noInt;
        QTest::newRow("overflow to infinity") << QByteArray("1e999") << D(kInf) << noInt;
        // An underflow keeps its sign, giving -0.0. The signbit check below catches a plain 0.0.
        QTest::newRow("underflow to zero") << QByteArray("-1e-999") << D(-0.0) << noInt;
        QTest::newRow("words") << QByteArray("-Infinity") << D(-kInf) << noInt;
        QTest::newRow("19-digit id") << QByteArray("9223372036854775807")
                                     << D(9223372036854775807.0) << I(9223372036854775807LL);
        QTest::newRow("beyond 64 bits")
            << QByteArray("9223372036854775808") << D(9223372036854775808.0) << noInt;
        QTest::newRow("inf not taken") << QByteArray("inf") << none << noInt;
        QTest::newRow("nan not taken") << QByteArray("nan") << none << noInt;
        QTest::newRow("hex not taken") << QByteArray("0x10") << none << noInt;
        QTest::newRow("bare exponent") << QByteArray("1e") << none << noInt;
        QTest::newRow("sign alone") << QByteArray("-") << none << noInt;
        QTest::newRow("inner blank") << QByteArray("1 000") << none << noInt;
        QTest::newRow("arabic-indic digit") << QByteArray("\xD9\xA3") << none << noInt;
        QTest::newRow("fullwidth digit") << QByteArray("\xEF\xBC\x95") << none << noInt;
        QTest::newRow("blank") << QByteArray(" \xC2\xA0 ") << none << noInt;
        QTest::newRow("empty") << QByteArray() << none << noInt;
    }
    void numbersFromBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(std::optional<double>, number);
        QFETCH(std::optional<qint64>, integer);
        // The view points into the QByteArray's buffer, so bytes must stay alive and unchanged
        // while it is used.
        const std::string_view view(bytes.constData(), size_t(bytes.size()));
        const auto got = csv::parseDouble(view);
        QCOMPARE(got.has_value(), number.has_value());
        if (got) {
            QCOMPARE(*got, *number);
            // == cannot tell -0.0 from 0.0, so the signs are compared separately.
            QCOMPARE(std::signbit(*got), std::signbit(*number));
        }
        QCOMPARE(csv::parseIntegerText(view), integer);
        // The text of the same bytes reads alike.
        const QString text = csv::textOf(view);
        QCOMPARE(csv::parseDouble(text).has_value(), number.has_value());
        QCOMPARE(csv::parseIntegerText(text), integer);
    }

    // A cell that starts with U+FEFF keeps it; only the file's own mark is dropped.
    void textOfKeepsLeadingMarks_data() {
        // textOf keeps every U+FEFF, leading ones included, unlike decode, which drops one at the
        // start of a file.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << QByteArray("\xEF\xBB\xBF"
                                           "a")
                             << QStringLiteral("\uFEFFa");
        QTest::newRow("two") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                                           "a")
                             << QStringLiteral("\uFEFF\uFEFFa");
        QTest::newRow("inside") << QByteArray("a\xEF\xBB\xBF") << QStringLiteral("a\uFEFF");
        QTest::newRow("other text") << QByteArray("Caf\xC3\xA9") << QStringLiteral("Caf\u00E9");
    }
    void textOfKeepsLeadingMarks() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(csv::textOf(std::string_view(bytes.constData(), size_t(bytes.size()))), text);
    }

    // The bytes a load splits are the UTF-8 of the text decode() gives.
    void makeUtf8_data() { decode_data(); }
    void makeUtf8() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(bool, windows1252);
        // makeUtf8 rewrites its argument in place, so it works on a copy and leaves the fetched
        // bytes unchanged.
        QByteArray utf8 = bytes;
        const csv::Utf8Check check = csv::makeUtf8(utf8);
        QCOMPARE(utf8, text.toUtf8());
        QCOMPARE(check.windows1252, windows1252);
    }

    void makeUtf8NamesTheLineOfTheFirstForeignByte_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qsizetype>("line");
        QTest::newRow("first line") << QByteArray("\xE9t\xE9\nb") << qsizetype(1);
        QTest::newRow("third line, after a mark") << QByteArray("\xEF\xBB\xBF"
                                                                "a\r\nb\nc\xE9\nd\xE9")
                                                  << qsizetype(3);
        QTest::newRow("valid") << QByteArray("a\nb\xC3\xA9") << qsizetype(0);
    }
    void makeUtf8NamesTheLineOfTheFirstForeignByte() {
        QFETCH(QByteArray, bytes);
        QFETCH(qsizetype, line);
        QCOMPARE(csv::makeUtf8(bytes).firstInvalidLine, line);
    }

    // The check that refuses files holding NUL bytes rides on the UTF-8 pass, eight bytes at
    // a time: a NUL must be seen wherever it sits in or between those words, and bytes just
    // above it must not look like one.
    void makeUtf8FindsNulBytes_data() {
        // In the 34-byte ASCII text, positions 0, 7 and 8 hit the first and last byte of the first
        // 8-byte word and the first byte of the second. Position 32 falls in the 2-byte tail left
        // after four full words.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("hasNul");
        const QByteArray ascii = "id,type,category\n1,Essential,Rent\n";
        const auto withNulAt = [&ascii](qsizetype at) {
            QByteArray b = ascii;
            b[at] = '\0';
            return b;
        };
        QTest::newRow("none") << ascii << false;
        // Ten bytes, all non-zero: one full word plus a tail, made of values just above zero and
        // the top of ASCII.
        QTest::newRow("ones and sevens")
            << QByteArray("\x01\x01\x7F\x01\x01\x01\x01\x01\x01\x01") << false;
        QTest::newRow("first byte") << withNulAt(0) << true;
        QTest::newRow("end of the first word") << withNulAt(7) << true;
        QTest::newRow("start of the second word") << withNulAt(8) << true;
        QTest::newRow("in the short tail") << withNulAt(ascii.size() - 2) << true;
        // The explicit length 8 keeps the embedded NUL, which would otherwise end the C string.
        // Those 8 bytes are C, a, f, the two-byte letter, NUL, comma and x.
        QTest::newRow("after a two-byte letter") << QByteArray("Caf\xC3\xA9\0,x", 8) << true;
        QTest::newRow("after a foreign byte") << QByteArray("Caf\xE9 au lait,\0x", 17) << true;
        QTest::newRow("foreign byte, no NUL") << QByteArray("Caf\xE9 au lait,x") << false;
        // 3 mark bytes, 10 letters and the NUL make 14. The NUL sits at index 13, inside the
        // second word once the mark shifts the text.
        QTest::newRow("after a mark") << QByteArray("\xEF\xBB\xBF"
                                                    "abcdefghij\0",
                                                    14)
                                      << true;
    }
    void makeUtf8FindsNulBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, hasNul);
        QByteArray utf8 = bytes;
        QCOMPARE(csv::makeUtf8(utf8).hasNul, hasNul);
        // The hasNul column is also checked against the bytes themselves, so an expectation cannot
        // quietly disagree with its own input.
        QCOMPARE(hasNul, bytes.contains('\0'));
    }
};

PNO_TEST_MAIN(TestCsv)
#include "tst_csv.moc"
