/*
 * Tests the donut chart's geometry and text helpers, plus the category list model. Covered are
 * segment angles and stroke placement, the highlight offset, ring hit testing, share text,
 * progress-ring sweep, reading QVariant entries, and the spoken summary. Each test builds
 * DonutChartData and compares the free functions' results with hand-computed values for a
 * 160-pixel chart. Data-driven tests pair a _data slot, which declares columns and rows, with a
 * slot that fetches them. The currency is set to USD before any slot runs, and categoryRows
 * switches to EUR and back so later dollar strings still hold.
 */
#include "category_list_model.h"
#include "chart_input.h"
#include "chart_summary.h"
#include "donut_math.h"
#include "formatters.h"
#include "test_support.h"

#include <QTest>

#include <cmath>
#include <numbers>

using namespace pno;
using namespace pno::charts;

// Declares DonutChartData to Qt's meta-type system so it can be carried in QTest data columns, as
// summary_data does with a vector of entries.
Q_DECLARE_METATYPE(pno::charts::DonutChartData)

namespace {

constexpr double kPi = std::numbers::pi;

// Builds one entry per value, labelled C0, C1, ... by position and all the same colour. For
// example, entries({0, 2, 1}) gives C0 = 0, C1 = 2 and C2 = 1, which is why summaries name entries
// by their input index.
std::vector<DonutChartData> entries(std::initializer_list<double> values) {
    std::vector<DonutChartData> out;
    int i = 0;
    for (double v : values)
        out.push_back({QStringLiteral("C%1").arg(i++), v, 0xFF039BE5});
    return out;
}

} // namespace

class TstDonutMath : public QObject {
    Q_OBJECT
private slots:
    // Amounts in the summary rows, such as "$4K", assume USD formatting, so the currency is fixed
    // once before every slot.
    void initTestCase() { setCurrentCurrency(QStringLiteral("USD")); }

    void segments();
    void highlightedSegment();
    void nothingToDraw_data();
    void nothingToDraw();
    void hitTest_data();
    void hitTest();
    void share_data();
    void share();
    void ringSweep_data();
    void ringSweep();
    void readEntries();
    void categoryRows();
    void summary_data();
    void summary();
};

void TstDonutMath::segments() {
    // 0, 30 and 10: two segments of 270 and 90 degrees from 12 o'clock; the zero draws nothing.
    const auto s = donutSegments(entries({0, 30, 10}), 160, std::nullopt);
    QCOMPARE(s.size(), size_t(2));
    QCOMPARE(s[0].index, 1);
    QCOMPARE(s[1].index, 2);
    // The total is 40, so entry 1 gets 30/40 of a full turn, 1.5π. Angles start at -π/2, which is
    // straight up when y grows downward.
    QCOMPARE(s[0].start, -kPi / 2);
    QCOMPARE(s[0].sweep, 1.5 * kPi);
    QCOMPARE(s[1].start, -kPi / 2 + 1.5 * kPi);
    QCOMPARE(s[1].sweep, 0.5 * kPi);
    for (const DonutSegment& seg : s) {
        // The drawn arc starts 0.02 radians after the segment and ends 0.02 before it, leaving a
        // 0.04 gap between neighbours. The sweep check uses a tolerance because the subtraction
        // rounds.
        QCOMPARE(seg.arcStart, seg.start + 0.02);
        QVERIFY(std::abs(seg.arcSweep - (seg.sweep - 0.04)) < 1e-12);
        // With a size of 160, the radius is 58.4, the stroke is 27.2, and the centre is half the
        // size, (80, 80).
        QCOMPARE(seg.radius, 0.365 * 160);
        QCOMPARE(seg.strokeWidth, 0.17 * 160);
        QCOMPARE(seg.centerX, 80.0);
        QCOMPARE(seg.centerY, 80.0);
        // The stroke covers the radii 0.28 to 0.45 of the size.
        QVERIFY(std::abs(seg.radius - seg.strokeWidth / 2 - 0.28 * 160) < 1e-9);
        QVERIFY(std::abs(seg.radius + seg.strokeWidth / 2 - 0.45 * 160) < 1e-9);
    }
}

void TstDonutMath::highlightedSegment() {
    // Entry 2 (90 degrees from 9 o'clock to 12 o'clock) highlighted: 4 wider, its centre 5
    // pixels out along its mid-angle (up and to the left).
    const auto s = donutSegments(entries({0, 30, 10}), 160, 2);
    // The entry that is not highlighted keeps the base stroke and centre.
    QCOMPARE(s[0].strokeWidth, 0.17 * 160);
    QCOMPARE(s[0].centerX, 80.0);
    QCOMPARE(s[1].strokeWidth, 0.17 * 160 + 4);
    // Segment 2 starts at π and sweeps 0.5π, so its mid-angle is 1.25π. Both cos and sin are -√2/2
    // there, putting the centre near (76.46, 76.46).
    const double mid = -kPi / 2 + 1.5 * kPi + 0.25 * kPi;
    QCOMPARE(s[1].centerX, 80 + 5 * std::cos(mid));
    QCOMPARE(s[1].centerY, 80 + 5 * std::sin(mid));
    QVERIFY(s[1].centerX < 80 && s[1].centerY < 80);
}

// Each row has no positive total (the third sums to -20), and for each row both drawing and hit
// testing give nothing.
void TstDonutMath::nothingToDraw_data() {
    QTest::addColumn<QList<double>>("values");
    QTest::newRow("all zero") << QList<double>{0, 0, 0};
    QTest::newRow("empty") << QList<double>{};
    QTest::newRow("negative total") << QList<double>{10, -30};
}

void TstDonutMath::nothingToDraw() {
    QFETCH(QList<double>, values);
    std::vector<DonutChartData> e;
    for (double v : values)
        e.push_back({QStringLiteral("x"), v, 0});
    QVERIFY(donutSegments(e, 160, std::nullopt).empty());
    // The point (80, 20) would be inside the ring at 12 o'clock if anything were drawn.
    QCOMPARE(charts::hitTest(e, 160, 80, 20), std::nullopt);
}

// The ring spans radii 44.8 (0.28 × 160) to 72 (0.45 × 160) around (80, 80), and both edges count
// as hits. Going clockwise from 12 o'clock, index 1 covers 0 to 270 degrees and index 2 covers 270
// to 360. A point on a boundary goes to the segment starting there, and the 0.02 arc gaps still
// hit.
void TstDonutMath::hitTest_data() {
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("expected"); // -1: none
    const QList<double> v{0, 30, 10};
    QTest::newRow("3 o'clock, 60 out: index 1") << v << 140.0 << 80.0 << 1;
    QTest::newRow("6 o'clock: still index 1") << v << 80.0 << 140.0 << 1;
    QTest::newRow("9 o'clock: index 2 starts there") << v << 20.0 << 80.0 << 2;
    QTest::newRow("just left of 12 o'clock: index 2") << v << 79.0 << 20.0 << 2;
    QTest::newRow("12 o'clock: index 1") << v << 80.0 << 20.0 << 1;
    QTest::newRow("inner edge 44.8 is inside") << v << 80.0 + 44.8 << 80.0 << 1;
    QTest::newRow("outer edge 72 is inside") << v << 80.0 + 72 << 80.0 << 1;
    QTest::newRow("44 is in the hole") << v << 80.0 + 44 << 80.0 << -1;
    QTest::newRow("73 is outside") << v << 80.0 + 73 << 80.0 << -1;
    QTest::newRow("the centre") << v << 80.0 << 80.0 << -1;
    // The -5 and the 0 take no angle, so 10 covers 0 to 90 degrees and 30 covers 90 to 360. The 6
    // o'clock point (180 degrees) therefore falls in index 3.
    QTest::newRow("negative entries take no angle")
        << QList<double>{-5, 10, 0, 30} << 80.0 << 140.0 << 3;
}

void TstDonutMath::hitTest() {
    QFETCH(QList<double>, values);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, expected);
    std::vector<DonutChartData> e;
    for (double v : values)
        e.push_back({QStringLiteral("x"), v, 0});
    const auto hit = charts::hitTest(e, 160, x, y);
    // A miss comes back as nullopt, and value_or maps it to the -1 that the rows use.
    QCOMPARE(hit.value_or(-1), expected);
}

// Shares are printed with one decimal, so 1/3 reads 33.3% and 2/3 rounds up to 66.7%. A total of
// zero or below gives 0.0% instead of a division.
void TstDonutMath::share_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("text");
    QTest::newRow("quarter") << 25.0 << 100.0 << "25.0%";
    QTest::newRow("third") << 1.0 << 3.0 << "33.3%";
    QTest::newRow("two thirds") << 2.0 << 3.0 << "66.7%";
    QTest::newRow("all") << 40.0 << 40.0 << "100.0%";
    QTest::newRow("zero total") << 5.0 << 0.0 << "0.0%";
    QTest::newRow("negative total") << 5.0 << -10.0 << "0.0%";
}

void TstDonutMath::share() {
    QFETCH(double, value);
    QFETCH(double, total);
    QFETCH(QString, text);
    QCOMPARE(shareText(value, total), text);
}

// The sweep is progress times 2π, held within 0 to 2π, and NaN gives 0. For example, 0.5 gives π
// and 1.3 stops at 2π.
void TstDonutMath::ringSweep_data() {
    QTest::addColumn<double>("progress");
    QTest::addColumn<double>("sweep");
    QTest::newRow("0: track only") << 0.0 << 0.0;
    QTest::newRow("0.5: to 6 o'clock") << 0.5 << kPi;
    QTest::newRow("1.3: the full ring") << 1.3 << 2 * kPi;
    QTest::newRow("below 0") << -0.4 << 0.0;
    QTest::newRow("not a number") << std::nan("") << 0.0;
}

void TstDonutMath::ringSweep() {
    QFETCH(double, progress);
    QFETCH(double, sweep);
    QCOMPARE(charts::ringSweep(progress), sweep);
}

// Items that are not maps still produce an entry with an empty label, so the output has one entry
// per input item. A value that is not numeric reads as 0. A colour is accepted either as a QColor
// or as a "#RRGGBB" string, which becomes opaque 0xFF26A69A.
void TstDonutMath::readEntries() {
    const QVariantList input{
        QVariantMap{{"label", "Rent"}, {"value", 1200}, {"color", QColor(0xFFEC407A)}},
        QVariantMap{{"label", "Food"}, {"value", "not a number"}, {"color", "#26A69A"}},
        QVariant(42),
    };
    const auto e = charts::readEntries(input);
    QCOMPARE(e.size(), size_t(3));
    QCOMPARE(e[0].label, QStringLiteral("Rent"));
    QCOMPARE(e[0].value, 1200.0);
    QCOMPARE(e[0].color, QRgb(0xFFEC407A));
    QCOMPARE(e[1].value, 0.0);
    QCOMPARE(e[1].color, QRgb(0xFF26A69A));
    QCOMPARE(e[2].label, QString());
}

void TstDonutMath::categoryRows() {
    CategoryListModel model;
    model.setEntries({QVariantMap{{"label", "Salary"}, {"value", 3000}, {"color", "#039BE5"}},
                      QVariantMap{{"label", "Rent"}, {"value", 1000}, {"color", "#26A69A"}}});
    QCOMPARE(model.rowCount(), 2);
    const QModelIndex first = model.index(0);
    QCOMPARE(model.data(first, CategoryListModel::LabelRole).toString(), QStringLiteral("Salary"));
    // 3000 of a 4000 total is 75.0%.
    QCOMPARE(model.data(first, CategoryListModel::ShareTextRole).toString(),
             QStringLiteral("75.0%"));
    QCOMPARE(model.data(first, CategoryListModel::AmountTextRole).toString(), formatAmount(3000));
    // A currency change rewrites the amounts.
    setCurrentCurrency(QStringLiteral("EUR"));
    model.setCurrency(QStringLiteral("EUR"));
    QCOMPARE(model.data(first, CategoryListModel::AmountTextRole).toString(), formatAmount(3000));
    QVERIFY(model.data(first, CategoryListModel::AmountTextRole).toString().contains(u'€'));
    QCOMPARE(model.data(first, CategoryListModel::AmountExactRole).toString(),
             QStringLiteral("€3,000"));
    // USD is restored so the later summary rows, which expect "$", still pass.
    setCurrentCurrency(QStringLiteral("USD"));
    // Values summing to 0: every share is 0.0%.
    model.setEntries({QVariantMap{{"label", "A"}, {"value", 0}, {"color", "#039BE5"}},
                      QVariantMap{{"label", "B"}, {"value", 0}, {"color", "#26A69A"}}});
    QCOMPARE(model.data(model.index(1), CategoryListModel::ShareTextRole).toString(),
             QStringLiteral("0.0%"));
}

// Totals use the compact form, so 4000 becomes $4K. Zero entries are dropped from the text, but
// the others keep their position labels, as in C1 and C2. An empty title drops the leading "title,
// ", and an empty or all-zero chart reads "no data".
void TstDonutMath::summary_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<std::vector<DonutChartData>>("entries");
    QTest::addColumn<QString>("text");
    QTest::newRow("title, total, each share in order")
        << "Expense Breakdown" << entries({3000, 1000})
        << "Expense Breakdown, $4K: C0 75.0%, C1 25.0%";
    QTest::newRow("entries at zero are left out")
        << "Income" << entries({0, 2, 1}) << "Income, $3: C1 66.7%, C2 33.3%";
    QTest::newRow("no title") << "" << entries({5}) << "$5: C0 100.0%";
    QTest::newRow("all zero") << "Liabilities" << entries({0, 0}) << "Liabilities, no data";
    QTest::newRow("nothing") << "Liabilities" << entries({}) << "Liabilities, no data";
}

void TstDonutMath::summary() {
    QFETCH(QString, title);
    QFETCH(std::vector<DonutChartData>, entries);
    QFETCH(QString, text);
    QCOMPARE(donutSummary(title, entries), text);
}

PNO_TEST_MAIN(TstDonutMath)
#include "tst_donut_math.moc"
