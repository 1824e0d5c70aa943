/*
 * Holds the line charts' arithmetic as free functions with no state. Range helpers pick how many
 * of the newest month keys to keep. yBounds, niceInterval and gridValues turn the series' values
 * into a vertical span and its grid. monotoneCurve turns values into Bezier segments.
 * buildChartData gathers a ChartInput into a ChartData: it fits each series to the month count,
 * builds the grid, formats value labels with formatAmount, and picks month labels with
 * hasMonthLabel and monthAxisText. tooltipItems and tooltipRichText build the hover text for one
 * month index.
 */
#include "line_chart_math.h"

#include "formatters.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <limits>

namespace pno::charts {

std::optional<int> windowSize(ChartRange range) {
    switch (range) {
    case ChartRange::m6:
        return 6;
    case ChartRange::y1:
        return 12;
    case ChartRange::y3:
        return 36;
    case ChartRange::all:
        break;
    }
    // "All" has no window, so windowed returns every month for it.
    return std::nullopt;
}

QString rangeCaption(ChartRange range) {
    switch (range) {
    case ChartRange::m6:
        return QStringLiteral("6M");
    case ChartRange::y1:
        return QStringLiteral("1Y");
    case ChartRange::y3:
        return QStringLiteral("3Y");
    case ChartRange::all:
        break;
    }
    return QStringLiteral("All");
}

QString rangeName(ChartRange range) {
    switch (range) {
    case ChartRange::m6:
        return QStringLiteral("6 months");
    case ChartRange::y1:
        return QStringLiteral("1 year");
    case ChartRange::y3:
        return QStringLiteral("3 years");
    case ChartRange::all:
        break;
    }
    return QStringLiteral("All months");
}

QStringList windowed(const QStringList& months, ChartRange range) {
    const auto w = windowSize(range);
    const auto n = months.size();
    // For example, 30 months under y1 keep the newest 12 through mid(18). Under y3, all 30 are
    // returned.
    if (n == 0 || !w || *w >= n)
        return months;
    return months.mid(n - *w);
}

int labelStep(int monthCount) {
    if (monthCount <= 12)
        return 1;
    if (monthCount <= 24)
        return 2;
    return 3;
}

Bounds yBounds(const std::vector<LineSeriesData>& series) {
    double hi = -std::numeric_limits<double>::infinity();
    double lo = std::numeric_limits<double>::infinity();
    for (const LineSeriesData& s : series) {
        for (double v : s.values) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    // lo is still infinite only when no series has a single value, and the default bounds 1 and 0
    // are returned.
    if (lo == std::numeric_limits<double>::infinity())
        return {1, 0};
    // A low above zero is pulled down to 0, while negative lows stay. For example, values 80..120
    // give lo 0, a pad of 14.4, and bounds 134.4 / -14.4.
    lo = std::min(lo, 0.0);
    const double pad = (hi - lo) * 0.12;
    return {hi + pad, lo - pad};
}

namespace {

// How many grid lines an interval gives strictly inside the span.
int lineCount(double minY, double maxY, double interval) {
    return static_cast<int>(gridValues(minY, maxY, interval).size());
}

} // namespace

double niceInterval(double minY, double maxY) {
    const double span = maxY - minY;
    if (!(span > 0) || !std::isfinite(span))
        return 0;
    // This is the power of ten at or below a fifth of the span. Scaled by 0.1, 1 and 10 and by 1,
    // 2 and 5, it yields nine candidates in ascending order.
    const double magnitude = std::pow(10.0, std::floor(std::log10(span / 5)));
    double best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    // Candidates from small to large: on a tie the larger interval wins (fewer, calmer lines).
    for (double scale : {0.1, 1.0, 10.0}) {
        for (double mantissa : {1.0, 2.0, 5.0}) {
            const double interval = mantissa * magnitude * scale;
            // For example, bounds -14.4..134.4 give a magnitude of 10. Interval 20 yields 7 lines
            // (0..120) and 50 yields 3 (0, 50, 100), both 2 away from 5. The later candidate, 50,
            // wins the tie.
            const int distance = std::abs(lineCount(minY, maxY, interval) - 5);
            if (distance <= bestDistance) {
                best = interval;
                bestDistance = distance;
            }
        }
    }
    return best;
}

std::vector<double> gridValues(double minY, double maxY, double interval) {
    std::vector<double> out;
    if (!(interval > 0) || !(maxY > minY) || !std::isfinite(maxY - minY))
        return out;
    // Tolerance against rounding, so a multiple that equals a bound counts as on it.
    const double eps = (maxY - minY) * 1e-9;
    const double first = std::ceil(minY / interval);
    const double last = std::floor(maxY / interval);
    // More than about 1000 multiples between the bounds gives no grid at all.
    if (last - first > 1000)
        return out;
    for (double k = first; k <= last; ++k) {
        const double v = k * interval;
        if (v > minY + eps && v < maxY - eps)
            out.push_back(v == 0 ? 0.0 : v); // no "-0"
    }
    return out;
}

bool hasMonthLabel(int i, int n, int step) {
    // Labels count back from the newest month. With n = 12 and step 3, indices 11, 8, 5 and 2 are
    // labelled, so the newest month always carries a label.
    return i >= 0 && i < n && step > 0 && (n - 1 - i) % step == 0;
}

std::vector<CurveSegment> monotoneCurve(const std::vector<double>& values) {
    const size_t n = values.size();
    std::vector<CurveSegment> out;
    if (n < 2)
        return out;
    std::vector<double> slope(n - 1);
    for (size_t i = 0; i + 1 < n; ++i)
        slope[i] = values[i + 1] - values[i];
    // Tangents: the harmonic mean of the neighbouring slopes where they agree in sign, flat
    // at a peak or a valley. The harmonic mean is at most twice the smaller slope, which
    // keeps every segment monotone.
    std::vector<double> tangent(n);
    // Each end point has only one neighbouring slope and takes it as its tangent.
    tangent[0] = slope[0];
    tangent[n - 1] = slope[n - 2];
    for (size_t i = 1; i + 1 < n; ++i) {
        const double a = slope[i - 1];
        const double b = slope[i];
        // For example, slopes 2 and 6 give 2·2·6/8 = 3. Slopes 2 and -1, or a zero slope, give 0.
        tangent[i] = (a * b > 0) ? 2 * a * b / (a + b) : 0.0;
    }
    out.reserve(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) {
        const auto x = static_cast<double>(i);
        // The points are one x apart, so the control points sit at thirds, each offset from its
        // end value by a third of that end's tangent.
        out.push_back({x, values[i], x + 1.0 / 3, values[i] + tangent[i] / 3, x + 2.0 / 3,
                       values[i + 1] - tangent[i + 1] / 3, x + 1, values[i + 1]});
    }
    return out;
}

bool spansYears(const QStringList& months) {
    if (months.size() < 2)
        return false;
    const std::optional<int> first = monthOrdinal(months.first());
    const std::optional<int> last = monthOrdinal(months.last());
    // The ordinals are months, as the year is taken as ordinal / 12 below. A gap of 12 means the
    // same month a year later, 13 months shown. When a key cannot be read, the count of months
    // decides.
    if (first && last)
        return std::abs(*last - *first) >= 12;
    return months.size() > 12;
}

QString monthAxisText(const QString& key, bool withYear) {
    const QString name = monthShort(key);
    const std::optional<int> ordinal = monthOrdinal(key);
    if (!withYear || !ordinal)
        return name;
    // Only the last two digits of the year are printed, zero-padded, so a year of 2005 shows as
    // "05".
    const int year = *ordinal / 12;
    return name + QStringLiteral(" \u2019") +
           QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0'));
}

ChartData buildChartData(const ChartInput& in) {
    ChartData d;
    const int n = static_cast<int>(in.months.size());
    d.minX = 0;
    // With zero or one month, the x range collapses to 0..0.
    d.maxX = std::max(0, n - 1);
    d.minY = in.minY;
    d.maxY = in.maxY;
    d.showValueAxis = in.showValueAxis;
    d.showMonthAxis = in.showMonthAxis;
    // Invisible lines keep their points for the axis panel but never respond to the pointer.
    d.interactive = in.interactive && !in.invisibleLines;

    for (const LineSeriesData& s : in.series) {
        ChartLine line;
        line.color = in.invisibleLines ? 0x00000000 : s.color;
        line.invisible = in.invisibleLines;
        // Each line gets exactly n values, cut or padded with zeros. For example, 10 values
        // against 12 months end in two zeros.
        line.values.assign(static_cast<size_t>(n), 0.0);
        for (int i = 0; i < n && i < static_cast<int>(s.values.size()); ++i)
            line.values[static_cast<size_t>(i)] = s.values[static_cast<size_t>(i)];
        d.lines.push_back(std::move(line));
    }

    if (d.maxY > d.minY) {
        d.grid = gridValues(d.minY, d.maxY, niceInterval(d.minY, d.maxY));
    } else if (d.maxY == d.minY && std::isfinite(d.minY)) {
        // Every value equal: one line through the middle, labelled with that value.
        d.grid = {d.minY};
    }
    if (in.showValueAxis) {
        for (double v : d.grid) {
            // gridValues returns no value on a bound. In the flat case, the single grid value
            // equals both bounds and keeps its label, because the first condition fails.
            if (d.maxY > d.minY && (v == d.minY || v == d.maxY))
                continue;
            d.valueLabels.push_back({v, formatAmount(v)});
        }
    }
    if (in.showMonthAxis) {
        // Whether to add years is decided once for the whole month list, so every label has the
        // same form.
        const bool withYear = spansYears(in.months);
        for (int i = 0; i < n; ++i) {
            if (hasMonthLabel(i, n, in.labelStep))
                d.monthLabels.push_back(
                    {static_cast<double>(i), monthAxisText(in.months.at(i), withYear)});
        }
    }
    return d;
}

std::vector<TooltipItem> tooltipItems(const std::vector<LineSeriesData>& series,
                                      const QStringList& months, int x) {
    std::vector<TooltipItem> items;
    // An index outside the month list gives no items. A series shorter than x still gives an item,
    // with the value 0.
    if (x < 0 || x >= months.size())
        return items;
    const bool several = series.size() > 1;
    for (const LineSeriesData& s : series) {
        const auto i = static_cast<size_t>(x);
        const double v = i < s.values.size() ? s.values[i] : 0.0;
        TooltipItem item;
        if (items.empty())
            item.header = monthAxisText(months.at(x), true);
        item.amount =
            formatAmountExact(v); // the point itself, to the cent: the axis already rounds
        if (i < s.notes.size())
            item.note = s.notes[i];
        item.color = s.color;
        if (several)
            item.seriesLabel = s.label;
        items.push_back(std::move(item));
    }
    return items;
}

QString tooltipRichText(const std::vector<TooltipItem>& items, const QColor& labelColor) {
    QString out;
    for (const TooltipItem& item : items) {
        if (!item.header.isEmpty())
            out += item.header.toHtmlEscaped() + QStringLiteral("<br>");
        else if (!out.isEmpty())
            out += QStringLiteral("<br>");
        // The colour's alpha is dropped, since name() gives "#rrggbb".
        const QString color = QColor::fromRgb(item.color).name();
        // Every text from the data is HTML-escaped, so a label containing "<" or "&" shows
        // literally instead of being read as markup.
        out += QStringLiteral("<b><font color=\"%1\">%2</font></b>")
                   .arg(color, item.amount.toHtmlEscaped());
        if (!item.seriesLabel.isEmpty())
            out += QStringLiteral("&nbsp;&nbsp;<small><font color=\"%1\">%2</font></small>")
                       .arg(labelColor.name(), item.seriesLabel.toHtmlEscaped());
        if (!item.note.isEmpty())
            out += QStringLiteral("<br><small><font color=\"%1\">%2</font></small>")
                       .arg(labelColor.name(), item.note.toHtmlEscaped());
    }
    return out;
}

} // namespace pno::charts
