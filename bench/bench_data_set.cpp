// Load, save and derived-view timings on sample data sets of 10k, 100k and 1M items
// (expense, income and net-worth items together), built by the sample generator.

#include "app_constants.h"
#include "app_state.h"
#include "clock.h"
#include "sample_generator.h"
#include "storage/backups.h"
#include "storage/csv_storage.h"
#include "storage/data_set_io.h"
#include "storage/file_bytes.h"
#include "storage/file_writer.h"
#include "storage/memory_pages.h"
#include "storage/preferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/stat.h>

#include <map>
#include <memory>

namespace {

constexpr int kMonthsInSet = 24;
const QDate kEndMonth(2026, 12, 1);

struct SampleSet {
    QTemporaryDir dir;
    QString suffix;
    pno::StorageData data;
    qint64 bytesOnDisk = 0;
    qint64 items = 0;
};

// One set per size, generated and written once, outside every timed region.
SampleSet& sampleSet(qint64 items) {
    static std::map<qint64, std::unique_ptr<SampleSet>> sets;
    auto& slot = sets[items];
    if (!slot) {
        slot = std::make_unique<SampleSet>();
        pno::tool::SampleOptions options;
        options.endMonth = kEndMonth;
        options.months = kMonthsInSet;
        options.itemsPerMonth = int((items + 3 * kMonthsInSet - 1) / (3 * kMonthsInSet));
        slot->suffix = pno::tool::sampleSuffix(options);
        slot->data = pno::tool::generateSample(options);
        slot->items =
            slot->data.nwItems.size() + slot->data.incItems.size() + slot->data.expItems.size();
        pno::AtomicFileWriter writer;
        if (const auto error = pno::saveDataSet(slot->dir.path(), slot->suffix, slot->data, writer))
            qFatal("cannot write the sample set: %s", qPrintable(*error));
        QDirIterator it(slot->dir.path(), QDir::Files);
        while (it.hasNext()) {
            it.next();
            slot->bytesOnDisk += it.fileInfo().size();
        }
    }
    return *slot;
}

// A load or save at start-up takes fresh pages, while glibc would hand a loop the warm pages
// the previous iteration freed (and more of them once its threshold for mapping large blocks
// has risen). Giving them back between iterations, untimed, makes each one a first. The
// derived-view benchmarks keep glibc's own behaviour, which is what the app sees.
void givePagesBack(benchmark::State& state) {
    state.PauseTiming();
    pno::releaseFreedPages();
    state.ResumeTiming();
}

void BM_Load(benchmark::State& state) {
    SampleSet& set = sampleSet(state.range(0));
    for (auto _ : state) {
        {
            pno::StorageData data = pno::loadDataSet(set.dir.path(), set.suffix);
            benchmark::DoNotOptimize(data.nwItems.constData());
        }
        givePagesBack(state);
    }
    state.SetItemsProcessed(state.iterations() * set.items);
    state.SetBytesProcessed(state.iterations() * set.bytesOnDisk);
    state.counters["items"] = double(set.items);
}

void BM_Save(benchmark::State& state) {
    SampleSet& set = sampleSet(state.range(0));
    QTemporaryDir target;
    pno::AtomicFileWriter writer;
    for (auto _ : state) {
        if (const auto error = pno::saveDataSet(target.path(), set.suffix, set.data, writer))
            state.SkipWithError(qPrintable(*error));
        givePagesBack(state);
    }
    state.SetItemsProcessed(state.iterations() * set.items);
    state.SetBytesProcessed(state.iterations() * set.bytesOnDisk);
    state.counters["items"] = double(set.items);
}

// Bytes a backup takes on the disk of its own: files that are hard links to another backup's
// take nothing more.
qint64 ownBytes(const QString& folder) {
    qint64 bytes = 0;
    QDirIterator it(folder, QDir::Files);
    while (it.hasNext()) {
        it.next();
        struct stat st {};
        if (::stat(QFile::encodeName(it.filePath()).constData(), &st) == 0 && st.st_nlink == 1)
            bytes += qint64(st.st_blocks) * 512;
    }
    return bytes;
}

// One backup of the set's folder as the day's first save makes it: range(1) 0 copies every
// file (no earlier backup), 1 finds every file unchanged since the newest backup and links it.
void BM_Backup(benchmark::State& state) {
    SampleSet& set = sampleSet(state.range(0));
    const bool unchanged = state.range(1) == 1;
    const QString folder = set.dir.path();
    const QString root = pno::backups::backupsFolder(folder);
    QDir(root).removeRecursively();
    QDateTime when(QDate(2027, 1, 1), QTime(9, 0));
    if (unchanged && pno::backups::make(folder, set.suffix, when))
        state.SkipWithError("cannot make the first backup");
    qint64 bytes = 0;
    for (auto _ : state) {
        when = when.addDays(1);
        const QString name = pno::backups::nameFor(when);
        if (const auto error = pno::backups::make(folder, set.suffix, when))
            state.SkipWithError(qPrintable(*error));
        state.PauseTiming();
        bytes = ownBytes(pno::backups::backupPath(folder, name));
        if (unchanged)
            QDir(pno::backups::backupPath(folder, name)).removeRecursively();
        else
            QDir(root).removeRecursively();
        pno::releaseFreedPages();
        state.ResumeTiming();
    }
    QDir(root).removeRecursively();
    state.SetItemsProcessed(state.iterations() * set.items);
    state.SetBytesProcessed(state.iterations() * set.bytesOnDisk);
    state.counters["items"] = double(set.items);
    state.counters["disk_MB"] = double(bytes) / 1e6;
    state.counters["set_MB"] = double(set.bytesOnDisk) / 1e6;
}

// The bytes of the nine files as a save writes them, without the disk.
void BM_FormatFiles(benchmark::State& state) {
    SampleSet& set = sampleSet(state.range(0));
    for (auto _ : state) {
        for (pno::datafiles::DataFile file : pno::datafiles::kAllFiles) {
            qsizetype size = 0;
            pno::datafiles::writeFileBytes(file, set.data, [&size](QByteArrayView piece) {
                size += piece.size();
                return true;
            });
            benchmark::DoNotOptimize(size);
        }
        givePagesBack(state);
    }
    state.SetItemsProcessed(state.iterations() * set.items);
    state.SetBytesProcessed(state.iterations() * set.bytesOnDisk);
    state.counters["items"] = double(set.items);
}

// Everything the screens derive from the state after a change, computed once.
void BM_DerivedViews(benchmark::State& state) {
    SampleSet& set = sampleSet(state.range(0));
    pno::MemoryPreferences prefs;
    prefs.setText(pno::kPrefDataFolder, set.dir.path());
    prefs.setText(pno::kPrefFileSuffix, set.suffix);
    pno::CsvStorage storage(prefs, nullptr);
    storage.init();
    pno::AppState app;
    if (const auto error = app.init(&storage)) {
        state.SkipWithError(qPrintable(*error));
        return;
    }
    if (app.curExpItems().isEmpty()) {
        state.SkipWithError("the selected month holds no items");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(app.curExpItems());
        benchmark::DoNotOptimize(app.curIncItems());
        benchmark::DoNotOptimize(app.curNwItems());
        benchmark::DoNotOptimize(app.expCategories());
        benchmark::DoNotOptimize(app.incCategories());
        benchmark::DoNotOptimize(app.nwCategories());
        benchmark::DoNotOptimize(app.resolvedGoals());
        benchmark::DoNotOptimize(app.goalNwLinkCounts());
    }
    state.SetItemsProcessed(state.iterations() * set.items);
    state.counters["items"] = double(set.items);
}

enum class Timed { Change, Views, ChangeWithSaves };

// One change of the expense items (0 add, 1 edit, 2 delete), then everything the screens
// read afterwards. `Change` times the operation alone and `Views` the derived views read
// after it, on a state without a storage, which saves nothing. `ChangeWithSaves` times the
// change on a state that keeps its set in a folder of its own, as the app does; each save
// finishes, untimed, before the next change.
void changeThenViews(benchmark::State& state, Timed timed) {
    SampleSet& set = sampleSet(state.range(0));
    const int kind = int(state.range(1));
    const bool saves = timed == Timed::ChangeWithSaves;
    QTemporaryDir folder;
    pno::MemoryPreferences prefs;
    std::unique_ptr<pno::CsvStorage> storage;
    pno::AppState app;
    if (saves) {
        pno::AtomicFileWriter writer;
        if (const auto error = pno::saveDataSet(folder.path(), set.suffix, set.data, writer)) {
            state.SkipWithError(qPrintable(*error));
            return;
        }
        prefs.setText(pno::kPrefDataFolder, folder.path());
        prefs.setText(pno::kPrefFileSuffix, set.suffix);
        storage = std::make_unique<pno::CsvStorage>(prefs, nullptr);
        storage->init();
        if (const auto error = app.init(storage.get())) {
            state.SkipWithError(qPrintable(*error));
            return;
        }
    } else {
        app.addExpItems(set.data.expItems);
        app.addIncItems(set.data.incItems);
        app.addNwItems(set.data.nwItems);
        for (const pno::Goal& g : set.data.goals)
            app.addGoal(g);
    }
    const QList<pno::ExpenseItem> month = app.curExpItems();
    if (month.isEmpty()) {
        state.SkipWithError("the selected month holds no items");
        return;
    }
    pno::ExpenseItem edited = month.constFirst();
    qint64 nextId = 1'000'000'000;
    auto change = [&] {
        switch (kind) {
        case 0: {
            pno::ExpenseItem added = edited;
            added.id = nextId++;
            app.addExpItem(added);
            break;
        }
        case 1:
            edited.category = edited.category == QStringLiteral("Bench")
                                  ? month.constFirst().category.text()
                                  : QStringLiteral("Bench");
            app.updateExpItem(edited);
            break;
        default:
            app.deleteExpItem(edited.id);
            break;
        }
    };
    auto views = [&] {
        benchmark::DoNotOptimize(app.curExpItems());
        benchmark::DoNotOptimize(app.curIncItems());
        benchmark::DoNotOptimize(app.curNwItems());
        benchmark::DoNotOptimize(app.expCategories());
        benchmark::DoNotOptimize(app.incCategories());
        benchmark::DoNotOptimize(app.nwCategories());
        benchmark::DoNotOptimize(app.resolvedGoals());
        benchmark::DoNotOptimize(app.goalNwLinkCounts());
    };
    for (auto _ : state) {
        if (timed == Timed::Views) {
            state.PauseTiming();
            change();
            state.ResumeTiming();
            views();
        } else {
            change();
        }
        if (kind == 2 || saves) {
            state.PauseTiming();
            if (kind == 2)
                app.addExpItem(edited); // put it back for the next round
            if (saves)
                app.waitForSaves();
            state.ResumeTiming();
        }
    }
    state.counters["items"] = double(set.items);
}

void BM_Change(benchmark::State& state) {
    changeThenViews(state, Timed::Change);
}

// A state holding the set, without a storage: changes are recorded, nothing is saved.
void fill(pno::AppState& app, const SampleSet& set) {
    pno::StorageData data = set.data;
    data.extras.clear();
    app.replaceDataSet(data, {});
}

// The undo of one change of the expense items (0 add, 1 edit, 2 delete), made untimed just
// before.
void BM_Undo(benchmark::State& state) {
    SampleSet& set = sampleSet(state.range(0));
    const int kind = int(state.range(1));
    pno::AppState app;
    fill(app, set);
    const QList<pno::ExpenseItem> month = app.curExpItems();
    pno::ExpenseItem edited = month.constFirst();
    edited.category = QStringLiteral("Bench");
    pno::ExpenseItem added = edited;
    added.id = 1'000'000'000;
    for (auto _ : state) {
        state.PauseTiming();
        if (kind == 0)
            app.addExpItem(added);
        else if (kind == 1)
            app.updateExpItem(edited);
        else
            app.deleteExpItem(edited.id);
        state.ResumeTiming();
        app.undo();
    }
    state.counters["items"] = double(set.items);
}

// What 100 steps of the history hold: the heap in use after 100 changes of one kind (1 edit,
// 2 delete) less before, as glibc counts it. An edit's step keeps the record it replaced; a
// delete's the record it dropped, whose texts would otherwise be freed.
void BM_HistoryMemory(benchmark::State& state) {
    SampleSet& set = sampleSet(state.range(0));
    const int kind = int(state.range(1));
    for (auto _ : state) {
        pno::AppState app;
        fill(app, set); // its step keeps the empty set it replaced
        // The first change copies the expense list the sample set shares; made and taken back
        // here, so the heap after counts no copy.
        app.deleteExpItem(app.curExpItems().constFirst().id);
        app.undo();
        // One text for every edit, made before: the heap after counts no new texts.
        const QString edited = QStringLiteral("Edited description");
        const size_t before = mallinfo2().uordblks;
        for (qsizetype i = 0; i < pno::ChangeHistory::kLimit; ++i) {
            // A copy that dies at once, so the step alone keeps what the list let go.
            pno::ExpenseItem item = app.curExpItems().at(kind == 1 ? i : 0);
            if (kind == 1) {
                item.description = edited;
                app.updateExpItem(item);
            } else {
                app.deleteExpItem(item.id);
            }
        }
        const size_t after = mallinfo2().uordblks;
        state.counters["heap_KiB"] = (double(after) - double(before)) / 1024.0;
        state.counters["steps"] = double(app.history().size());
        state.counters["step_bytes"] = double(app.history().bytes());
    }
    state.counters["items"] = double(set.items);
}

void BM_ViewsAfterChange(benchmark::State& state) {
    changeThenViews(state, Timed::Views);
}

void BM_ChangeWithSaves(benchmark::State& state) {
    changeThenViews(state, Timed::ChangeWithSaves);
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
}

// A large set's item files are read on threads of their own: time is wall time, CPU that of
// every thread.
BENCHMARK(BM_Load)->Apply(sizes)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_Save)->Apply(sizes);
BENCHMARK(BM_FormatFiles)->Apply(sizes);
BENCHMARK(BM_Backup)
    ->ArgsProduct({{10'000, 100'000, 1'000'000}, {0, 1}})
    ->ArgNames({"items", "unchanged"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DerivedViews)->Apply(sizes);

void sizesAndKinds(benchmark::internal::Benchmark* b) {
    for (int64_t items : {10'000, 100'000, 1'000'000}) {
        for (int64_t kind : {0, 1, 2})
            b->Args({items, kind});
    }
    b->ArgNames({"items", "kind"})->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_Change)->Apply(sizesAndKinds);
BENCHMARK(BM_ViewsAfterChange)->Apply(sizesAndKinds);
// The change before each undo is untimed and, at 1M items, slower than the undo: a few
// hundred rounds.
BENCHMARK(BM_Undo)->Apply(sizesAndKinds)->Iterations(300);

void sizesAndChanges(benchmark::internal::Benchmark* b) {
    for (int64_t items : {100'000, 1'000'000}) {
        for (int64_t kind : {1, 2})
            b->Args({items, kind});
    }
    b->ArgNames({"items", "kind"})->Unit(benchmark::kMillisecond)->Iterations(1);
}
BENCHMARK(BM_HistoryMemory)->Apply(sizesAndChanges);
// Each iteration waits for a save of the whole set: a few rounds are enough.
BENCHMARK(BM_ChangeWithSaves)->Apply(sizesAndKinds)->Iterations(8);

} // namespace

int main(int argc, char** argv) {
    // The derived views look at the selected month: make it the sets' newest month.
    pno::Clock::setFixed(QDateTime(kEndMonth.addDays(14), QTime(12, 0)));
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
