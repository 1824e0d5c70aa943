#pragma once

// The dashboard's arithmetic, free of Qt's object model so that tests and the benchmark run it
// directly: the selected month's figures and category groups, the 24-month histories and the
// emergency-fund and goal figures. computeDashboard walks every item once.

#include "donut_math.h"
#include "figures.h"
#include "formatters.h"
#include "models.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <utility>
#include <vector>

namespace pno::dashboard {

using charts::DonutChartData;

// Rank offsets into kPalette for the four group lists.
inline constexpr int kAssetColorOffset = 0;
inline constexpr int kLiabilityColorOffset = 6;
inline constexpr int kIncomeColorOffset = 0;
inline constexpr int kExpenseColorOffset = 4;

[[nodiscard]] quint32 paletteColor(int rank, int offset);

// Groups as the charts take them: a list of {label, value, color}.
[[nodiscard]] QVariantList groupsToVariant(const std::vector<DonutChartData>& groups);

// Sums values by key in the order keys are first met, then hands them out largest first.
// Keys with equal sums keep the order in which they were first met.
class GroupSums {
public:
    void add(const QString& key, double value);
    [[nodiscard]] bool isEmpty() const { return m_sums.empty(); }
    // The groups, largest first, coloured kPalette[(rank + offset) mod 12].
    [[nodiscard]] std::vector<DonutChartData> groups(int colorOffset) const;

private:
    QHash<QString, qsizetype> m_index;
    std::vector<std::pair<QString, double>> m_sums;
};

// Groups items by a key, summing a value per key; largest first, coloured by rank.
template <typename Item, typename KeyFn, typename ValueFn>
[[nodiscard]] std::vector<DonutChartData> groupByKey(const QList<Item>& items, KeyFn key,
                                                     ValueFn value, int colorOffset) {
    GroupSums sums;
    for (const Item& item : items)
        sums.add(key(item), value(item));
    return sums.groups(colorOffset);
}

struct Figures {
    double assets = 0;
    double liabilities = 0;
    double netWorth = 0;
    double income = 0;
    double expenses = 0;
    double savings = 0;
};

// One value per history month, oldest month first.
struct Histories {
    QStringList months;
    std::vector<double> netWorth;
    // Each month's net worth against the month before; unknown where either has no items.
    std::vector<figures::MonthChange> netWorthChange;
    std::vector<double> income;
    std::vector<double> expenses;
};

struct DashboardData {
    QString month; // the selected month key
    Figures figures;
    Histories histories;
    std::vector<DonutChartData> assetGroups;
    std::vector<DonutChartData> liabilityGroups;
    std::vector<DonutChartData> incomeGroups;
    std::vector<DonutChartData> expenseGroups;
    QList<NetWorthItem> monthNwItems;        // the selected month's net-worth items, stored order
    std::vector<double> latestMonthExpenses; // the newest three months' expenses, newest first
    // Net worth of the selected month and of the calendar month before it (also when that
    // one is older than the month list), each only when the month has net-worth items.
    QString previousMonth;
    std::optional<double> monthNetWorth;
    std::optional<double> previousNetWorth;
};

// The key of the calendar month before a "YYYY-MM" key; empty for anything else.
[[nodiscard]] QString previousMonthKey(const QString& key);

// Everything the dashboard shows for the month at monthIdx of `months` (newest first).
[[nodiscard]] DashboardData computeDashboard(const QList<NetWorthItem>& nwItems,
                                             const QList<IncomeItem>& incItems,
                                             const QList<ExpenseItem>& expItems,
                                             const QStringList& months, int monthIdx);

using pno::monthOrdinal;

// ---- goals -------------------------------------------------------------------------------

// The goals with `current` replaced by the sum of the linked items, for goals that have any.
[[nodiscard]] QList<Goal> resolveGoals(const QList<Goal>& goals,
                                       const QList<NetWorthItem>& monthNwItems);

struct GoalsSummary {
    QList<Goal> active; // current < target, in the given order
    double totalTarget = 0;
    double totalCurrent = 0;
    double ratio = 0; // totalCurrent / totalTarget, 0 without a positive target
};
[[nodiscard]] GoalsSummary summarizeGoals(const QList<Goal>& resolvedGoals);

// current / target clamped to 0..1; anything undefined is 0.
[[nodiscard]] double goalProgress(const Goal& goal);
// A number written whole, rounded half away from zero ("-0" never appears; not finite: "0").
[[nodiscard]] QString wholeText(double value);
[[nodiscard]] QList<NetWorthItem> linkedItems(const QString& goalName,
                                              const QList<NetWorthItem>& monthNwItems);

// ---- emergency fund ----------------------------------------------------------------------

struct EmergencyFund {
    QList<NetWorthItem> items; // the month's fund items, stored order
    double balance = 0;
    double average = 0; // of the newest three months' positive expense sums
    double target = 0;
    double progress = 0;
    int percent = 0;
    quint32 color = 0;
    [[nodiscard]] bool showsProgress() const { return balance > 0 && target > 0; }
};
inline constexpr quint32 kEfNoStatusColor = 0xFF90A4AE;
[[nodiscard]] EmergencyFund emergencyFund(const QList<NetWorthItem>& monthNwItems,
                                          const std::vector<double>& latestMonthExpenses,
                                          qint64 targetMonths);

} // namespace pno::dashboard
