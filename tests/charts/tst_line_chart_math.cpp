/*
 * Tests the line chart math and the LineChartModel. Covered are windowing months by range, label
 * spacing, padded y bounds, nice grid intervals, axis and tooltip text, the monotone curve, and
 * the spoken summary. Helpers build "YYYY-MM" month keys, single series, and lists of labelled x
 * indexes. Most tests fill a ChartInput for buildChartData, or call pno::charts functions
 * directly, and compare the results with hand-worked numbers. The model tests set months, then
 * series, then range, before reading the window, the bounds and the summary. Tests that change the
 * currency restore USD afterwards.
 */
#include "chart_input.h"
#include "chart_summary.h"
#include "formatters.h"
#include "line_chart_math.h"
#include "line_chart_model.h"
#include "test_support.h"

#include <QTest>

#include <cmath>

using namespace pno;
using namespace pno::charts;

// Makes LineSeriesData a Qt meta-type so vectors of it can be a data column in summary_data.
Q_DECLARE_METATYPE(pno::charts::LineSeriesData)

namespace {

// "2024-01", "2024-02", ... n keys.
QStringList monthKeys(int n, int startYear = 2024) {
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QStringLiteral("%1-%2").arg(startYear + i / 12).arg(i % 12 + 1, 2, 10, QChar('0'));
    return out;
}

// The braces follow LineSeriesData's member order: label, colour, then values.
LineSeriesData line(std::vector<double> values, QString label = QStringLiteral("A"),
                    QRgb color = 0xFF039BE5) {
    return {std::move(label), color, std::move(values)};
}

// An axis label stores its x position as a double, so this converts it back to the month index it
// marks.
QList<int> labelledIndexes(const ChartData& d) {
    QList<int> out;
    for (const AxisLabel& l : d.monthLabels)
        out << static_cast<int>(l.value);
    return out;
}

} // namespace

class TstLineChartMath : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setCurrentCurrency(QStringLiteral("USD")); }

    void windowed_data();
    void windowed();
    void labelStep_data();
    void labelStep();
    void bounds_data();
    void bounds();
    void niceInterval_data();
    void niceInterval();
    void niceIntervalStaysNice();
    void gridIsStrictlyInside_data();
    void gridIsStrictlyInside();
    void monthLabels_data();
    void monthLabels();
    void valueLabels();
    void missingMonthIsZero();
    void fixedPanelLines();
    void tooltip_data();
    void tooltip();
    void axisText_data();
    void axisText();
    void notesReachTheTooltip();
    void curveNeverOvershoots_data();
    void curveNeverOvershoots();
    void chartModelWindows_data();
    void chartModelWindows();
    void summary_data();
    void summary();
    void chartModelSummaryFollowsRangeAndCurrency();
};

// Each range keeps only the newest months: 6, 12 or 36, or every month for All. When there are
// fewer months than the window, all of them are kept, so 24 months under 3Y stays 24 while 240 is
// cut to 36.
void TstLineChartMath::windowed_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("expectedCount");
    QTest::newRow("empty, 6M") << 0 << int(ChartRange::m6) << 0;
    QTest::newRow("24, 6M: newest six") << 24 << int(ChartRange::m6) << 6;
    QTest::newRow("24, 1Y: newest twelve") << 24 << int(ChartRange::y1) << 12;
    QTest::newRow("24, 3Y: all") << 24 << int(ChartRange::y3) << 24;
    QTest::newRow("24, All") << 24 << int(ChartRange::all) << 24;
    QTest::newRow("3, 1Y: fewer than the window") << 3 << int(ChartRange::y1) << 3;
    QTest::newRow("6, 6M: exactly the window") << 6 << int(ChartRange::m6) << 6;
    QTest::newRow("240, 3Y") << 240 << int(ChartRange::y3) << 36;
}

void TstLineChartMath::windowed() {
    QFETCH(int, count);
    QFETCH(int, range);
    QFETCH(int, expectedCount);
    const QStringList months = monthKeys(count);
    const QStringList w = charts::windowed(months, static_cast<ChartRange>(range));
    QCOMPARE(w.size(), expectedCount);
    // Always the newest months, in their order.
    QCOMPARE(w, months.mid(count - expectedCount));
}

// The rows show step 1 up to 12 months, step 2 from 13 to 24, and step 3 at 25 and at 240.
void TstLineChartMath::labelStep_data() {
    QTest::addColumn<int>("months");
    QTest::addColumn<int>("step");
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("12") << 12 << 1;
    QTest::newRow("13") << 13 << 2;
    QTest::newRow("24") << 24 << 2;
    QTest::newRow("25") << 25 << 3;
    QTest::newRow("240") << 240 << 3;
}

void TstLineChartMath::labelStep() {
    QFETCH(int, months);
    QFETCH(int, step);
    QCOMPARE(charts::labelStep(months), step);
}

// Each row's bounds add 12% of the span on both sides. In the first row, the lower end is pulled
// to 0 before padding: 0..500 has a span of 500, so the padding is 60 and the result is -60..560.
// For all-negative values the top is not raised to 0: -100..-50 pads by 6 to give -106..-44.
void TstLineChartMath::bounds_data() {
    QTest::addColumn<QVariantList>("series");
    QTest::addColumn<int>("monthCount");
    QTest::addColumn<double>("minY");
    QTest::addColumn<double>("maxY");
    auto s = [](QVariantList values) {
        return QVariantMap{{"label", "S"}, {"color", "#039BE5"}, {"values", values}};
    };
    QTest::newRow("100 to 500") << QVariantList{s({100, 300, 500})} << 3 << -60.0 << 560.0;
    QTest::newRow("-200 to 300") << QVariantList{s({-200, 0}), s({300, 100})} << 2 << -260.0
                                 << 360.0;
    QTest::newRow("all negative: zero not added above")
        << QVariantList{s({-100, -50})} << 2 << -106.0 << -44.0;
    // With no series or no months there is nothing to measure, and the bounds fall back to 0..1.
    QTest::newRow("no series") << QVariantList{} << 3 << 0.0 << 1.0;
    QTest::newRow("no months") << QVariantList{s({})} << 0 << 0.0 << 1.0;
    // All-zero values give the empty span 0..0, with no padding, unlike the no-data rows.
    QTest::newRow("every value 0") << QVariantList{s({0, 0, 0})} << 3 << 0.0 << 0.0;
    // The third month, absent from the list, reads as 0. That gives 0..300 padded by 36.
    QTest::newRow("short list: the missing month is 0")
        << QVariantList{s({200, 300})} << 3 << -36.0 << 336.0;
    // As a map, month 2024-02 is absent and reads as 0, giving 0..200 padded by 24.
    QVariantMap byMonth{{"2024-01", 100}, {"2024-03", 200}};
    QTest::newRow("month map: the missing month is 0")
        << QVariantList{QVariantMap{{"label", "S"}, {"color", "#039BE5"}, {"values", byMonth}}} << 3
        << -24.0 << 224.0;
}

void TstLineChartMath::bounds() {
    QFETCH(QVariantList, series);
    QFETCH(int, monthCount);
    QFETCH(double, minY);
    QFETCH(double, maxY);
    // readSeries aligns each series to the given month keys before the bounds are taken.
    const Bounds b = yBounds(readSeries(series, monthKeys(monthCount)));
    QVERIFY2(std::abs(b.minY - minY) < 1e-9, qPrintable(QString::number(b.minY)));
    QVERIFY2(std::abs(b.maxY - maxY) < 1e-9, qPrintable(QString::number(b.maxY)));
}

// Each expected interval is 1, 2 or 5 times a power of ten. For example, a span of 620 gives 100,
// and a span of 124000 gives 20000. An empty or inverted range gives 0.
void TstLineChartMath::niceInterval_data() {
    QTest::addColumn<double>("minY");
    QTest::addColumn<double>("maxY");
    QTest::addColumn<double>("interval");
    QTest::newRow("-60..560") << -60.0 << 560.0 << 100.0;
    QTest::newRow("-260..360") << -260.0 << 360.0 << 100.0;
    QTest::newRow("-106..-44") << -106.0 << -44.0 << 10.0;
    QTest::newRow("0..1") << 0.0 << 1.0 << 0.2;
    QTest::newRow("-24..224") << -24.0 << 224.0 << 50.0;
    QTest::newRow("lakhs") << -12000.0 << 112000.0 << 20000.0;
    QTest::newRow("empty span") << 0.0 << 0.0 << 0.0;
    QTest::newRow("inverted") << 5.0 << 1.0 << 0.0;
}

void TstLineChartMath::niceInterval() {
    QFETCH(double, minY);
    QFETCH(double, maxY);
    QFETCH(double, interval);
    QCOMPARE(charts::niceInterval(minY, maxY), interval);
}

void TstLineChartMath::niceIntervalStaysNice() {
    // Spans over many magnitudes and offsets: the interval is 1, 2 or 5 times a power of ten
    // and gives a readable number of lines.
    for (double span = 0.37; span < 1e9; span *= 1.37) {
        for (double offset : {0.0, -0.12, -0.5, -1.0}) {
            const double lo = offset * span;
            const double hi = lo + span;
            const double interval = charts::niceInterval(lo, hi);
            // Dividing by the power of ten below the interval leaves its leading factor; for
            // example, 200 gives 2.
            const double mantissa = interval / std::pow(10.0, std::floor(std::log10(interval)));
            QVERIFY2(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 ||
                         std::abs(mantissa - 5) < 1e-9,
                     qPrintable(QStringLiteral("span %1 interval %2").arg(span).arg(interval)));
            // Only lines strictly inside the range are counted, and a readable chart has 3 to 7 of
            // them.
            const auto lines = gridValues(lo, hi, interval).size();
            QVERIFY2(lines >= 3 && lines <= 7,
                     qPrintable(QStringLiteral("span %1: %2 lines").arg(span).arg(lines)));
        }
    }
}

// Grid values are the multiples of the interval strictly between the bounds, so bounds that are
// themselves multiples are left out. The expected values are compared as exact doubles, which is
// why the third is written as floating-point arithmetic produces it.
void TstLineChartMath::gridIsStrictlyInside_data() {
    QTest::addColumn<double>("minY");
    QTest::addColumn<double>("maxY");
    QTest::addColumn<double>("interval");
    QTest::addColumn<QList<double>>("values");
    QTest::newRow("bounds on multiples are left out")
        << 0.0 << 1.0 << 0.2 << QList<double>{0.2, 0.4, 0.6000000000000001, 0.8};
    QTest::newRow("padded bounds")
        << -60.0 << 560.0 << 100.0 << QList<double>{0, 100, 200, 300, 400, 500};
    QTest::newRow("all negative") << -106.0 << -44.0 << 10.0
                                  << QList<double>{-100, -90, -80, -70, -60, -50};
    // A zero interval yields no lines instead of an endless loop of multiples.
    QTest::newRow("no interval") << 0.0 << 1.0 << 0.0 << QList<double>{};
}

void TstLineChartMath::gridIsStrictlyInside() {
    QFETCH(double, minY);
    QFETCH(double, maxY);
    QFETCH(double, interval);
    QFETCH(QList<double>, values);
    const auto grid = gridValues(minY, maxY, interval);
    QCOMPARE(QList<double>(grid.begin(), grid.end()), values);
}

// Labels are counted back from the newest month every labelStep months. The oldest month is
// labelled only if it falls on that step. For example, 14 months with step 2 label 13, 11, ..., 1,
// while 13 months label 12 down to 0. With 26 months, step 3 labels 25, 22, ..., 1.
void TstLineChartMath::monthLabels_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("labelled");
    QTest::newRow("14: oldest unlabelled") << 14 << QList<int>{1, 3, 5, 7, 9, 11, 13};
    QTest::newRow("13: oldest labelled") << 13 << QList<int>{0, 2, 4, 6, 8, 10, 12};
    QTest::newRow("12: every month") << 12 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    QTest::newRow("24: every second back from the newest")
        << 24 << QList<int>{1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23};
    QTest::newRow("26: every third") << 26 << QList<int>{1, 4, 7, 10, 13, 16, 19, 22, 25};
    QTest::newRow("1: the single month") << 1 << QList<int>{0};
}

void TstLineChartMath::monthLabels() {
    QFETCH(int, count);
    QFETCH(QList<int>, labelled);
    ChartInput in;
    in.months = monthKeys(count);
    in.labelStep = charts::labelStep(count);
    in.series = {line(std::vector<double>(static_cast<size_t>(count), 1.0))};
    const ChartData d = buildChartData(in);
    QCOMPARE(labelledIndexes(d), labelled);
    // More than a year of months repeats month names: the labels carry the year then.
    for (const AxisLabel& l : d.monthLabels)
        QCOMPARE(l.text, monthAxisText(in.months.at(static_cast<int>(l.value)), count > 12));
    // The x axis runs over month indexes, from 0 to count - 1.
    QCOMPARE(d.minX, 0.0);
    QCOMPARE(d.maxX, double(count - 1));

    // Hiding the month axis drops its labels entirely.
    in.showMonthAxis = false;
    QVERIFY(buildChartData(in).monthLabels.empty());
}

void TstLineChartMath::valueLabels() {
    ChartInput in;
    in.months = monthKeys(3);
    in.series = {line({0, 0.5, 1})};
    // minY and maxY are set directly here, giving an interval of 0.2 and four interior lines.
    in.minY = 0;
    in.maxY = 1;
    const ChartData d = buildChartData(in);
    // No label at the axis minimum or maximum, though both are multiples of the interval.
    QStringList texts;
    for (const AxisLabel& l : d.valueLabels) {
        QVERIFY(l.value > in.minY && l.value < in.maxY);
        texts << l.text;
    }
    QCOMPARE(texts, (QStringList{formatAmount(0.2), formatAmount(0.4), formatAmount(0.6),
                                 formatAmount(0.8)}));
    QCOMPARE(d.grid.size(), size_t(4));

    // Hiding the value axis drops the labels but keeps the four grid lines.
    in.showValueAxis = false;
    QVERIFY(buildChartData(in).valueLabels.empty());
    QCOMPARE(buildChartData(in).grid.size(), size_t(4));
}

void TstLineChartMath::missingMonthIsZero() {
    const QStringList months = monthKeys(4);
    // Only the first and last months have values; the two in between are absent from the map and
    // must come out as 0.
    const QVariantMap byMonth{{months[0], 10}, {months[3], 40}};
    const QVariantList input{
        QVariantMap{{"label", "Net Worth"}, {"color", QColor(0xFF26A69A)}, {"values", byMonth}}};
    ChartInput in;
    in.months = months;
    in.series = readSeries(input, months);
    const ChartData d = buildChartData(in);
    QCOMPARE(d.lines.size(), size_t(1));
    QCOMPARE(d.lines[0].values, (std::vector<double>{10, 0, 0, 40}));
    QCOMPARE(d.lines[0].color, QRgb(0xFF26A69A));
    QVERIFY(!d.lines[0].invisible);
}

void TstLineChartMath::fixedPanelLines() {
    ChartInput in;
    in.months = monthKeys(3);
    in.series = {line({1, 2, 3}), line({3, 2, 1}, "B", 0xFFFFA726)};
    // With invisible lines and no month axis, each line keeps its points but gets zero alpha. The
    // chart data then also reports itself as not interactive.
    in.invisibleLines = true;
    in.showMonthAxis = false;
    const ChartData d = buildChartData(in);
    QCOMPARE(d.lines.size(), size_t(2));
    for (const ChartLine& l : d.lines) {
        QVERIFY(l.invisible);
        QCOMPARE(qAlpha(l.color), 0);
        QCOMPARE(l.values.size(), size_t(3)); // same points as the plot
    }
    QVERIFY(!d.interactive);
}

// x is the index of the hovered month in the three-month list below.
void TstLineChartMath::tooltip_data() {
    QTest::addColumn<int>("seriesCount");
    QTest::addColumn<int>("x");
    QTest::newRow("two series") << 2 << 1;
    QTest::newRow("one series") << 1 << 0;
    QTest::newRow("three series, newest month") << 3 << 2;
}

void TstLineChartMath::tooltip() {
    QFETCH(int, seriesCount);
    QFETCH(int, x);
    // Each tooltip item carries the series' own colour. The month header appears only on the first
    // item, and a series label appears only when there is more than one series. An x outside the
    // months gives no items.
    const QStringList months{"2024-11", "2024-12", "2025-01"};
    const std::vector<LineSeriesData> all{line({100, 2500, 3}, "Income", 0xFF039BE5),
                                          line({40, -700, 5}, "Expenses", 0xFFFFA726),
                                          line({1, 2, 3}, "Other", 0xFF7E57C2)};
    const std::vector<LineSeriesData> series(all.begin(), all.begin() + seriesCount);
    const auto items = tooltipItems(series, months, x);
    QCOMPARE(int(items.size()), seriesCount);
    for (int i = 0; i < seriesCount; ++i) {
        const TooltipItem& item = items[static_cast<size_t>(i)];
        // The month once, on the first item.
        QCOMPARE(item.header, i == 0 ? monthAxisText(months[x], true) : QString());
        // The point's own amount, to the cent, where the axis labels are rounded.
        QCOMPARE(item.amount, formatAmountExact(series[static_cast<size_t>(i)].values[size_t(x)]));
        QCOMPARE(item.color, series[static_cast<size_t>(i)].color);
        QCOMPARE(item.seriesLabel,
                 seriesCount > 1 ? series[static_cast<size_t>(i)].label : QString());
    }
    // Income at the middle month is 2500, which is checked as the literal "$2,500".
    if (x == 1)
        QCOMPARE(items[0].amount, QStringLiteral("$2,500"));
    const QString rich = tooltipRichText(items);
    QCOMPARE(rich.count(monthAxisText(months[x], true)), 1);
    // A double non-breaking space appears in the rich text only when several series are shown.
    QCOMPARE(rich.contains(QStringLiteral("&nbsp;&nbsp;")), seriesCount > 1);
    // The first series' colour appears in the rich text as its QColor name, in "#rrggbb" form.
    QVERIFY(rich.contains(QColor::fromRgb(series[0].color).name()));
    QVERIFY(tooltipItems(series, months, 3).empty());
    QVERIFY(tooltipItems(series, months, -1).empty());
}

// The rows show that years are marked by month count, not by calendar: twelve months across two
// years read plain, while thirteen or more carry a right single quote and a two-digit year, as in
// "Jan ’00". Keys that cannot be parsed do not span years and are shown as they stand.
void TstLineChartMath::axisText_data() {
    QTest::addColumn<QStringList>("months");
    QTest::addColumn<bool>("spans");
    QTest::addColumn<QString>("first"); // the first month's label
    QTest::newRow("a year within one year") << monthKeys(12) << false << "Jan";
    QTest::newRow("a year across two years")
        << monthKeys(12, 2024).mid(6) + monthKeys(6, 2025) << false << "Jul";
    QTest::newRow("thirteen months") << monthKeys(13) << true << "Jan \u201924";
    QTest::newRow("three years") << monthKeys(36, 2023) << true << "Jan \u201923";
    QTest::newRow("year 2000") << monthKeys(24, 2000) << true << "Jan \u201900";
    QTest::newRow("one month") << monthKeys(1) << false << "Jan";
    QTest::newRow("malformed keys fall back to the count") << QStringList{"x", "y"} << false << "x";
}

void TstLineChartMath::axisText() {
    QFETCH(QStringList, months);
    QFETCH(bool, spans);
    QFETCH(QString, first);
    QCOMPARE(spansYears(months), spans);
    QCOMPARE(monthAxisText(months.first(), spans), first);
    // Tooltips name the year always.
    QCOMPARE(monthAxisText(QStringLiteral("2025-06"), true), QStringLiteral("Jun \u201925"));
}

void TstLineChartMath::notesReachTheTooltip() {
    const QStringList months = monthKeys(4);
    const QVariantList input{QVariantMap{{"label", "Net Worth"},
                                         {"color", QColor(0xFF26A69A)},
                                         {"values", QVariantList{1, 2, 3, 4}},
                                         {"notes", QVariantList{"a", "b", "c", "+$1 (+33.3%)"}}}};
    // Windowed to the newest two months, as a range does, then read back.
    const QVariantList window = seriesToVariant(readSeries(input, months), 2, 2);
    const auto series = readSeries(window, months.mid(2));
    const auto items = tooltipItems(series, months.mid(2), 1);
    QCOMPARE(items.size(), size_t(1));
    // The note from the last of the four original months survives the round trip and reaches the
    // rich text.
    QCOMPARE(items[0].note, QStringLiteral("+$1 (+33.3%)"));
    QVERIFY(tooltipRichText(items).contains(QStringLiteral("+$1 (+33.3%)")));
    // Without notes there is no note line.
    QVERIFY(tooltipItems({line({1, 2})}, months.mid(0, 2), 1)[0].note.isEmpty());
}

// Each segment is a cubic Bézier curve with end heights y0 and y1 and control heights c1y and c2y.
// The test samples 101 points per segment and requires every one to stay within that pair's
// minimum and maximum. The rows mix flat runs, jumps and sign changes, which is where a smooth
// curve would overshoot.
void TstLineChartMath::curveNeverOvershoots_data() {
    QTest::addColumn<QList<double>>("values");
    QTest::newRow("rising") << QList<double>{1, 2, 3, 10, 11};
    QTest::newRow("peak") << QList<double>{0, 100, 0};
    QTest::newRow("plateau then jump") << QList<double>{5, 5, 5, 80, 80};
    QTest::newRow("zigzag") << QList<double>{3, -4, 8, -1, 0, 12, -12};
    QTest::newRow("steep after flat") << QList<double>{0, 0.1, 1000, 1000.5};
    QTest::newRow("two points") << QList<double>{-3, 7};
}

void TstLineChartMath::curveNeverOvershoots() {
    QFETCH(QList<double>, values);
    const std::vector<double> v(values.begin(), values.end());
    const auto curve = monotoneCurve(v);
    // There is one segment per pair of neighbouring points, and a single point yields no segment.
    QCOMPARE(curve.size(), v.size() - 1);
    for (size_t i = 0; i < curve.size(); ++i) {
        const CurveSegment& c = curve[i];
        QCOMPARE(c.y0, v[i]);
        QCOMPARE(c.y1, v[i + 1]);
        const double lo = std::min(v[i], v[i + 1]);
        const double hi = std::max(v[i], v[i + 1]);
        for (int k = 0; k <= 100; ++k) {
            const double t = k / 100.0;
            const double u = 1 - t;
            // This is the Bernstein form of a cubic Bézier curve, evaluated at t.
            const double y =
                u * u * u * c.y0 + 3 * u * u * t * c.c1y + 3 * u * t * t * c.c2y + t * t * t * c.y1;
            QVERIFY2(y >= lo - 1e-9 && y <= hi + 1e-9,
                     qPrintable(QStringLiteral("segment %1 at t=%2: %3").arg(i).arg(t).arg(y)));
        }
    }
    QVERIFY(monotoneCurve({5}).empty());
}

// The range is given as a plain int, from 0 for the 6M row to 3 for All. The plot width is 46 per
// month: 276 / 6, 552 / 12 and 1104 / 24. Only the 6M window does not scroll.
void TstLineChartMath::chartModelWindows_data() {
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("months");
    QTest::addColumn<bool>("scrolling");
    QTest::addColumn<double>("plotWidth");
    QTest::addColumn<int>("step");
    QTest::newRow("6M") << 0 << 6 << false << 276.0 << 1;
    QTest::newRow("1Y: 552 wide, every month") << 1 << 12 << true << 552.0 << 1;
    QTest::newRow("3Y: 1104 wide, every second") << 2 << 24 << true << 1104.0 << 2;
    QTest::newRow("All") << 3 << 24 << true << 1104.0 << 2;
}

void TstLineChartMath::chartModelWindows() {
    QFETCH(int, range);
    QFETCH(int, months);
    QFETCH(bool, scrolling);
    QFETCH(double, plotWidth);
    QFETCH(int, step);
    LineChartModel model;
    // A new model starts at range 1, the 1Y window.
    QCOMPARE(model.range(), 1); // starts at 1Y
    const QStringList all = monthKeys(24);
    QVariantList values;
    for (int i = 0; i < 24; ++i)
        values << i * 10.0;
    model.setMonths(all);
    model.setSeries(
        {QVariantMap{{"label", "Net Worth"}, {"color", "#546E7A"}, {"values", values}}});
    model.setRange(range);
    QCOMPARE(model.windowMonths(), all.mid(24 - months));
    QCOMPARE(model.scrolling(), scrolling);
    QCOMPARE(model.plotWidth(), plotWidth);
    QCOMPARE(model.labelStep(), step);
    // The window's series are cut to the same months, and the bounds cover only them.
    const QVariantList cut = model.windowSeries().constFirst().toMap().value("values").toList();
    QCOMPARE(cut.size(), months);
    QCOMPARE(cut.constFirst().toDouble(), (24 - months) * 10.0);
    // Every window includes the newest month, whose value is 230. Padding the span 0..230 by 12%
    // therefore puts the top at 257.6 for every row.
    QCOMPARE(model.maxY(), 230 + 230 * 0.12);
    QVERIFY(!model.empty());
    // Clearing the months makes the model empty again.
    model.setMonths({});
    QVERIFY(model.empty());
}

// Amounts use the compact form, so 81000 reads $81K and 119500 reads $119.5K. Several series are
// joined with "; ". A single month gives that month's amount instead of a from-to pair. An empty
// label leaves only the numbers, and no months or no lines give "No data".
void TstLineChartMath::summary_data() {
    QTest::addColumn<std::vector<LineSeriesData>>("series");
    QTest::addColumn<int>("months");
    QTest::addColumn<QString>("text");
    QTest::newRow("one line: its first and last month")
        << std::vector{line({81000, 90000, 119500}, "Net Worth")} << 3
        << "Net Worth, 3 months, from $81K to $119.5K";
    QTest::newRow("two lines, one sentence each")
        << std::vector{line({5000, 5200}, "Income"), line({3000, 2500}, "Expenses")} << 2
        << "Income, 2 months, from $5K to $5.2K; Expenses, 2 months, from $3K to $2.5K";
    QTest::newRow("a falling line below zero") << std::vector{line({-1200, -4000}, "Savings")} << 2
                                               << "Savings, 2 months, from -$1.2K to -$4K";
    QTest::newRow("one month: its amount")
        << std::vector{line({70}, "Net Worth")} << 1 << "Net Worth, 1 month, $70";
    QTest::newRow("no label: the numbers alone")
        << std::vector{line({1, 2}, "")} << 2 << "2 months, from $1 to $2";
    QTest::newRow("no months") << std::vector{line({}, "Net Worth")} << 0 << "No data";
    QTest::newRow("no lines") << std::vector<LineSeriesData>{} << 6 << "No data";
}

void TstLineChartMath::summary() {
    QFETCH(std::vector<LineSeriesData>, series);
    QFETCH(int, months);
    QFETCH(QString, text);
    QCOMPARE(lineSummary(series, monthKeys(months)), text);
}

// The model's sentence covers the months in the window, and is rewritten in a new currency.
void TstLineChartMath::chartModelSummaryFollowsRangeAndCurrency() {
    LineChartModel model;
    QVariantList values;
    for (int i = 1; i <= 24; ++i)
        values << i * 1000.0;
    model.setMonths(monthKeys(24));
    model.setSeries(
        {QVariantMap{{"label", "Net Worth"}, {"color", "#546E7A"}, {"values", values}}});
    // The default 1Y window holds months 13 to 24, whose values are 13000 to 24000.
    QCOMPARE(model.summary(), QStringLiteral("Net Worth, 12 months, from $13K to $24K"));
    model.setRange(int(ChartRange::m6));
    // The 6M window holds months 19 to 24.
    QCOMPARE(model.summary(), QStringLiteral("Net Worth, 6 months, from $19K to $24K"));
    setCurrentCurrency(QStringLiteral("INR"));
    model.setCurrency(QStringLiteral("INR"));
    // After the currency changes to INR, the summary is rewritten with the rupee sign.
    QCOMPARE(model.summary(), QStringLiteral("Net Worth, 6 months, from ₹19K to ₹24K"));
    // USD is restored so later slots keep their dollar strings.
    setCurrentCurrency(QStringLiteral("USD"));
    model.setMonths({});
    QCOMPARE(model.summary(), QStringLiteral("No data"));
}

PNO_TEST_MAIN(TstLineChartMath)
#include "tst_line_chart_math.moc"
