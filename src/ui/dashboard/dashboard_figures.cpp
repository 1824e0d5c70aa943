/*
 * Turns the raw net-worth, income and expense items into the dashboard's figures. computeDashboard
 * makes one pass over each list. MonthPositions maps an item's month to its index in the
 * newest-first month list. From that pass it fills per-month totals, the selected month's figures
 * and item list, its category sums, and the net worth of the month before the selected one and of
 * the month before the oldest. GroupSums turns the category sums into donut groups ordered by size
 * and coloured by rank. The goal and emergency-fund functions then work from the selected month's
 * net-worth items.
 */
#include "dashboard_figures.h"

#include "app_constants.h"
#include "figures.h"

#include <QColor>
#include <QVariantMap>

#include <algorithm>
#include <climits>
#include <cmath>

namespace pno::dashboard {

namespace {

// An item whose type is neither of these strings counts toward neither assets nor liabilities.
const QString kAsset = QStringLiteral("Asset");
const QString kLiability = QStringLiteral("Liability");
// This is the number of newest months whose expenses go into latestMonthExpenses for the
// emergency-fund average.
constexpr int kEfMonths = 3;

// Where a month key stands in the month list (newest first), -1 when it is not there. The
// month list is a run of consecutive months, so the position follows from the key's ordinal.
class MonthPositions {
public:
    // An unreadable key is stored as INT_MIN, which breaks the consecutive run. The run holds when
    // each ordinal is one below the previous one, as in "2024-03", "2024-02", "2024-01".
    explicit MonthPositions(const QStringList& months) {
        m_ordinals.reserve(static_cast<size_t>(months.size()));
        for (const QString& key : months)
            m_ordinals.push_back(monthOrdinal(key).value_or(INT_MIN));
        m_consecutive = !m_ordinals.empty();
        for (size_t i = 0; i < m_ordinals.size() && m_consecutive; ++i)
            m_consecutive =
                m_ordinals[i] != INT_MIN && m_ordinals[i] == m_ordinals[0] - static_cast<int>(i);
        // Without a consecutive run, lookups go by exact key. Because insert overwrites, a
        // repeated key resolves to its last position.
        if (!m_consecutive) {
            for (qsizetype i = 0; i < months.size(); ++i)
                m_fallback.insert(months.at(i), static_cast<int>(i));
        }
    }

    // In the consecutive case, the position is the first ordinal minus the key's ordinal. With
    // months starting at "2024-03", the key "2024-01" is 2 below, so it is at position 2. A key
    // outside the run gives -1.
    [[nodiscard]] int of(const QString& key) const {
        if (!m_consecutive)
            return m_fallback.value(key, -1);
        const std::optional<int> ordinal = monthOrdinal(key);
        if (!ordinal)
            return -1;
        const int pos = m_ordinals[0] - *ordinal;
        return pos >= 0 && pos < static_cast<int>(m_ordinals.size()) ? pos : -1;
    }

private:
    std::vector<int> m_ordinals;
    bool m_consecutive = false;
    QHash<QString, int> m_fallback;
};

} // namespace

// The double modulo keeps the index non-negative for a negative offset. With 8 colours, rank 1 and
// offset -3 give (-2 % 8 + 8) % 8 = 6.
quint32 paletteColor(int rank, int offset) {
    const int n = static_cast<int>(kPalette.size());
    return kPalette[static_cast<size_t>(((rank + offset) % n + n) % n)];
}

QVariantList groupsToVariant(const std::vector<DonutChartData>& groups) {
    QVariantList out;
    out.reserve(static_cast<qsizetype>(groups.size()));
    for (const DonutChartData& g : groups) {
        out.append(QVariantMap{{QStringLiteral("label"), g.label},
                               {QStringLiteral("value"), g.value},
                               {QStringLiteral("color"), QColor::fromRgba(g.color)}});
    }
    return out;
}

// Groups keep the order in which their key was first seen. m_index gives each key's slot in
// m_sums.
void GroupSums::add(const QString& key, double value) {
    const auto it = m_index.constFind(key);
    if (it != m_index.constEnd()) {
        m_sums[static_cast<size_t>(*it)].second += value;
        return;
    }
    m_index.insert(key, static_cast<qsizetype>(m_sums.size()));
    // The sum starts as 0.0 + value, so a first amount of -0.0 is stored as 0.0, the same as
    // adding it to an existing sum.
    m_sums.emplace_back(key, 0.0 + value);
}

// The stable sort orders groups by descending sum and keeps first-seen order among equal sums. The
// largest group takes the palette slot at the offset itself.
std::vector<DonutChartData> GroupSums::groups(int colorOffset) const {
    std::vector<size_t> order(m_sums.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return m_sums[a].second > m_sums[b].second; });
    std::vector<DonutChartData> out;
    out.reserve(order.size());
    for (size_t rank = 0; rank < order.size(); ++rank) {
        const auto& [key, sum] = m_sums[order[rank]];
        out.push_back({key, sum, paletteColor(static_cast<int>(rank), colorOffset)});
    }
    return out;
}

// A monthIdx outside the list leaves month empty and the figures as default-built. The totals and
// histories are still filled.
DashboardData computeDashboard(const QList<NetWorthItem>& nwItems,
                               const QList<IncomeItem>& incItems,
                               const QList<ExpenseItem>& expItems, const QStringList& months,
                               int monthIdx) {
    DashboardData d;
    const MonthPositions positions(months);
    const auto n = static_cast<size_t>(months.size());
    const bool selected = monthIdx >= 0 && static_cast<size_t>(monthIdx) < n;
    d.month = selected ? months.at(monthIdx) : QString();
    std::vector<double> assets(n, 0.0);
    std::vector<double> liabilities(n, 0.0);
    std::vector<double> income(n, 0.0);
    std::vector<double> expenses(n, 0.0);
    GroupSums assetSums, liabilitySums, incomeSums, expenseSums;
    // The previous month may fall outside the list, so its items are summed in the same pass and
    // not through positions.
    d.previousMonth = previousMonthKey(d.month);
    double previousAssets = 0;
    double previousLiabilities = 0;
    bool previousHasItems = false;
    // For the change of the oldest history month: the month before it, and which months
    // have net-worth items at all.
    std::vector<char> recorded(n, 0);
    // months.last() is the oldest month because the list runs newest first.
    const QString beforeOldest = n > 0 ? previousMonthKey(months.last()) : QString();
    double beforeAssets = 0;
    double beforeLiabilities = 0;
    bool beforeRecorded = false;

    for (const NetWorthItem& item : nwItems) {
        // One item may count toward both the month before the oldest and the month before the
        // selected one, when these are the same month.
        if (!beforeOldest.isEmpty() && item.monthYear == beforeOldest) {
            beforeRecorded = true;
            if (item.type == kAsset)
                beforeAssets += item.amount;
            else if (item.type == kLiability)
                beforeLiabilities += item.amount;
        }
        if (!d.previousMonth.isEmpty() && item.monthYear == d.previousMonth) {
            previousHasItems = true;
            if (item.type == kAsset)
                previousAssets += item.amount;
            else if (item.type == kLiability)
                previousLiabilities += item.amount;
        }
        // The checks above come first because items of those months may lie outside the list and
        // are skipped here.
        const int p = positions.of(item.monthYear);
        if (p < 0)
            continue;
        const bool current = p == monthIdx;
        // A month is marked as recorded by any net-worth item, including one that is neither an
        // asset nor a liability.
        recorded[static_cast<size_t>(p)] = 1;
        if (item.type == kAsset) {
            assets[static_cast<size_t>(p)] += item.amount;
            if (current)
                assetSums.add(item.category, item.amount);
        } else if (item.type == kLiability) {
            liabilities[static_cast<size_t>(p)] += item.amount;
            if (current)
                liabilitySums.add(item.category, item.amount);
        }
        if (current)
            d.monthNwItems.append(item);
    }
    for (const IncomeItem& item : incItems) {
        const int p = positions.of(item.monthYear);
        if (p < 0)
            continue;
        income[static_cast<size_t>(p)] += item.amount;
        if (p == monthIdx)
            incomeSums.add(item.category, item.amount);
    }
    for (const ExpenseItem& item : expItems) {
        const int p = positions.of(item.monthYear);
        if (p < 0)
            continue;
        expenses[static_cast<size_t>(p)] += item.amount;
        if (p == monthIdx)
            expenseSums.add(item.category, item.amount);
    }

    if (selected) {
        const auto s = static_cast<size_t>(monthIdx);
        Figures& f = d.figures;
        f.assets = assets[s];
        f.liabilities = liabilities[s];
        f.netWorth = f.assets - f.liabilities;
        f.income = income[s];
        f.expenses = expenses[s];
        f.savings = f.income - f.expenses;
        // The month's net worth is set only when it has net-worth items. A month without them
        // keeps the default from DashboardData.
        if (!d.monthNwItems.isEmpty())
            d.monthNetWorth = f.netWorth;
    }
    if (previousHasItems)
        d.previousNetWorth = previousAssets - previousLiabilities;

    Histories& h = d.histories;
    h.months.reserve(months.size());
    h.netWorth.reserve(n);
    h.income.reserve(n);
    h.expenses.reserve(n);
    // Index n stands for the month before the oldest. A month without net-worth items gives no
    // value, so its change is taken from nullopt and not from a 0.
    const auto recordedNetWorth = [&](size_t i) -> std::optional<double> {
        if (i == n)
            return beforeRecorded ? std::optional(beforeAssets - beforeLiabilities) : std::nullopt;
        return recorded[i] ? std::optional(assets[i] - liabilities[i]) : std::nullopt;
    };
    // The loop walks from the oldest month to the newest, so the histories read oldest first. Each
    // month is compared with i + 1, the month before it. With n = 3, index 2 is compared with the
    // month before the oldest.
    for (size_t i = n; i-- > 0;) {
        h.months.append(months.at(static_cast<qsizetype>(i)));
        h.netWorth.push_back(assets[i] - liabilities[i]);
        h.netWorthChange.push_back(
            figures::monthChange(recordedNetWorth(i), recordedNetWorth(i + 1)));
        h.income.push_back(income[i]);
        h.expenses.push_back(expenses[i]);
    }
    // These expenses run newest first, covering at most kEfMonths months or fewer when the list is
    // shorter.
    for (size_t i = 0; i < n && i < kEfMonths; ++i)
        d.latestMonthExpenses.push_back(expenses[i]);

    d.assetGroups = assetSums.groups(kAssetColorOffset);
    d.liabilityGroups = liabilitySums.groups(kLiabilityColorOffset);
    d.incomeGroups = incomeSums.groups(kIncomeColorOffset);
    d.expenseGroups = expenseSums.groups(kExpenseColorOffset);
    return d;
}

// An unreadable key, or an ordinal below 1, has no previous month. The key is built as year =
// before / 12 and month = before % 12 + 1, so before = 24287 gives "2023-12".
QString previousMonthKey(const QString& key) {
    const std::optional<int> ordinal = monthOrdinal(key);
    if (!ordinal || *ordinal < 1)
        return {};
    const int before = *ordinal - 1;
    return QStringLiteral("%1-%2")
        .arg(before / 12, 4, 10, QLatin1Char('0'))
        .arg(before % 12 + 1, 2, 10, QLatin1Char('0'));
}

// ---- goals -------------------------------------------------------------------------------

QList<Goal> resolveGoals(const QList<Goal>& goals, const QList<NetWorthItem>& monthNwItems) {
    QList<Goal> out;
    out.reserve(goals.size());
    for (const Goal& goal : goals) {
        bool linked = false;
        double sum = 0;
        for (const NetWorthItem& item : monthNwItems) {
            if (goalNameMatches(item.goal, goal.name)) {
                linked = true;
                sum += item.amount;
            }
        }
        // A goal with at least one matching item takes copyWith(sum) of their amounts. A goal with
        // none is passed on as given.
        out.append(linked ? goal.copyWith(sum) : goal);
    }
    return out;
}

GoalsSummary summarizeGoals(const QList<Goal>& resolvedGoals) {
    GoalsSummary s;
    for (const Goal& goal : resolvedGoals) {
        // The negated test also skips a goal whose figures compare as NaN. Goals already at or
        // above their target are left out of the totals.
        if (!(goal.current < goal.target))
            continue;
        s.active.append(goal);
        s.totalTarget += goal.target;
        s.totalCurrent += goal.current;
    }
    // With no active target, the ratio is 0 and not a division by zero.
    s.ratio = s.totalTarget > 0 ? s.totalCurrent / s.totalTarget : 0;
    return s;
}

double goalProgress(const Goal& goal) {
    // A target of 0 with current 0 gives NaN, which reads as 0. A positive current over 0 gives
    // +inf, which clamps to 1.
    const double p = goal.current / goal.target;
    if (std::isnan(p))
        return 0;
    return std::clamp(p, 0.0, 1.0);
}

QString wholeText(double value) {
    if (!std::isfinite(value))
        return QStringLiteral("0");
    const double r = std::round(value);
    // Choosing 0.0 when r is 0 avoids printing "-0" for values like -0.4, which round to -0.0.
    return QString::number(r == 0 ? 0.0 : r, 'f', 0);
}

QList<NetWorthItem> linkedItems(const QString& goalName, const QList<NetWorthItem>& monthNwItems) {
    QList<NetWorthItem> out;
    for (const NetWorthItem& item : monthNwItems) {
        if (goalNameMatches(item.goal, goalName))
            out.append(item);
    }
    return out;
}

// ---- emergency fund ----------------------------------------------------------------------

EmergencyFund emergencyFund(const QList<NetWorthItem>& monthNwItems,
                            const std::vector<double>& latestMonthExpenses, qint64 targetMonths) {
    EmergencyFund ef;
    for (const NetWorthItem& item : monthNwItems) {
        if (!item.isEmergencyFund)
            continue;
        ef.items.append(item);
        ef.balance += item.amount;
    }
    double sum = 0;
    int count = 0;
    // A month with no expenses is left out of the average instead of pulling it down. For {30000,
    // 0, 20000}, the average is 25000.
    for (double monthly : latestMonthExpenses) {
        if (monthly > 0) {
            sum += monthly;
            ++count;
        }
    }
    ef.average = count > 0 ? sum / count : 0;
    // For example, 6 target months times an average of 25000 gives a target of 150000. A balance
    // of 90000 then has progress 0.6 and shows 60 percent in the warning colour.
    ef.target = ef.average > 0 ? static_cast<double>(targetMonths) * ef.average : 0;
    ef.progress = ef.target > 0 ? std::clamp(ef.balance / ef.target, 0.0, 1.0) : 0;
    ef.percent = static_cast<int>(std::round(100 * ef.progress));
    // With no balance or no expense history, no status colour is shown rather than a red one.
    if (ef.balance == 0 || ef.average == 0)
        ef.color = kEfNoStatusColor;
    else if (ef.progress >= 1)
        ef.color = kColorPositive;
    else if (ef.progress >= 0.6)
        ef.color = kColorWarning;
    else
        ef.color = kColorNegative;
    return ef;
}

} // namespace pno::dashboard
