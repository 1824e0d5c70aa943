// Resident memory of a loaded data set: loads the set of a folder as the app does and prints
// the process's resident size right after, its peak, and the size once freed memory has been
// handed back to the system.
//
// Usage: pno_load_memory DIR SUFFIX

#include "storage/data_set_io.h"

#include <QCoreApplication>
#include <QFile>

#include <malloc.h>

#include <cstdio>

namespace {

// "VmRSS" or "VmHWM" of /proc/self/status, in MB.
double statusMb(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key)) + 1).trimmed().split(' ').first().toDouble() /
                   1024.0;
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: pno_load_memory DIR SUFFIX\n");
        return 2;
    }
    const double before = statusMb("VmRSS");
    const pno::StorageData data =
        pno::loadDataSet(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    const qsizetype items = data.nwItems.size() + data.incItems.size() + data.expItems.size();
    const double loaded = statusMb("VmRSS");
    malloc_trim(0);
    std::printf("%lld items; resident before load %.1f MB, after load %.1f MB, peak %.1f MB, "
                "after malloc_trim %.1f MB\n",
                static_cast<long long>(items), before, loaded, statusMb("VmHWM"),
                statusMb("VmRSS"));
    return 0;
}
