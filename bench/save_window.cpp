// The window a save still leaves an outside edit: from the save's last look at the files
// (after its temporary files and marker are synced) to each file's rename. An edit saved in
// that window is overwritten; one saved before it stops the save. Saves a folder's data set
// back to it a number of times and prints the median and largest window of the last rename,
// which bounds them all.
//
// Usage: pno_save_window DIR SUFFIX [SAVES]   (writes to DIR: use a copy)

#include "storage/data_set_io.h"
#include "storage/file_stamps.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The real writer, noting when the sync before the renames returns and when the last
// rename is done.
class TimedWriter final : public pno::FileWriter {
public:
    std::optional<QString> writeFile(const QString& path, const QByteArray& bytes) override {
        return m_real.writeFile(path, bytes);
    }
    std::optional<QString> writeFileFrom(const QString& path,
                                         const pno::ByteSource& source) override {
        m_renames = 0;
        return m_real.writeFileFrom(path, source);
    }
    std::optional<QString> replaceFile(const QString& path) override {
        auto result = m_real.replaceFile(path);
        lastRename = Clock::now();
        if (m_renames++ == 0)
            firstRename = lastRename;
        return result;
    }
    std::optional<QString> syncFolder(const QString& folder) override {
        auto result = m_real.syncFolder(folder);
        if (m_renames == 0)
            lastLook = Clock::now(); // the look follows at once
        return result;
    }
    Clock::time_point lastLook;
    Clock::time_point firstRename;
    Clock::time_point lastRename;

private:
    pno::AtomicFileWriter m_real;
    int m_renames = 0;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: pno_save_window DIR SUFFIX [SAVES]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString suffix = QString::fromLocal8Bit(argv[2]);
    const int saves = argc > 3 ? std::max(1, std::atoi(argv[3])) : 50;
    pno::FileStamps stamps;
    const pno::StorageData data = pno::loadDataSet(folder, suffix, nullptr, &stamps);
    TimedWriter writer;
    std::vector<double> windows;
    std::vector<double> firsts; // the look itself and the first rename
    for (int i = 0; i < saves; ++i) {
        if (auto error = pno::saveDataSet(folder, suffix, data, writer, &stamps)) {
            std::fprintf(stderr, "%s\n", qPrintable(*error));
            return 1;
        }
        const auto us = [](auto d) { return std::chrono::duration<double, std::micro>(d).count(); };
        windows.push_back(us(writer.lastRename - writer.lastLook));
        firsts.push_back(us(writer.firstRename - writer.lastLook));
    }
    std::sort(windows.begin(), windows.end());
    std::sort(firsts.begin(), firsts.end());
    std::printf("saves %d: window to the first rename median %.0f us, largest %.0f us; to the "
                "last rename median %.0f us, largest %.0f us\n",
                saves, firsts[firsts.size() / 2], firsts.back(), windows[windows.size() / 2],
                windows.back());
    return 0;
}
