/*
 * Turns the full chart inputs into the window that LineChartWidget draws. Each setter ignores an
 * unchanged value; otherwise it stores the value and runs recompute, which emits windowChanged,
 * and only then emits inputsChanged. So every derived output is already current when either signal
 * arrives.
 */
#include "line_chart_model.h"

#include "chart_input.h"
#include "chart_summary.h"

#include <algorithm>

namespace pno {

LineChartModel::LineChartModel(QObject* parent) : QObject(parent) {}

void LineChartModel::setSeries(const QVariantList& series) {
    if (series == m_series)
        return;
    m_series = series;
    recompute();
    emit inputsChanged();
}

void LineChartModel::setMonths(const QStringList& months) {
    if (months == m_months)
        return;
    m_months = months;
    recompute();
    emit inputsChanged();
}

void LineChartModel::setRange(int range) {
    // Out-of-range ints are clamped onto the enum rather than rejected: -1 becomes the first range
    // and 9 becomes the last.
    const auto r = static_cast<charts::ChartRange>(std::clamp(range, 0, charts::kRangeCount - 1));
    if (r == m_range)
        return;
    m_range = r;
    recompute();
    emit inputsChanged();
}

void LineChartModel::setCurrency(const QString& code) {
    if (code == m_currency)
        return;
    m_currency = code;
    // No currency is passed to recompute; rerunning it only rebuilds the summary and the other
    // outputs from the same data.
    recompute();
    emit inputsChanged();
}

double LineChartModel::plotWidth() const {
    // Never below 1, so a chart with no windowed months still has a positive width.
    return std::max(1.0, static_cast<double>(m_windowMonths.size()) * charts::kPixelsPerMonth);
}

QStringList LineChartModel::rangeCaptions() {
    QStringList out;
    for (int i = 0; i < charts::kRangeCount; ++i)
        out << charts::rangeCaption(static_cast<charts::ChartRange>(i));
    return out;
}

QStringList LineChartModel::rangeNames() {
    QStringList out;
    for (int i = 0; i < charts::kRangeCount; ++i)
        out << charts::rangeName(static_cast<charts::ChartRange>(i));
    return out;
}

void LineChartModel::recompute() {
    m_windowMonths = charts::windowed(m_months, m_range);
    // The window is taken from the end of the months, so first counts the months dropped at the
    // front. If windowed keeps 12 of 36, first is 24, and each series loses its first 24 values
    // below.
    const auto first = static_cast<int>(m_months.size() - m_windowMonths.size());
    const auto all = charts::readSeries(m_series, m_months);
    m_windowSeries = charts::seriesToVariant(all, first, static_cast<int>(m_windowMonths.size()));
    std::vector<charts::LineSeriesData> window = all;
    for (charts::LineSeriesData& s : window)
        s.values.erase(s.values.begin(), s.values.begin() + first);
    m_labelStep = charts::labelStep(static_cast<int>(m_windowMonths.size()));
    m_bounds = charts::yBounds(window);
    m_summary = charts::lineSummary(window, m_windowMonths);
    emit windowChanged();
}

} // namespace pno
