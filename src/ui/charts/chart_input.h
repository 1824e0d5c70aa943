#pragma once

// Reads the charts' QML inputs into plain values. Series and entries arrive as lists of
// maps (JavaScript objects from QML, QVariantMaps from a view model):
//   series entry: { label: string, color: color or "#RRGGBB", values: ... } where values is
//                 either a list of numbers aligned with the month list, or a map from month
//                 key to number; a month missing from either counts as 0; optional
//                 notes: a list of texts aligned with the months, one tooltip line each.
//   donut entry:  { label: string, value: number, color: color or "#RRGGBB" }
// Anything unreadable counts as empty text, 0 or transparent.

#include "donut_math.h"
#include "line_chart_math.h"

#include <QVariant>

namespace pno::charts {

[[nodiscard]] QRgb readColor(const QVariant& v);
[[nodiscard]] std::vector<LineSeriesData> readSeries(const QVariantList& series,
                                                     const QStringList& months);
[[nodiscard]] std::vector<DonutChartData> readEntries(const QVariantList& entries);

// The series cut to the months [first, first + count) of the list they were read against,
// back in the QML shape (values as a list of numbers).
[[nodiscard]] QVariantList seriesToVariant(const std::vector<LineSeriesData>& series, int first,
                                           int count);

} // namespace pno::charts
