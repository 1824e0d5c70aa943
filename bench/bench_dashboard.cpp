// A dashboard rebuild over a lifetime of items: the figures, histories and groups of one walk
// (computeDashboard), and the whole view-model refresh a month step causes (the walk plus the
// lists handed to QML, the goal rows and the allocation rows).
#include "app_constants.h"
#include "app_state.h"
#include "dashboard_figures.h"
#include "dashboard_model.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

// Items spread over ten years (only the newest two are on the charts), a fifth net worth,
// three tenths income and half expenses, in 24 categories per kind.
struct Items {
    QList<pno::NetWorthItem> nw;
    QList<pno::IncomeItem> inc;
    QList<pno::ExpenseItem> exp;
};

Items makeItems(qint64 count) {
    const QStringList months = pno::monthsEndingAt(QDate::currentDate(), 120);
    QStringList categories;
    for (int i = 0; i < 24; ++i)
        categories.append(QStringLiteral("Category %1").arg(i));
    const QString asset = QStringLiteral("Asset");
    const QString liability = QStringLiteral("Liability");
    const QString essential = QStringLiteral("Essential");
    const QString active = QStringLiteral("Active Income");
    const QString text = QStringLiteral("An item");
    Items items;
    for (qint64 i = 0; i < count; ++i) {
        const QString& month = months.at(i % months.size());
        const QString& category = categories.at((i * 7) % categories.size());
        const double amount = 10.0 + static_cast<double>(i % 997) * 1.25;
        switch (i % 10) {
        case 0:
        case 1:
            items.nw.append({i, i % 3 == 0 ? liability : asset, category, text, amount, month,
                             i % 5 == 0, std::nullopt});
            break;
        case 2:
        case 3:
        case 4:
            items.inc.append({i, active, category, text, amount, month});
            break;
        default:
            items.exp.append({i, essential, category, text, amount, month});
        }
    }
    return items;
}

void BM_ComputeDashboard(benchmark::State& state) {
    const Items items = makeItems(state.range(0));
    const QStringList& months = pno::kMonths();
    int monthIdx = 0;
    for (auto _ : state) {
        auto data =
            pno::dashboard::computeDashboard(items.nw, items.inc, items.exp, months, monthIdx);
        benchmark::DoNotOptimize(data);
        monthIdx = (monthIdx + 1) % 24;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ComputeDashboard)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_ModelRefreshOnMonthStep(benchmark::State& state) {
    const Items items = makeItems(state.range(0));
    pno::AppState appState;
    appState.addNwItems(items.nw);
    appState.addIncItems(items.inc);
    appState.addExpItems(items.exp);
    for (int g = 0; g < 8; ++g) {
        appState.addGoal({g, QStringLiteral("Category %1").arg(g), 1e9, 0,
                          QStringLiteral("2030-01"), std::nullopt, 0xFF039BE5});
    }
    pno::DashboardModel model(&appState);
    int monthIdx = 0;
    for (auto _ : state) {
        monthIdx = (monthIdx + 1) % 24;
        appState.setMonthIdx(monthIdx); // refreshes the model synchronously
    }
    benchmark::DoNotOptimize(model.netWorth());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ModelRefreshOnMonthStep)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
