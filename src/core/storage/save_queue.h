#pragma once

#include "../models.h"
#include "file_stamps.h"
#include "file_writer.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>

#include <chrono>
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
    std::shared_ptr<FileStamps> stamps; // when set, outside changes stop the save
    // A backup of the files on disk before they are replaced: none, the day's first (when
    // the folder has none of today's date), or one whatever the day holds (before a restore).
    enum class Backup { none, daily, now };
    Backup backup = Backup::none;
    QDateTime requestedAt{}; // the day and name of the backup go by the request, not the run
};

// Background saves on one worker thread. At most one save runs; a request for a folder
// and suffix that already has a save waiting replaces that waiting snapshot, so a burst of
// changes during a save costs one more save, and the newest snapshot is what ends on disk.
// Waiting saves for other targets keep their place and run in request order.
// A save starts a moment after its request unless someone waits for it: the change that
// asked for it is being drawn then, and on a small machine the two would share the cores.
class SaveQueue : public QObject {
    Q_OBJECT
public:
    explicit SaveQueue(std::shared_ptr<FileWriter> writer, QObject* parent = nullptr);
    ~SaveQueue() override; // finishes every waiting save first

    // Queues a save and returns its ticket. A ticket whose snapshot was replaced before it
    // started finishes together with the save that replaced it.
    quint64 request(SaveJob job);

    // Blocks until the save of `ticket` has finished; returns its error, if any. The outcome
    // of a ticket that finished long ago (many saves since) is no longer known: that gives
    // an error saying so, as does a ticket this queue never issued.
    std::optional<QString> waitFor(quint64 ticket);
    // Blocks until nothing runs or waits.
    void waitForIdle();
    [[nodiscard]] bool isIdle() const;

signals:
    // Emitted on the worker thread, once per ticket, before waitFor() and waitForIdle()
    // return for it; receivers in other threads get it queued.
    void saveFinished(quint64 ticket, bool ok, const QString& error);
    // After each backup attempt, on the worker thread: the error, or empty when it was made
    // (or was not due). The save goes on either way.
    void backupFinished(const QString& folder, const QString& error);

private:
    struct Pending {
        SaveJob job;
        QList<quint64> tickets;
    };
    void run();
    void ownWaitingSnapshot();
    void backUp(const SaveJob& job);
    void keepResult(quint64 ticket, const std::optional<QString>& error);
    [[nodiscard]] bool isQueued(quint64 ticket) const; // waiting or running

    // Outcomes are kept for the most recent saves only, and for tickets a caller is
    // blocked on, so an application that never waits does not grow the table.
    static constexpr qsizetype kKeptResults = 256;
    static constexpr std::chrono::milliseconds kSettle{150};
    // When, within the settle, the waiting snapshot's lists are copied (see run()).
    static constexpr std::chrono::milliseconds kOwnAfter{50};
    static constexpr std::chrono::seconds kGiveBackAfter{2};

    std::shared_ptr<FileWriter> m_writer;
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<Pending> m_pending;
    QList<quint64> m_runningTickets;
    QHash<quint64, std::optional<QString>> m_results; // finished tickets someone may wait for
    std::deque<quint64> m_resultOrder;                // oldest first, for eviction
    QHash<quint64, int> m_waiters;                    // tickets being waited on, and how often
    int m_idleWaiters = 0;                            // callers blocked in waitForIdle()
    quint64 m_nextTicket = 1;
    bool m_running = false;
    bool m_stop = false;
    QHash<QString, QDate> m_backedUpOn; // worker thread only: folders with today's backup
    bool m_ownedCopy = false;           // a snapshot's lists were copied, pages not given back
    std::thread m_thread;
};

} // namespace pno
