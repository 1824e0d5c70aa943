#pragma once

#include <QDateTime>

#include <optional>

namespace pno {

// The one place the program reads the local clock, so tests can say "today is
// 15 January 2025".
class Clock {
public:
    [[nodiscard]] static QDateTime now();
    [[nodiscard]] static qint64 nowMillis(); // since the epoch, UTC
    static void setFixed(std::optional<QDateTime> localNow);
};

} // namespace pno
