/*
 * Records what each data-set file looked like when last read or written, and later tells which
 * ones changed behind the program's back. ContentHash folds bytes into fixed 64 KiB blocks,
 * holding a partial block until the next piece completes it, so a streamed write and a whole-file
 * read of the same bytes give the same hash. FileStamps keeps one Stamp per path under m_mutex. It
 * compares size and modification time first and reads the file only when those differ.
 * changedFiles takes m_replaceMutex before m_mutex; a save already holding the former calls
 * changedFilesWhileReplacing instead, since std::mutex is not recursive.
 */
#include "file_stamps.h"

#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>

#include <algorithm>
#include <cstring>

namespace pno {

namespace {

constexpr quint64 kMul = 0x9E3779B97F4A7C15ULL;

constexpr quint64 rotl(quint64 x, int r) {
    // r stays within 7..31 at every call here, so neither shift reaches 64.
    return (x << r) | (x >> (64 - r));
}

quint64 word(const char* p) {
    quint64 w;
    std::memcpy(&w, p, 8);
    return w;
}

// A fast hash for telling file contents apart, not for tables or against an adversary: four
// independent multiply lanes keep up with memory, where the library's general hash runs at
// a fraction of that and cost a tenth of a large set's start-up.
quint64 blockHash(const char* p, qsizetype n) {
    quint64 lanes[4] = {0x243F6A8885A308D3ULL, 0x13198A2E03707344ULL, 0xA4093822299F31D0ULL,
                        0x082EFA98EC4E6C89ULL};
    qsizetype i = 0;
    // Whole 32-byte stretches, one 8-byte word per lane.
    for (; i + 32 <= n; i += 32) {
        for (int k = 0; k < 4; ++k)
            lanes[k] = rotl(lanes[k] ^ word(p + i + 8 * k), 31) * kMul;
    }
    // At most three words remain after the main loop, so k never passes lanes[2].
    for (int k = 0; i + 8 <= n; i += 8, ++k)
        lanes[k] = rotl(lanes[k] ^ word(p + i), 31) * kMul;
    quint64 last = 0;
    // The last 0 to 7 bytes, zero-padded into one word.
    std::memcpy(&last, p + i, size_t(n - i));
    // Mixing in n makes inputs that differ only in trailing zero bytes hash differently.
    quint64 h = quint64(n) * kMul ^ rotl(last, 7);
    for (quint64 lane : lanes)
        h = rotl(h ^ (lane * kMul), 27) * kMul + 0x52DCE729;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    return h;
}

} // namespace

void ContentHash::add(QByteArrayView bytes) {
    const char* p = bytes.data();
    qsizetype n = bytes.size();
    m_size += n;
    // Completes a block left pending by an earlier piece before taking whole blocks from this one.
    // Example: adding 100 KiB then 50 KiB hashes one block and holds 36 KiB, then fills that to 64
    // KiB and holds 22 KiB. Adding all 150 KiB at once gives the same two blocks and the same 22
    // KiB tail.
    if (m_fill > 0) {
        const qsizetype take = std::min(n, kBlock - m_fill);
        std::memcpy(m_pending.get() + m_fill, p, size_t(take));
        m_fill += take;
        p += take;
        n -= take;
        if (m_fill < kBlock)
            return;
        addBlock(m_pending.get(), kBlock);
        m_fill = 0;
    }
    for (; n >= kBlock; p += kBlock, n -= kBlock)
        addBlock(p, kBlock);
    if (n > 0) {
        // The buffer is allocated only once a tail is left over.
        if (!m_pending)
            m_pending = std::make_unique<char[]>(size_t(kBlock));
        std::memcpy(m_pending.get(), p, size_t(n));
        m_fill = n;
    }
}

size_t ContentHash::result() const {
    size_t h = m_hash;
    // Folds in the pending tail without consuming it, so result() is const and may be called
    // again.
    if (m_fill > 0)
        h = qHashMulti(0, h, size_t(blockHash(m_pending.get(), m_fill)));
    // The total length goes in last.
    return qHashMulti(0, h, m_size);
}

size_t ContentHash::of(QByteArrayView bytes) {
    ContentHash hash;
    hash.add(bytes);
    return hash.result();
}

void ContentHash::addBlock(const char* block, qsizetype size) {
    m_hash = qHashMulti(0, m_hash, size_t(blockHash(block, size)));
}

void FileStamps::clear() {
    std::lock_guard lock(m_mutex);
    m_stamps.clear();
}

FileStamps::Stamp FileStamps::stampOf(const QString& path, size_t contentHash) {
    const QFileInfo info(path);
    Stamp s;
    s.exists = info.isFile();
    s.size = info.size();
    s.modified = info.lastModified();
    s.hash = contentHash;
    return s;
}

void FileStamps::remember(const QString& path, const QByteArray& bytes) {
    remember(path, ContentHash::of(bytes));
}

void FileStamps::remember(const QString& path, size_t contentHash) {
    // Reads the file's size and time before taking the lock, so the lock is never held during that
    // file system call.
    const Stamp s = stampOf(path, contentHash);
    std::lock_guard lock(m_mutex);
    m_stamps.insert(path, s);
}

void FileStamps::rememberMissing(const QString& path) {
    std::lock_guard lock(m_mutex);
    m_stamps.insert(path, Stamp{});
}

void FileStamps::acceptCurrent() {
    std::lock_guard lock(m_mutex);
    for (auto it = m_stamps.begin(); it != m_stamps.end(); ++it) {
        QFile file(it.key());
        // A file that cannot be read is stamped as missing, so if it later turns up it counts as
        // changed.
        if (file.open(QIODevice::ReadOnly))
            it.value() = stampOf(it.key(), ContentHash::of(file.readAll()));
        else
            it.value() = Stamp{};
    }
}

bool FileStamps::isChanged(const QString& path, Stamp& stamp) const {
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    if (!stamp.exists)
        return true; // appeared where there was none
    if (info.size() == stamp.size && info.lastModified() == stamp.modified)
        return false;
    QFile file(path);
    // An unreadable file cannot be shown to be unchanged, so it counts as changed.
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray bytes = file.readAll();
    if (ContentHash::of(bytes) != stamp.hash)
        return true;
    // Same content, touched: remember the new time so the next check is cheap again.
    stamp.size = info.size();
    stamp.modified = info.lastModified();
    return false;
}

QStringList FileStamps::changedFiles() {
    std::lock_guard replacing(m_replaceMutex);
    return changedFilesWhileReplacing();
}

QStringList FileStamps::changedFilesWhileReplacing() {
    std::lock_guard lock(m_mutex);
    QStringList names;
    for (auto it = m_stamps.begin(); it != m_stamps.end(); ++it) {
        if (isChanged(it.key(), it.value()))
            names.append(QFileInfo(it.key()).fileName());
    }
    names.sort();
    return names;
}

} // namespace pno
