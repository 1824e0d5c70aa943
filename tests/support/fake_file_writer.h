#pragma once

#include "storage/file_writer.h"

#include <QList>
#include <QSemaphore>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

namespace pno::test {

// The file writer of the tests. By default it passes every write to the real atomic writer
// and records it; it can also write nothing at all, fail every write or chosen ones, fail the
// folder sync, slow writes down, and hold the next write until released. Called on the save
// thread while the test thread sets it, so what may change during a run is atomic.
class FakeFileWriter final : public FileWriter {
public:
    // The message of a failed write, as the disk would say it.
    static inline const QString kFailure = QStringLiteral("No space left on device");

    std::optional<QString> writeFile(const QString& path, const QByteArray& bytes) override {
        if (m_holdNext.exchange(false)) {
            m_held.release();
            m_resume.acquire();
        }
        int call = 0;
        {
            std::lock_guard lock(m_mutex);
            m_paths.append(path);
            call = int(m_paths.size());
            if (m_inFlight++ > 0)
                m_overlapped = true;
        }
        if (const auto pause = delay.load(); pause.count() > 0)
            std::this_thread::sleep_for(pause);
        std::optional<QString> result;
        if (failAll.load())
            result = kFailure;
        else if (failCalls.contains(call))
            result = QStringLiteral("Simulated failure %1").arg(call);
        else if (toDisk)
            result = m_real.writeFile(path, bytes);
        std::lock_guard lock(m_mutex);
        --m_inFlight;
        return result;
    }
    std::optional<QString> replaceFile(const QString& path) override {
        return toDisk ? FileWriter::replaceFile(path) : std::nullopt;
    }
    std::optional<QString> syncFolder(const QString& folder) override {
        if (m_holdNextSync.exchange(false)) {
            m_held.release();
            m_resume.acquire();
        }
        if (syncError)
            return syncError;
        return toDisk ? FileWriter::syncFolder(folder) : std::nullopt;
    }

    // The next write blocks until resume(); waitUntilHeld() returns once it has blocked.
    void holdNextWrite() { m_holdNext = true; }
    // The same for the next folder sync: a save makes one once its temporary files and its
    // marker are on disk, just before it renames them.
    void holdNextFolderSync() { m_holdNextSync = true; }
    void waitUntilHeld() { m_held.acquire(); }
    void resume() { m_resume.release(); }

    [[nodiscard]] QStringList paths() const {
        std::lock_guard lock(m_mutex);
        return m_paths;
    }
    [[nodiscard]] int writes() const { return int(paths().size()); }
    // Saves that ran: each writes the networth file first.
    [[nodiscard]] QStringList networthWrites() const {
        QStringList out;
        for (const QString& p : paths()) {
            if (p.section(QLatin1Char('/'), -1).startsWith(QLatin1String("networth")))
                out.append(p);
        }
        return out;
    }
    [[nodiscard]] bool overlapped() const {
        std::lock_guard lock(m_mutex);
        return m_overlapped;
    }

    std::atomic<bool> failAll{false};               // every write fails with kFailure
    std::atomic<std::chrono::milliseconds> delay{}; // before each write
    // Set before the writer is used:
    QList<int> failCalls;             // 1-based numbers of the write calls that fail
    bool toDisk = true;               // false: nothing reaches the disk, all succeeds
    std::optional<QString> syncError; // what every folder sync answers

private:
    AtomicFileWriter m_real;
    mutable std::mutex m_mutex;
    QStringList m_paths;
    int m_inFlight = 0;
    bool m_overlapped = false;
    std::atomic<bool> m_holdNext{false};
    std::atomic<bool> m_holdNextSync{false};
    QSemaphore m_held;
    QSemaphore m_resume;
};

} // namespace pno::test
