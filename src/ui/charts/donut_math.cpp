/*
 * Turns entry values into donut geometry, a hit test, share text and a ring sweep. Each positive
 * entry gets an angle of value / total × 2π. The angles start at 12 o'clock and run clockwise.
 * hitTest walks the entries in the same order with the same skip rule as donutSegments, so the
 * index it returns is the segment drawn at that angle. donutTotal sums every value, non-positive
 * ones included, and both walks divide by it.
 */
#include "donut_math.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pno::charts {

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;
}

double donutTotal(const std::vector<DonutEntry>& entries) {
    double total = 0;
    for (const DonutEntry& e : entries)
        total += e.value;
    return total;
}

std::vector<DonutSegment> donutSegments(const std::vector<DonutEntry>& entries, double size,
                                        std::optional<int> highlight) {
    std::vector<DonutSegment> out;
    const double total = donutTotal(entries);
    if (!(total > 0))
        return out;
    // -pi/2 is 12 o'clock in the clockwise-on-screen convention of DonutSegment.
    double angle = -std::numbers::pi / 2;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const double value = entries[static_cast<size_t>(i)].value;
        if (!(value > 0))
            continue;
        DonutSegment s;
        s.index = i;
        s.start = angle;
        // For example, values 30, 10 and 0 (total 40) give sweeps of 4.712 and 1.571 radians. The
        // 0 entry is skipped and takes no angle.
        s.sweep = value / total * kTwoPi;
        s.arcStart = angle + kDonutGap / 2;
        s.arcSweep =
            std::max(0.0, s.sweep - kDonutGap); // a sliver smaller than the gap shows as gap
        s.centerX = size / 2;
        s.centerY = size / 2;
        s.radius = kDonutRadius * size;
        s.strokeWidth = kDonutWidth * size;
        // Only the highlighted segment changes. Its stroke widens and its centre moves outward
        // along its mid-angle, in the same units as `size`.
        if (highlight && *highlight == i) {
            const double mid = angle + s.sweep / 2;
            s.strokeWidth += kHighlightWiden;
            s.centerX += kHighlightPush * std::cos(mid);
            s.centerY += kHighlightPush * std::sin(mid);
        }
        out.push_back(s);
        angle += s.sweep;
    }
    return out;
}

std::optional<int> hitTest(const std::vector<DonutEntry>& entries, double size, double x,
                           double y) {
    const double total = donutTotal(entries);
    if (!(total > 0))
        return std::nullopt;
    const double dx = x - size / 2;
    const double dy = y - size / 2;
    const double r = std::sqrt(dx * dx + dy * dy);
    // Both limits count as inside; the tolerance keeps them so after rounding (0.28 x 160 is
    // not exactly 44.8 in binary).
    const double eps = 1e-9 * size;
    // For a size of 160, the ring spans radii 44.8 to 72, and both radii count as inside.
    if (r < kDonutInner * size - eps || r > kDonutOuter * size + eps)
        return std::nullopt;
    // atan2 runs -π..π from 3 o'clock. Adding π/2 puts 12 o'clock at 0, and wrapping negatives
    // gives 0..2π clockwise. For example, a point straight left gives π + π/2 = 1.5π.
    double angle = std::atan2(dy, dx) + std::numbers::pi / 2;
    if (angle < 0)
        angle += kTwoPi;
    double start = 0;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const double value = entries[static_cast<size_t>(i)].value;
        if (!(value > 0))
            continue;
        const double end = start + value / total * kTwoPi;
        // Starts are inclusive and ends exclusive, so an angle on a boundary belongs to the later
        // segment.
        if (angle >= start && angle < end)
            return i;
        start = end;
    }
    return std::nullopt;
}

QString shareText(double value, double total) {
    if (!(total > 0))
        return QStringLiteral("0.0%");
    // For example, 446 of 1000 gives "44.6%".
    return QString::number(value / total * 100, 'f', 1) + QLatin1Char('%');
}

double ringSweep(double progress) {
    // std::clamp would return NaN unchanged, so NaN is mapped to an empty ring first.
    if (std::isnan(progress))
        return 0;
    return std::clamp(progress, 0.0, 1.0) * kTwoPi;
}

} // namespace pno::charts
