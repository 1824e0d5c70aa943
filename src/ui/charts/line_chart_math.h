#pragma once

// The line charts' arithmetic, free of any painting: which months a range shows, the label
// step, the value bounds, the grid interval, the smooth curve and the chart description
// (points, labels, tooltip lines) the painted items draw from.

#include <QColor>
#include <QList>
#include <QRgb>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace pno::charts {

enum class ChartRange { m6, y1, y3, all };

inline constexpr int kRangeCount = 4;
inline constexpr ChartRange kDefaultRange = ChartRange::y1;
inline constexpr double kPixelsPerMonth = 46.0;
inline constexpr double kValueAxisReserve = 62.0;
inline constexpr double kMonthAxisReserve = 26.0;

// Months in the window; none for "every month".
[[nodiscard]] std::optional<int> windowSize(ChartRange range);
[[nodiscard]] QString rangeCaption(ChartRange range);
// The range in words, for screen readers: "6 months", "1 year", "3 years", "All months".
[[nodiscard]] QString rangeName(ChartRange range);

// The newest `windowSize` keys, or all of them.
[[nodiscard]] QStringList windowed(const QStringList& months, ChartRange range);

// Whether the months (oldest first) run over more than a year, so that month names repeat and
// the axis needs years.
[[nodiscard]] bool spansYears(const QStringList& months);
// "Jan" alone, or "Jan ’25" with the year.
[[nodiscard]] QString monthAxisText(const QString& key, bool withYear);

// 1 up to 12 months, 2 up to 24, 3 beyond.
[[nodiscard]] int labelStep(int monthCount);

// One line of a line chart. Its values are aligned with the chart's month list, one per
// month (read from a month-keyed map by readSeries, a missing month as 0).
struct LineSeriesData {
    QString label;
    QRgb color = 0;
    std::vector<double> values;
    // A line of text per month for the tooltip (a month's change, say); empty for none.
    std::vector<QString> notes;
};

struct Bounds {
    double maxY = 1;
    double minY = 0;
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

// Over every value of every series, widened to include zero from below and padded by 12%.
[[nodiscard]] Bounds yBounds(const std::vector<LineSeriesData>& series);

// A "nice" grid interval (1, 2 or 5 times a power of ten) giving about four to six lines
// between minY and maxY; 0 when the span is empty or not finite.
[[nodiscard]] double niceInterval(double minY, double maxY);

// The multiples of `interval` strictly between minY and maxY, ascending.
[[nodiscard]] std::vector<double> gridValues(double minY, double maxY, double interval);

// Whether month index i of n carries a label: counted back from the newest month.
[[nodiscard]] bool hasMonthLabel(int i, int n, int step);

// Cubic Bezier segment from points[i] to points[i+1] (x = index, y = value).
struct CurveSegment {
    double x0, y0, c1x, c1y, c2x, c2y, x1, y1;
};

// A monotone (Fritsch-Carlson) smooth curve through the points: within each segment it never
// leaves the range of its two end values, so it never overshoots a point.
[[nodiscard]] std::vector<CurveSegment> monotoneCurve(const std::vector<double>& values);

struct AxisLabel {
    double value = 0; // x index for month labels, y value for value labels
    QString text;
};

struct ChartLine {
    QRgb color = 0;
    bool invisible = false; // the fixed axis panel keeps the points but draws no line or fill
    std::vector<double> values;
};

struct TooltipItem {
    QString header; // month, on the first item only
    QString amount;
    QRgb color = 0;
    QString seriesLabel; // only when the chart has more than one series
    QString note;        // the series' note for the month, or empty
};

struct ChartData {
    double minX = 0;
    double maxX = 0;
    double minY = 0;
    double maxY = 1;
    std::vector<ChartLine> lines;
    std::vector<double> grid;           // horizontal grid lines
    std::vector<AxisLabel> valueLabels; // empty when the value axis is hidden
    std::vector<AxisLabel> monthLabels; // empty when the month axis is hidden
    bool showValueAxis = true;
    bool showMonthAxis = true;
    bool interactive = true;
};

struct ChartInput {
    int labelStep = 1;
    std::vector<LineSeriesData> series;
    bool showMonthAxis = true;
    bool showValueAxis = true;
    QStringList months;
    double maxY = 1;
    double minY = 0;
    bool interactive = true;
    bool invisibleLines = false;
};

// The whole description; amounts go through formatAmount and months through monthAxisText,
// with the year when the months span more than a year.
[[nodiscard]] ChartData buildChartData(const ChartInput& in);

// What a tooltip over month index `x` shows: one item per series, in series order.
[[nodiscard]] std::vector<TooltipItem> tooltipItems(const std::vector<LineSeriesData>& series,
                                                    const QStringList& months, int x);

// The tooltip as styled text (the subset Qt Quick's Text renders): month, then each amount in
// bold in its series colour, followed by the series name in small grey type when there are
// several series, in `labelColor`.
[[nodiscard]] QString tooltipRichText(const std::vector<TooltipItem>& items,
                                      const QColor& labelColor = QColor(0x90, 0xA4, 0xAE));

} // namespace pno::charts
