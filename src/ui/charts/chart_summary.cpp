/*
 * Builds the one-sentence texts a screen reader gets for a line chart and for a donut. Both
 * functions take already-read series or entries and only read them. They format amounts with
 * formatAmount and donut shares with shareText.
 */
#include "chart_summary.h"

#include "formatters.h"

namespace pno::charts {

namespace {

// "<title>, <rest>", or the rest alone without a title.
QString titled(const QString& title, const QString& rest) {
    return title.isEmpty() ? rest : title + QStringLiteral(", ") + rest;
}

} // namespace

QString lineSummary(const std::vector<LineSeriesData>& series, const QStringList& months) {
    const auto count = static_cast<size_t>(months.size());
    QStringList lines;
    for (const LineSeriesData& line : series) {
        // A line with fewer values than there are months is skipped, not padded. With no months,
        // every line is skipped, and the result is "No data".
        if (count == 0 || line.values.size() < count)
            continue;
        // The first shown value is counted back from the end, so a longer line is read as already
        // cut to its newest months: 14 values against 12 months starts at values[2].
        const double first = line.values.at(line.values.size() - count);
        const double last = line.values.back();
        lines << titled(line.label, count == 1
                                        ? QStringLiteral("1 month, %1").arg(formatAmount(last))
                                        : QStringLiteral("%1 months, from %2 to %3")
                                              .arg(count)
                                              .arg(formatAmount(first), formatAmount(last)));
    }
    return lines.isEmpty() ? QStringLiteral("No data") : lines.join(QStringLiteral("; "));
}

QString donutSummary(const QString& title, const std::vector<DonutChartData>& entries) {
    const double total = donutTotal(entries);
    QStringList shares;
    for (const DonutChartData& entry : entries) {
        if (entry.value > 0)
            shares << entry.label + QLatin1Char(' ') + shareText(entry.value, total);
    }
    // The total includes negative entries, so a positive share can still end here: entries 50 and
    // -80 give a total of -30 and "no data".
    if (shares.isEmpty() || !(total > 0))
        return titled(title, QStringLiteral("no data"));
    return titled(title, formatAmount(total)) + QStringLiteral(": ") +
           shares.join(QStringLiteral(", "));
}

} // namespace pno::charts
