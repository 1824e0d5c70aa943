#pragma once

#include "../models.h"
#include "file_writer.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace pno {

struct SaveJob {
    QString folder;
    QString suffix;
    StorageData data;
};

// Background saves on one worker thread. At most one save runs; a request for a folder
// and suffix that already has a save waiting replaces that waiting snapshot, so a burst of
// changes during a save costs one more save, and the newest snapshot is what ends on disk.
// Waiting saves for other targets keep their place and run in request order.
class SaveQueue : public QObject {
    Q_OBJECT
public:
    explicit SaveQueue(std::shared_ptr<FileWriter> writer, QObject* parent = nullptr);
    ~SaveQueue() override; // finishes every waiting save first

    // Queues a save and returns its ticket. A ticket whose snapshot was replaced before it
    // started finishes together with the save that replaced it.
    quint64 request(SaveJob job);

    // Blocks until the save of `ticket` has finished; returns its error, if any.
    std::optional<QString> waitFor(quint64 ticket);
    // Blocks until nothing runs or waits.
    void waitForIdle();
    [[nodiscard]] bool isIdle() const;

signals:
    // Emitted on the worker thread; receivers in other threads get it queued.
    void saveFinished(quint64 ticket, bool ok, const QString& error);

private:
    struct Pending {
        SaveJob job;
        QList<quint64> tickets;
    };
    void run();

    std::shared_ptr<FileWriter> m_writer;
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<Pending> m_pending;
    QHash<quint64, std::optional<QString>> m_results; // finished tickets someone may wait for
    quint64 m_nextTicket = 1;
    bool m_running = false;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace pno
