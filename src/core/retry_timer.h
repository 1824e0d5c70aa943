#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace pno {

// Calls back once, on the thread that started it, after a delay; a new start replaces the
// one waiting. The state retries a failed save through it; tests fire it themselves.
class RetryTimer {
public:
    virtual ~RetryTimer() = default;
    virtual void start(std::chrono::milliseconds delay, std::function<void()> fire) = 0;
    virtual void stop() = 0;
};

// The real one, on a QTimer.
[[nodiscard]] std::unique_ptr<RetryTimer> makeRetryTimer();

} // namespace pno
