#pragma once

#include <algorithm>
#include <cmath>

namespace pno {

// A share clamped to 0..1 for bars and rings. A quotient by zero reads as reached: +inf and
// NaN (0 / 0) are full, -inf (a debt against nothing) is empty.
[[nodiscard]] inline double clampedFraction(double x) {
    if (std::isnan(x))
        return 1;
    return std::clamp(x, 0.0, 1.0);
}

} // namespace pno
