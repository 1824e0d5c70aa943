/*
 * Derives the emergency-fund status: efFigures orders the log newest month first, takes the
 * current balance from its head and divides it by an average monthly expense to get months
 * covered. That figure, set against the target, fills the progress, ring, colour and shortfall.
 * The latest months of the log become the chart.
 */
#include "ef_figures.h"

#include "app_constants.h"
#include "fraction.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace pno {

namespace {

// Sums the expenses of the first kEfBasisMonths keys and averages only the months whose total is
// above zero. For example, 30000, 0 and 60000 give 90000 / 2 = 45000. With no positive month, the
// default is returned.
double averageMonthlyExpense(const QList<ExpenseItem>& expenses, const QStringList& months) {
    const QStringList basis = months.mid(0, kEfBasisMonths);
    QHash<QString, double> totals;
    for (const QString& m : basis)
        totals.insert(m, 0);
    for (const ExpenseItem& e : expenses) {
        auto it = totals.find(e.monthYear);
        if (it != totals.end())
            *it += e.amount;
    }
    double sum = 0;
    int n = 0;
    for (const QString& m : basis) {
        const double t = totals.value(m);
        if (t > 0) {
            sum += t;
            ++n;
        }
    }
    return n > 0 ? sum / n : kEfDefaultMonthlyExpense;
}

} // namespace

EfFigures efFigures(const QList<EFEntry>& entries, const QList<ExpenseItem>& expenses,
                    qint64 targetMonths, const QStringList& recentMonths) {
    EfFigures f;
    // Reversed first, so the stable sort puts the latest added of a month first: that entry
    // gives the current balance and heads its month in the log.
    f.entries = entries;
    std::reverse(f.entries.begin(), f.entries.end());
    std::stable_sort(f.entries.begin(), f.entries.end(),
                     [](const EFEntry& a, const EFEntry& b) { return a.monthYear > b.monthYear; });

    f.currentBalance = f.entries.isEmpty() ? 0 : f.entries.first().balance;
    f.averageExpense = averageMonthlyExpense(expenses, recentMonths);
    f.monthsCovered = f.averageExpense > 0 ? f.currentBalance / f.averageExpense : 0;
    const auto target = static_cast<double>(targetMonths);
    f.targetAmount = f.averageExpense * target;
    f.progress = clampedFraction(f.currentBalance / f.targetAmount);
    f.ringFill = clampedFraction(f.monthsCovered / target);
    // The threshold is 60% of the target: with 6 target months, 3.6 covered turns the warning
    // colour on.
    if (f.monthsCovered >= target)
        f.statusColor = kColorPositive;
    else if (f.monthsCovered >= 0.6 * target)
        f.statusColor = kColorWarning;
    else
        f.statusColor = kColorNegative;
    if (f.currentBalance < f.targetAmount)
        f.shortfall = f.targetAmount - f.currentBalance;

    // The newest months are the ones worth charting: they end at the current balance.
    for (const EFEntry& e : f.entries) {
        // Each new month key starts one chart point, and that point's balance comes from the
        // month's latest added entry. A seventh month ends the loop, so chartEntryCount counts
        // only entries in the kept months.
        if (f.chartMonths.isEmpty() || f.chartMonths.last() != e.monthYear) {
            if (f.chartMonths.size() == kEfChartMonths)
                break;
            f.chartMonths.append(e.monthYear);
            f.chartValues.append(e.balance);
        }
        ++f.chartEntryCount;
    }
    // Turned to oldest first for the chart.
    std::reverse(f.chartMonths.begin(), f.chartMonths.end());
    std::reverse(f.chartValues.begin(), f.chartValues.end());
    return f;
}

} // namespace pno
