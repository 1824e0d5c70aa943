#include "memory_pages.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cstdint>

namespace pno {

namespace {

// Below this the faults cost too little to matter.
constexpr std::size_t kWorthPopulating = std::size_t(1) << 20;

} // namespace

void populatePages(void* begin, std::size_t size) {
#if defined(Q_OS_LINUX) && defined(MADV_POPULATE_WRITE)
    if (size < kWorthPopulating)
        return;
    static const std::uintptr_t page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    // Whole pages inside the buffer only: the partial ones at either end may be shared
    // with other allocations and fault in as usual.
    const std::uintptr_t from = (std::uintptr_t(begin) + page - 1) & ~(page - 1);
    const std::uintptr_t to = (std::uintptr_t(begin) + size) & ~(page - 1);
    if (to > from)
        (void)::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
    (void)begin;
    (void)size;
#endif
}

QByteArray readWholeFile(QFile& file) {
    const qint64 expected = file.size();
    if (expected <= 0)
        return file.readAll();
    QByteArray bytes(expected, Qt::Uninitialized);
    populatePages(bytes.data(), std::size_t(expected));
    qint64 got = 0;
    while (got < expected) {
        const qint64 n = file.read(bytes.data() + got, expected - got);
        if (n <= 0)
            break;
        got += n;
    }
    bytes.truncate(got);
    if (got == expected && file.error() == QFileDevice::NoError)
        bytes += file.readAll();
    return bytes;
}

void releaseFreedPages() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace pno
