#pragma once

// What a screen reader says for a chart: one sentence of what the picture shows, since the
// picture itself says nothing to it.

#include "donut_math.h"
#include "line_chart_math.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace pno::charts {

// Per line: "Net Worth, 12 months, from ₹8.1 L to ₹11.95 L" (one month: "Net Worth, 1 month,
// ₹8.1 L"), lines joined by "; ". `months` are the months shown, the lines cut to them.
// Without months or lines: "No data".
[[nodiscard]] QString lineSummary(const std::vector<LineSeriesData>& series,
                                  const QStringList& months);

// "Expense Breakdown, ₹85.2K: Rent 44.6%, Groceries 19.1%": the title, the total and each
// entry above zero with its share, in the entries' order. Nothing above zero: "<title>, no
// data".
[[nodiscard]] QString donutSummary(const QString& title,
                                   const std::vector<DonutChartData>& entries);

} // namespace pno::charts
