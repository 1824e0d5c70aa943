/*
 * Returns the real local time, or a pinned time once one is set, with the reader and the setter
 * sharing one mutex.
 */
#include "clock.h"

#include <atomic>
#include <mutex>

namespace pno {

namespace {
std::mutex g_mutex;
std::optional<QDateTime> g_fixed;
} // namespace

QDateTime Clock::now() {
    std::lock_guard lock(g_mutex);
    return g_fixed ? *g_fixed : QDateTime::currentDateTime();
}

qint64 Clock::nowMillis() {
    return now().toMSecsSinceEpoch();
}

void Clock::setFixed(std::optional<QDateTime> localNow) {
    std::lock_guard lock(g_mutex);
    // Passing nullopt unpins the time, so later calls read the real clock again.
    g_fixed = std::move(localNow);
}

} // namespace pno
