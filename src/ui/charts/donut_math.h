#pragma once

// The donut's and the category list's arithmetic: segment geometry, the hit test, shares and
// the progress ring's sweep.

#include <QRgb>
#include <QString>

#include <optional>
#include <vector>

namespace pno::charts {

// One segment of a donut, one row of a category list.
struct DonutEntry {
    QString label;
    double value = 0;
    QRgb color = 0;
};

inline constexpr double kDonutInner = 0.28; // of the size
inline constexpr double kDonutOuter = 0.45;
inline constexpr double kDonutRadius = 0.365;
inline constexpr double kDonutWidth = 0.17;
inline constexpr double kDonutGap = 0.04; // radians between segments
inline constexpr double kHighlightWiden = 4;
inline constexpr double kHighlightPush = 5;

[[nodiscard]] double donutTotal(const std::vector<DonutEntry>& entries);

// A segment as painted: angles in radians measured clockwise on screen from 3 o'clock (so
// 12 o'clock is -pi/2), the circle's centre and the stroke width.
struct DonutSegment {
    int index = 0; // position in the full entry list
    double start = 0;
    double sweep = 0;
    double arcStart = 0; // start + half the gap
    double arcSweep = 0; // sweep - the gap
    double centerX = 0;
    double centerY = 0;
    double radius = 0;
    double strokeWidth = 0;
};

// Segments of a donut `size` wide; entries not greater than 0 draw nothing and take no angle.
// `highlight` is widened and pushed outward along its mid-angle.
[[nodiscard]] std::vector<DonutSegment> donutSegments(const std::vector<DonutEntry>& entries,
                                                      double size, std::optional<int> highlight);

// The entry under (x, y) inside a `size` box, by angle within the ring; gaps and the
// highlight's displacement are ignored.
[[nodiscard]] std::optional<int> hitTest(const std::vector<DonutEntry>& entries, double size,
                                         double x, double y);

// The share column: value / total x 100 with one decimal and "%", or "0.0%" when the total is
// not positive.
[[nodiscard]] QString shareText(double value, double total);

// The ring's sweep in radians for a progress: clamped to 0..1 of a full turn.
[[nodiscard]] double ringSweep(double progress);

} // namespace pno::charts
