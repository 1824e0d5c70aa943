/*
 * Builds month keys of the form "YYYY-MM", counting back from a date. kMonths() builds the list
 * once from the clock's date, under a mutex, and returns that same list until
 * resetMonthsForTesting() drops it.
 */
#include "app_constants.h"

#include "clock.h"

#include <mutex>
#include <optional>

namespace pno {

namespace {
std::mutex g_monthsMutex;
std::optional<QStringList> g_months;
} // namespace

QStringList monthsEndingAt(QDate date, int count) {
    QStringList keys;
    keys.reserve(count);
    int year = date.year();
    int month = date.month();
    for (int i = 0; i < count; ++i) {
        keys.append(QStringLiteral("%1-%2").arg(year).arg(month, 2, 10, QLatin1Char('0')));
        // Decrementing past January wraps to December of the year before. For example, 2025-02
        // with a count of 3 gives "2025-02", "2025-01", "2024-12".
        if (--month == 0) {
            month = 12;
            --year;
        }
    }
    return keys;
}

const QStringList& kMonths() {
    // The lock covers both the check and the fill, so concurrent first calls build the list only
    // once and all get the same reference.
    std::lock_guard lock(g_monthsMutex);
    if (!g_months)
        g_months = monthsEndingAt(Clock::now().date());
    return *g_months;
}

void resetMonthsForTesting() {
    std::lock_guard lock(g_monthsMutex);
    g_months.reset();
}

} // namespace pno
