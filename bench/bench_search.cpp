// The search across all months at a million items: preparing the index (once per data
// change) and one keystroke's search of it, for a few queries from common to absent. One
// keystroke should come within a frame (16 ms).

#include "search_index.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

using namespace pno;

constexpr qint64 kItems = 1'000'000;

// Ten years of months; descriptions and categories from small vocabularies, a few accented.
struct DataSet {
    QList<NetWorthItem> nw;
    QList<IncomeItem> inc;
    QList<ExpenseItem> exp;

    DataSet() {
        const std::array<QString, 12> words = {
            QStringLiteral("Groceries"),     QStringLiteral("Rent"),
            QStringLiteral("Car insurance"), QStringLiteral("Café"),
            QStringLiteral("Fuel"),          QStringLiteral("Electricity bill"),
            QStringLiteral("Gym"),           QStringLiteral("Crème fraîche"),
            QStringLiteral("Books"),         QStringLiteral("Pharmacy"),
            QStringLiteral("Streaming"),     QStringLiteral("Taxi")};
        const std::array<QString, 6> categories = {
            QStringLiteral("Food"),      QStringLiteral("Housing"), QStringLiteral("Insurance"),
            QStringLiteral("Transport"), QStringLiteral("Health"),  QStringLiteral("Leisure")};
        // i % 10 splits the million items: 0 goes to net worth, 1 to income, the rest to expenses.
        // That is 100 000, 100 000 and 800 000.
        for (qint64 i = 0; i < kItems; ++i) {
            // The months run in a cycle of 120, from 2017-01 to 2026-12. For example, i = 131
            // gives 11 → "2017-12".
            const int months = static_cast<int>(i % 120);
            const QString month = QStringLiteral("%1-%2")
                                      .arg(2017 + months / 12)
                                      .arg(months % 12 + 1, 2, 10, QLatin1Char('0'));
            // The description is the word i % 12 plus i % 1000. For example, i = 1003 gives "Crème
            // fraîche 3".
            const QString description =
                words[static_cast<size_t>(i % 12)] + QStringLiteral(" %1").arg(i % 1000);
            const QString& category = categories[static_cast<size_t>(i % 6)];
            // Consecutive, so every id in the set is distinct.
            const qint64 id = 1'600'000'000'000 + i;
            // Amounts run from 10 to 1006.
            const double amount = double(10 + i % 997);
            if (i % 10 == 0)
                nw.append({id, QStringLiteral("Asset"), category, description, amount, month, false,
                           std::nullopt});
            else if (i % 10 == 1)
                inc.append(
                    {id, QStringLiteral("Active Income"), category, description, amount, month});
            else
                exp.append({id, QStringLiteral("Essential"), category, description, amount, month});
        }
    }
};

// Built on first call and shared by both benchmarks. It is called before the timed loop, so
// building the data is never measured.
const DataSet& data() {
    static const DataSet d;
    return d;
}

// Built once and reused by every keystroke run, so those runs time only find().
const SearchIndex& index() {
    static const SearchIndex i = [] {
        SearchIndex built;
        built.build(data().nw, data().inc, data().exp);
        return built;
    }();
    return i;
}

void BM_PrepareIndex(benchmark::State& state) {
    const DataSet& d = data();
    for (auto _ : state) {
        SearchIndex i;
        // A fresh index each iteration, so each one times a full build from the same data.
        i.build(d.nw, d.inc, d.exp);
        benchmark::DoNotOptimize(i);
    }
    state.counters["items"] = double(kItems);
}
// A fixed three iterations, not the library's adaptive count.
BENCHMARK(BM_PrepareIndex)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Keystroke(benchmark::State& state, const QString& query) {
    const SearchIndex& i = index();
    qsizetype total = 0;
    for (auto _ : state) {
        // total is kept from the last iteration. Query and index are fixed, so every iteration
        // gives the same count.
        const SearchResult r = i.find(query, 200);
        total = r.total;
        benchmark::DoNotOptimize(r);
    }
    state.counters["matches"] = double(total);
}
BENCHMARK_CAPTURE(BM_Keystroke, insurance, QStringLiteral("insurance"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, rent, QStringLiteral("rent"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, accented, QStringLiteral("creme"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, one_letter, QStringLiteral("e"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, absent, QStringLiteral("mortgage"))->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
