#pragma once

#include <QObject>

class QSocketNotifier;

namespace pno {

// Ends the run as closing the window does when the process is asked to stop (SIGTERM, SIGINT,
// SIGHUP): the event loop quits, so the saves still queued reach the disk and the folder lock
// is released. One instance at a time; it restores the default handlers when it goes.
class QuitOnSignals : public QObject {
    Q_OBJECT
public:
    explicit QuitOnSignals(QObject* parent = nullptr);
    ~QuitOnSignals() override;
    QuitOnSignals(const QuitOnSignals&) = delete;
    QuitOnSignals& operator=(const QuitOnSignals&) = delete;

    // Whether the handlers are in place; false when the process gave no socket pair.
    [[nodiscard]] bool active() const { return m_notifier != nullptr; }

private:
    void onSignal();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace pno
