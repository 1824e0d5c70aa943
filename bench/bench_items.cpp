// What an item page costs in C++ with large data sets: the view-model rebuild plus the state
// operation for opening the page, stepping the month, toggling a filter chip, and adding,
// editing and deleting an item. Expense items, spread evenly over the 24 months in month
// blocks (the order in which a user enters them), 20 categories.

#include "app_constants.h"
#include "app_state.h"
#include "copy_month_model.h"
#include "storage/csv_storage.h"
#include "storage/data_set_io.h"
#include "storage/file_writer.h"
#include "storage/preferences.h"
#include "transaction_screen_model.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <thread>

namespace {

using namespace pno;

QList<ExpenseItem> makeItems(qint64 n) {
    const QStringList& months = kMonths();
    QStringList categories;
    for (int c = 0; c < 20; ++c)
        categories.append(QStringLiteral("Category %1").arg(c));
    const QString types[] = {QStringLiteral("Essential"), QStringLiteral("Non Essential")};
    QList<ExpenseItem> items;
    items.reserve(n);
    const qint64 perMonth = (n + kMonthCount - 1) / kMonthCount;
    for (qint64 i = 0; i < n; ++i) {
        ExpenseItem r;
        r.id = 1'700'000'000'000 + i;
        r.type = types[i % 2];
        r.category = categories[int(i % 20)];
        r.description = QStringLiteral("Item %1").arg(i);
        r.amount = double(10 + i % 997);
        // Oldest month first, newest last, as entered over two years.
        r.monthYear = months[kMonthCount - 1 - int(i / perMonth)];
        items.append(r);
    }
    return items;
}

// One loaded state per size, shared by the benchmarks.
AppState& stateWith(qint64 n) {
    static std::map<qint64, std::unique_ptr<AppState>> states;
    auto& slot = states[n];
    if (!slot) {
        slot = std::make_unique<AppState>();
        slot->addExpItems(makeItems(n));
    }
    slot->setMonthIdx(0);
    return *slot;
}

// The C++ side of an open expense page: its view model and its copy button's model.
struct Page {
    explicit Page(AppState& s)
        : screen(&s, QStringLiteral("expense")), copy(&s, QStringLiteral("expense")) {}
    TransactionScreenModel screen;
    CopyMonthModel copy;
};

void BM_OpenPage(benchmark::State& bs) {
    AppState& s = stateWith(bs.range(0));
    for (auto _ : bs) {
        Page page(s);
        benchmark::DoNotOptimize(page.screen.count());
    }
}

void BM_StepMonth(benchmark::State& bs) {
    AppState& s = stateWith(bs.range(0));
    Page page(s);
    int idx = 0;
    for (auto _ : bs) {
        idx = idx == 0 ? 1 : 0;
        s.setMonthIdx(idx);
        benchmark::DoNotOptimize(page.screen.count());
    }
    bs.counters["listed"] = page.screen.count();
}

void BM_ToggleChip(benchmark::State& bs) {
    AppState& s = stateWith(bs.range(0));
    Page page(s);
    const QString category = QStringLiteral("Category 3");
    for (auto _ : bs) {
        page.screen.toggleCategory(category);
        benchmark::DoNotOptimize(page.screen.count());
    }
}

ExpenseItem newItem(qint64 id) {
    ExpenseItem r;
    r.id = id;
    r.type = QStringLiteral("Essential");
    r.category = QStringLiteral("Category 1");
    r.description = QStringLiteral("Added");
    r.amount = 12.5;
    r.monthYear = kMonths().first();
    return r;
}

void BM_AddItem(benchmark::State& bs) {
    AppState& s = stateWith(bs.range(0));
    Page page(s);
    qint64 id = 1;
    for (auto _ : bs) {
        s.addExpItem(newItem(id));
        bs.PauseTiming();
        s.deleteExpItem(id++);
        bs.ResumeTiming();
    }
}

void BM_EditItem(benchmark::State& bs) {
    AppState& s = stateWith(bs.range(0));
    Page page(s);
    ExpenseItem edited = s.expItems().last();
    for (auto _ : bs) {
        edited.amount += 1;
        s.updateExpItem(edited);
    }
}

void BM_DeleteItem(benchmark::State& bs) {
    AppState& s = stateWith(bs.range(0));
    Page page(s);
    const ExpenseItem victim = s.expItems().last();
    for (auto _ : bs) {
        s.deleteExpItem(victim.id);
        bs.PauseTiming();
        s.addExpItem(victim);
        bs.ResumeTiming();
    }
}

// A state that keeps n expense items in a folder of its own, as the app does, so each change
// is saved.
struct SavedState {
    // False, with the benchmark skipped and told why, when the folder cannot be made.
    bool open(benchmark::State& bs) {
        if (auto error = fill(bs.range(0))) {
            bs.SkipWithError(qPrintable(*error));
            return false;
        }
        return true;
    }
    std::optional<QString> fill(qint64 n) {
        const QString suffix = QStringLiteral("_20260101_090000");
        StorageData data;
        data.expItems = makeItems(n);
        AtomicFileWriter writer;
        if (auto error = saveDataSet(folder.path(), suffix, data, writer))
            return error;
        prefs.setText(kPrefDataFolder, folder.path());
        prefs.setText(kPrefFileSuffix, suffix);
        storage.init();
        return state.init(&storage);
    }
    QTemporaryDir folder;
    MemoryPreferences prefs;
    CsvStorage storage{prefs, nullptr};
    AppState state; // declared last, so it goes first: it saves through the storage
};

// The same add on a state that keeps its items in a folder of its own, as the app does: the
// timing covers what the interface thread does between the call and the page's models being
// up to date, the save's hand-off to its thread included. Each save finishes, untimed, before
// the next change, as when a user types the next item.
void BM_AddItemSaved(benchmark::State& bs) {
    SavedState saved;
    if (!saved.open(bs))
        return;
    AppState& s = saved.state;
    Page page(s);
    qint64 id = 1;
    for (auto _ : bs) {
        s.addExpItem(newItem(id));
        bs.PauseTiming();
        s.waitForSaves();
        s.deleteExpItem(id++);
        s.waitForSaves();
        bs.ResumeTiming();
    }
    bs.counters["listed"] = page.screen.count();
}

// A second change a moment (the second argument, in milliseconds) after a first, while that
// one's save may still be waiting or running, as when a user deletes two items one after the
// other: the timing covers the second change only.
void BM_AddItemDuringSave(benchmark::State& bs) {
    SavedState saved;
    if (!saved.open(bs))
        return;
    AppState& s = saved.state;
    Page page(s);
    qint64 id = 1;
    for (auto _ : bs) {
        bs.PauseTiming();
        s.addExpItem(newItem(id));
        std::this_thread::sleep_for(std::chrono::milliseconds(bs.range(1)));
        bs.ResumeTiming();
        s.addExpItem(newItem(id + 1));
        bs.PauseTiming();
        s.waitForSaves();
        s.deleteExpItem(id);
        s.deleteExpItem(id + 1);
        s.waitForSaves();
        id += 2;
        bs.ResumeTiming();
    }
    bs.counters["listed"] = page.screen.count();
}

constexpr benchmark::TimeUnit kUnit = benchmark::kMillisecond;
BENCHMARK(BM_OpenPage)->Arg(100'000)->Arg(1'000'000)->Unit(kUnit);
BENCHMARK(BM_StepMonth)->Arg(100'000)->Arg(1'000'000)->Unit(kUnit);
BENCHMARK(BM_ToggleChip)->Arg(100'000)->Arg(1'000'000)->Unit(kUnit);
BENCHMARK(BM_AddItem)->Arg(100'000)->Arg(1'000'000)->Unit(kUnit);
BENCHMARK(BM_AddItemSaved)->Arg(100'000)->Arg(1'000'000)->Unit(kUnit)->Iterations(20);
BENCHMARK(BM_AddItemDuringSave)
    ->Args({1'000'000, 0})
    ->Args({1'000'000, 100})
    ->Args({1'000'000, 300})
    ->Args({1'000'000, 600})
    ->Unit(kUnit)
    ->Iterations(10);
BENCHMARK(BM_EditItem)->Arg(100'000)->Arg(1'000'000)->Unit(kUnit);
BENCHMARK(BM_DeleteItem)->Arg(100'000)->Arg(1'000'000)->Unit(kUnit);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
