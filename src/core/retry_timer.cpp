/*
 * Supplies the real RetryTimer: a single-shot QTimer owned by the object, whose timeout calls the
 * callback given last.
 */
#include "retry_timer.h"

#include <QTimer>

namespace pno {

namespace {

class QtRetryTimer final : public RetryTimer {
public:
    QtRetryTimer() {
        // With single shot set, each start fires at most once.
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_fire)
                m_fire();
        });
    }
    void start(std::chrono::milliseconds delay, std::function<void()> fire) override {
        m_fire = std::move(fire);
        m_timer.start(delay);
    }
    void stop() override { m_timer.stop(); }

private:
    QTimer m_timer;
    std::function<void()> m_fire;
};

} // namespace

std::unique_ptr<RetryTimer> makeRetryTimer() {
    return std::make_unique<QtRetryTimer>();
}

} // namespace pno
