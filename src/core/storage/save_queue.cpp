#include "save_queue.h"

#include "../clock.h"
#include "background_priority.h"
#include "backups.h"
#include "data_set_io.h"
#include "memory_pages.h"

#include <algorithm>

namespace pno {

namespace {

// The snapshot with lists of its own: copied here, they no longer hold the state's.
StorageData ownCopy(const StorageData& data) {
    StorageData own = data;
    own.nwItems.detach();
    own.incItems.detach();
    own.expItems.detach();
    own.goals.detach();
    own.efEntries.detach();
    own.accounts.detach();
    own.transferRules.detach();
    return own;
}

// Puts the copy in place of the list the waiting snapshot still shares with `shared`; a list
// that a newer snapshot brought stays as it came.
template <typename T> void adopt(QList<T>& waiting, const QList<T>& shared, QList<T>& own) {
    if (waiting.isSharedWith(shared))
        waiting = std::move(own);
}

} // namespace

SaveQueue::SaveQueue(std::shared_ptr<FileWriter> writer, QObject* parent)
    : QObject(parent), m_writer(std::move(writer)) {
    m_thread = std::thread([this] {
        lowerCurrentThreadPriority();
        run();
    });
}

SaveQueue::~SaveQueue() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_cv.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

quint64 SaveQueue::request(SaveJob job) {
    std::lock_guard lock(m_mutex);
    const quint64 ticket = m_nextTicket++;
    const auto sameTarget = std::find_if(m_pending.begin(), m_pending.end(), [&](const Pending& p) {
        return p.job.folder == job.folder && p.job.suffix == job.suffix;
    });
    if (sameTarget != m_pending.end()) {
        // A backup asked for by the replaced snapshot is still owed.
        job.backup = std::max(job.backup, sameTarget->job.backup);
        if (sameTarget->job.requestedAt.isValid())
            job.requestedAt = std::min(job.requestedAt, sameTarget->job.requestedAt);
        sameTarget->job = std::move(job);
        sameTarget->tickets.append(ticket);
    } else {
        m_pending.push_back(Pending{std::move(job), {ticket}});
    }
    m_cv.notify_all();
    return ticket;
}

bool SaveQueue::isQueued(quint64 ticket) const {
    if (m_runningTickets.contains(ticket))
        return true;
    return std::any_of(m_pending.begin(), m_pending.end(),
                       [&](const Pending& p) { return p.tickets.contains(ticket); });
}

std::optional<QString> SaveQueue::waitFor(quint64 ticket) {
    std::unique_lock lock(m_mutex);
    if (ticket == 0 || ticket >= m_nextTicket)
        return QStringLiteral("No save was requested with ticket %1").arg(ticket);
    ++m_waiters[ticket];
    m_cv.notify_all(); // a settling save starts now
    m_cv.wait(lock, [&] { return m_results.contains(ticket) || !isQueued(ticket); });

    std::optional<QString> result;
    if (const auto it = m_results.constFind(ticket); it != m_results.cend())
        result = *it;
    else
        result = QStringLiteral("The outcome of save %1 is no longer known").arg(ticket);

    if (--m_waiters[ticket] == 0) {
        m_waiters.remove(ticket);
        // Kept past its turn only for us: drop it now that nobody waits.
        if (std::find(m_resultOrder.begin(), m_resultOrder.end(), ticket) == m_resultOrder.end())
            m_results.remove(ticket);
    }
    return result;
}

void SaveQueue::waitForIdle() {
    std::unique_lock lock(m_mutex);
    ++m_idleWaiters;
    m_cv.notify_all();
    m_cv.wait(lock, [&] { return m_pending.empty() && !m_running; });
    --m_idleWaiters;
}

bool SaveQueue::isIdle() const {
    std::lock_guard lock(m_mutex);
    return m_pending.empty() && !m_running;
}

void SaveQueue::keepResult(quint64 ticket, const std::optional<QString>& error) {
    m_results.insert(ticket, error);
    m_resultOrder.push_back(ticket);
    while (qsizetype(m_resultOrder.size()) > kKeptResults) {
        const quint64 oldest = m_resultOrder.front();
        m_resultOrder.pop_front();
        if (!m_waiters.contains(oldest))
            m_results.remove(oldest);
    }
}

// While the snapshot shares its lists with the state, the state's next change copies a whole
// list on the interface thread (a million records take most of 80 ms). Copied here instead,
// once the change that asked for the save has been drawn, they stop being shared for the
// rest of the pause and for the save itself.
void SaveQueue::ownWaitingSnapshot() {
    StorageData shared;
    {
        std::lock_guard lock(m_mutex);
        if (m_pending.empty())
            return;
        shared = m_pending.front().job.data;
    }
    StorageData own = ownCopy(shared);
    std::lock_guard lock(m_mutex);
    if (m_pending.empty())
        return;
    StorageData& waiting = m_pending.front().job.data;
    m_ownedCopy = true;
    adopt(waiting.nwItems, shared.nwItems, own.nwItems);
    adopt(waiting.incItems, shared.incItems, own.incItems);
    adopt(waiting.expItems, shared.expItems, own.expItems);
    adopt(waiting.goals, shared.goals, own.goals);
    adopt(waiting.efEntries, shared.efEntries, own.efEntries);
    adopt(waiting.accounts, shared.accounts, own.accounts);
    adopt(waiting.transferRules, shared.transferRules, own.transferRules);
}

void SaveQueue::backUp(const SaveJob& job) {
    if (job.backup == SaveJob::Backup::none)
        return;
    const QDateTime now = job.requestedAt.isValid() ? job.requestedAt : Clock::now();
    if (job.backup == SaveJob::Backup::daily && m_backedUpOn.value(job.folder) == now.date())
        return;
    const std::optional<QString> error = job.backup == SaveJob::Backup::now
                                             ? backups::make(job.folder, job.suffix, now)
                                             : backups::makeIfDue(job.folder, job.suffix, now);
    if (!error && backups::hasBackupOf(job.folder, now.date()))
        m_backedUpOn.insert(job.folder, now.date());
    emit backupFinished(job.folder, error.value_or(QString()));
}

void SaveQueue::run() {
    for (;;) {
        Pending current;
        {
            std::unique_lock lock(m_mutex);
            const auto hasWork = [&] { return m_stop || !m_pending.empty(); };
            // The copies' pages stay with this thread's heap when freed. They go back once the
            // saves have rested: given back at once, a burst of changes would fault them in
            // again on every copy.
            if (m_ownedCopy && !m_cv.wait_for(lock, kGiveBackAfter, hasWork)) {
                m_ownedCopy = false;
                lock.unlock();
                releaseFreedPages();
                lock.lock();
            }
            m_cv.wait(lock, hasWork);
            // Changes that follow within the pause join this save.
            const auto settled = std::chrono::steady_clock::now() + kSettle;
            const auto urgent = [&] { return m_stop || !m_waiters.isEmpty() || m_idleWaiters > 0; };
            if (!m_cv.wait_for(lock, kOwnAfter, urgent)) {
                lock.unlock();
                ownWaitingSnapshot();
                lock.lock();
                m_cv.wait_until(lock, settled, urgent);
            }
            // Stopping still drains: the last changes must reach the disk before quitting.
            if (m_pending.empty())
                return;
            current = std::move(m_pending.front());
            m_pending.pop_front();
            m_running = true;
            m_runningTickets = current.tickets;
        }

        backUp(current.job);
        const std::optional<QString> error =
            saveDataSet(current.job.folder, current.job.suffix, current.job.data, *m_writer,
                        current.job.stamps.get());
        current.job.data = StorageData{};

        const QString errorText = error.value_or(QString());
        for (quint64 ticket : std::as_const(current.tickets))
            emit saveFinished(ticket, !error.has_value(), errorText);

        {
            std::lock_guard lock(m_mutex);
            for (quint64 ticket : std::as_const(current.tickets))
                keepResult(ticket, error);
            m_runningTickets.clear();
            m_running = false;
        }
        m_cv.notify_all();
    }
}

} // namespace pno
