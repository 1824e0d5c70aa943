#pragma once

#include <QString>

namespace pno {

// The stored form of a month a picker chose: 2024, 3 -> "2024-03".
[[nodiscard]] inline QString monthKey(int year, int month) {
    return QStringLiteral("%1-%2")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'));
}

} // namespace pno
