// The CSV reader alone, on the nine files of sample data sets of 10k, 100k and 1M items held
// in memory: splitting the bytes into cells, and reading them into the records.

#include "sample_generator.h"
#include "storage/csv.h"
#include "storage/data_files.h"
#include "storage/file_bytes.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <map>

#include <malloc.h>

namespace {

using pno::datafiles::DataFile;

struct FileBytes {
    DataFile file;
    QByteArray bytes;
};

// The nine files as saved, made once per size outside every timed region.
const QList<FileBytes>& sampleFiles(qint64 items) {
    static std::map<qint64, QList<FileBytes>> sets;
    QList<FileBytes>& files = sets[items];
    if (files.isEmpty()) {
        pno::tool::SampleOptions options;
        options.endMonth = QDate(2026, 12, 1);
        options.months = 24;
        options.itemsPerMonth = int((items + 3 * 24 - 1) / (3 * 24));
        const pno::StorageData data = pno::tool::generateSample(options);
        for (DataFile file : pno::datafiles::kAllFiles)
            files.append({file, pno::datafiles::fileBytes(file, data)});
    }
    return files;
}

// Fresh copies of the files' bytes into `work`, taken outside the timing: the reader
// unescapes quoted cells in place.
void copyInto(const QList<FileBytes>& files, QList<QByteArray>& work, benchmark::State& state) {
    state.PauseTiming();
    for (qsizetype i = 0; i < files.size(); ++i)
        work[i] = QByteArray(files[i].bytes.constData(), files[i].bytes.size());
    state.ResumeTiming();
}

qint64 totalBytes(const QList<FileBytes>& files) {
    qint64 n = 0;
    for (const FileBytes& f : files)
        n += f.bytes.size();
    return n;
}

// The UTF-8 check and the split into cells, every cell looked at; no records.
void BM_Split(benchmark::State& state) {
    const QList<FileBytes>& files = sampleFiles(state.range(0));
    QList<QByteArray> work(files.size());
    for (auto _ : state) {
        copyInto(files, work, state);
        size_t cells = 0;
        for (QByteArray& bytes : work) {
            benchmark::DoNotOptimize(pno::csv::makeUtf8(bytes));
            char* begin = bytes.data();
            pno::csv::splitRows(begin, begin + bytes.size(), [&cells](const pno::csv::ByteRow& r) {
                for (const std::string_view c : r.cells)
                    cells += c.size();
            });
        }
        benchmark::DoNotOptimize(cells);
    }
    state.SetBytesProcessed(state.iterations() * totalBytes(files));
}

// The bytes read into the records with every check a load makes, without the disk.
void BM_ReadBytes(benchmark::State& state) {
    const QList<FileBytes>& files = sampleFiles(state.range(0));
    QList<QByteArray> work(files.size());
    for (auto _ : state) {
        copyInto(files, work, state);
        pno::StorageData data;
        pno::datafiles::SettingsValues settings;
        for (qsizetype i = 0; i < files.size(); ++i) {
            pno::datafiles::FileReport report;
            pno::csv::makeUtf8(work[i]);
            benchmark::DoNotOptimize(pno::datafiles::readFileBytes(
                files[i].file, work[i], [](const QStringList&) { return true; }, data, settings,
                &report));
        }
        state.PauseTiming();
        data = {}; // freeing the records is not part of reading them
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * totalBytes(files));
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Split)->Apply(sizes);
BENCHMARK(BM_ReadBytes)->Apply(sizes);

} // namespace

int main(int argc, char** argv) {
    // Large blocks take fresh pages in every iteration, as a load at start-up does, whatever
    // ran before in the process. Nothing here measures the app at work, whose allocator
    // raises the threshold as it goes.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
