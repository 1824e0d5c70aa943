#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>

namespace pno {

// The hash of a file's content, taken piece by piece as it is written or whole as it is
// read: the same bytes give the same hash however they were cut.
class ContentHash {
public:
    void add(QByteArrayView bytes);
    [[nodiscard]] size_t result() const;
    [[nodiscard]] static size_t of(QByteArrayView bytes);

private:
    static constexpr qsizetype kBlock = qsizetype(1) << 16;
    void addBlock(const char* block, qsizetype size);

    size_t m_hash = 0;
    qsizetype m_size = 0;
    std::unique_ptr<char[]> m_pending; // the start of a block cut between two pieces
    qsizetype m_fill = 0;
};

// What each file of a data set was when this program last read or wrote it, so a change made
// by someone else (a spreadsheet saving the file) is noticed before it would be overwritten.
// Shared by the interface thread (watcher, load) and the save thread; every member locks.
class FileStamps {
public:
    // Forgets every file: a new folder or data set.
    void clear();
    // The file at `path` now holds `bytes` (just read or just written).
    void remember(const QString& path, const QByteArray& bytes);
    // The same for a file written piece by piece, by the ContentHash of its bytes.
    void remember(const QString& path, size_t contentHash);
    // The file was missing when read.
    void rememberMissing(const QString& path);
    // Takes the files as they are now as the app's own: after "Keep mine" the next save may
    // overwrite them.
    void acceptCurrent();

    // Names (without folder) of the remembered files that someone else changed. A file that
    // is now missing counts as unchanged: writing it again loses nothing. Size and
    // modification time decide when they agree with the stamp; otherwise the content's hash.
    [[nodiscard]] QStringList changedFiles();
    // The same, for a save that already holds replaceMutex(): its last look before renaming.
    [[nodiscard]] QStringList changedFilesWhileReplacing();

    // Held by a save while it replaces files and updates their stamps, so a check from the
    // watcher never sees a new file against an old stamp.
    std::mutex& replaceMutex() { return m_replaceMutex; }

private:
    struct Stamp {
        bool exists = false;
        qint64 size = -1;
        QDateTime modified;
        size_t hash = 0;
    };
    [[nodiscard]] static Stamp stampOf(const QString& path, size_t contentHash);
    [[nodiscard]] bool isChanged(const QString& path, Stamp& stamp) const;

    std::mutex m_replaceMutex;
    mutable std::mutex m_mutex;
    QHash<QString, Stamp> m_stamps;
};

} // namespace pno
