/*
 * Keeps the dashboard page's figures in step with the app state. refresh picks the work from the
 * changed state parts: any item, month, settings or load change reruns computeDashboard and
 * everything built from it, while goal, fund-target and planned-share changes rebuild only their
 * own card. rebuildAll turns the computed histories and groups into QVariant lists for the charts,
 * emitting their signals only when those lists differ, then feeds the allocation model and
 * rebuilds goals and fund, which read the freshly computed month items. The text getters format
 * the stored numbers on each read.
 */
#include "dashboard_model.h"

#include "goal_figures.h"
#include "line_chart_math.h"
#include "pages.h"

#include "app_constants.h"
#include "app_state.h"
#include "clock.h"
#include "formatters.h"

#include <algorithm>

namespace pno {

namespace {

// What each kind of change makes the page recompute.
constexpr StateParts kRebuildParts{kItemParts | StatePart::Month | StatePart::Settings |
                                   StatePart::Loaded};
// kWatched is kRebuildParts plus the three parts that refresh handles one by one without rerunning
// the full computation.
constexpr StateParts kWatched{kRebuildParts | StatePart::Goals | StatePart::EfTarget |
                              StatePart::Planned};

constexpr quint32 kIncomeSeriesColor = 0xFF039BE5;
constexpr quint32 kExpenseSeriesColor = 0xFFFFA726;

// Builds one chart series map: the doubles are copied into a QVariantList in order and the ARGB
// number becomes a QColor.
QVariantMap series(const QString& label, quint32 color, const std::vector<double>& values) {
    QVariantList list;
    list.reserve(static_cast<qsizetype>(values.size()));
    for (double v : values)
        list.append(v);
    return {{QStringLiteral("label"), label},
            {QStringLiteral("color"), QColor::fromRgba(color)},
            {QStringLiteral("values"), list}};
}

// Zero counts as positive, so an empty month shows its net worth and savings in the positive
// colour.
QColor signColor(double value) {
    return QColor::fromRgba(value >= 0 ? kColorPositive : kColorNegative);
}

// One map per item, in the given order, with the amount already formatted for the linked-items
// sheet.
QVariantList sheetRows(const QList<NetWorthItem>& items) {
    QVariantList out;
    for (const NetWorthItem& item : items) {
        out.append(QVariantMap{{QStringLiteral("description"), item.description.text()},
                               {QStringLiteral("category"), item.category.text()},
                               {QStringLiteral("amountText"), formatAmount(item.amount)}});
    }
    return out;
}

// Returns whether the target changed, so callers emit a signal only when a stored list really
// differs.
template <typename T> bool assignIfChanged(T& target, const T& value) {
    if (target == value)
        return false;
    target = value;
    return true;
}

} // namespace

DashboardModel::DashboardModel(QObject* parent)
    : ViewModel(kWatched, parent), m_goalRows(this), m_allocation(state(), this) {
    // One full refresh at construction gives every property a value before QML first reads it or
    // any state change arrives.
    refresh(watchedParts());
}

DashboardModel::DashboardModel(AppState* state, QObject* parent)
    : ViewModel(state, kWatched, parent), m_goalRows(this), m_allocation(state, this) {
    refresh(watchedParts());
}

// Any part of kRebuildParts takes the full path and the partial steps are skipped, because
// rebuildAll reruns goals and fund itself; rebuilt is emitted either way, even when no figure
// changed.
void DashboardModel::refresh(StateParts parts) {
    if (parts & kRebuildParts) {
        rebuildAll();
    } else {
        if (parts & StatePart::Planned)
            m_allocation.refreshPlanned();
        if (parts & StatePart::Goals)
            rebuildGoals();
        if (parts & StatePart::EfTarget)
            rebuildEf();
    }
    emit rebuilt();
}

void DashboardModel::rebuildAll() {
    const AppState* s = state();
    if (s) {
        m_data = dashboard::computeDashboard(s->nwItems(), s->incItems(), s->expItems(), kMonths(),
                                             s->monthIdx());
    } else {
        // Without a state the item lists are empty and the month index is 0, the newest month, so
        // figures are zero but the histories still get their months.
        m_data = dashboard::computeDashboard({}, {}, {}, kMonths(), 0);
    }
    emit figuresChanged(); // the texts follow the currency even when the numbers stay

    // The net-worth line takes the user's accent colour, falling back to the default accent
    // without a state.
    const quint32 accent = s ? s->tweaks().accentColor : kDefaultAccentColor;
    const dashboard::Histories& h = m_data.histories;
    QVariantMap netWorthLine = series(QStringLiteral("Net Worth"), accent, h.netWorth);
    QVariantList notes;
    // Each history month gets a hover note: the change text, " from ", and the axis text of the
    // calendar month before it; the index runs over netWorthChange, which holds one entry per
    // history month.
    for (size_t i = 0; i < h.netWorthChange.size(); ++i) {
        const QString before = dashboard::previousMonthKey(h.months.at(static_cast<qsizetype>(i)));
        notes.append(figures::changeText(h.netWorthChange[i]) + QStringLiteral(" from ") +
                     charts::monthAxisText(before, true));
    }
    netWorthLine.insert(QStringLiteral("notes"), notes);
    const QVariantList netWorth{netWorthLine};
    const QVariantList cashFlow{
        series(QStringLiteral("Income"), kIncomeSeriesColor, h.income),
        series(QStringLiteral("Expenses"), kExpenseSeriesColor, h.expenses)};
    // Histories do not depend on the selected month: the charts keep their state when only
    // the month moved. A currency change still redraws them, through figuresChanged.
    const bool seriesChanged =
        assignIfChanged(m_netWorthSeries, netWorth) | assignIfChanged(m_cashFlowSeries, cashFlow);
    if (seriesChanged)
        emit historiesChanged();

    // The bitwise | makes all four assignments run, so every stored group list is brought up to
    // date even after an earlier one reports a change.
    const bool groupsMoved =
        assignIfChanged(m_assetGroups, dashboard::groupsToVariant(m_data.assetGroups)) |
        assignIfChanged(m_liabilityGroups, dashboard::groupsToVariant(m_data.liabilityGroups)) |
        assignIfChanged(m_incomeGroups, dashboard::groupsToVariant(m_data.incomeGroups)) |
        assignIfChanged(m_expenseGroups, dashboard::groupsToVariant(m_data.expenseGroups));
    if (groupsMoved)
        emit groupsChanged();

    // The allocation card gets the raw asset groups and total assets on every full rebuild,
    // whether or not the group lists moved.
    m_allocation.setGroups(m_data.assetGroups, m_data.figures.assets);
    // Goals and fund come last because they read m_data.monthNwItems and latestMonthExpenses,
    // which computeDashboard has just replaced.
    rebuildGoals();
    rebuildEf();
}

void DashboardModel::rebuildGoals() {
    // Without a state there are no goals, so the summary is empty and the row model is emptied.
    const QList<Goal> goals = state() ? state()->goals() : QList<Goal>();
    // Goals resolve against the selected month's net-worth items, so a linked goal's current
    // amount follows the month being viewed.
    m_goals = dashboard::summarizeGoals(dashboard::resolveGoals(goals, m_data.monthNwItems));
    // One clock reading serves all rows, so every deadline is judged against the same moment.
    const QDateTime now = Clock::now();
    QList<DashboardGoalRow> rows;
    rows.reserve(m_goals.active.size());
    for (const Goal& goal : m_goals.active) {
        DashboardGoalRow row;
        row.goalId = goal.id;
        row.name = goal.name;
        row.color = QColor::fromRgba(goal.colorValue);
        row.progress = dashboard::goalProgress(goal);
        const QString percent = dashboard::wholeText(row.progress * 100);
        row.percentText = percent + QLatin1Char('%');
        // reached tests the rounded text, so 0.996 progress gives wholeText 99.6 → "100", shows
        // "100%" and counts as reached, matching what the user reads.
        row.reached = percent == QStringLiteral("100");
        row.amountText =
            formatAmount(goal.current) + QStringLiteral(" / ") + formatAmount(goal.target);
        row.deadlineText = goalMonthsLeftText(goal.deadline, now);
        row.overdue = goalOverdue(goal, now);
        row.amountExact = formatAmountExact(goal.current) + QStringLiteral(" / ") +
                          formatAmountExact(goal.target);
        rows.append(row);
    }
    m_goalRows.setRows(rows);
    // Unlike the history and group signals, goalsChanged fires on every goal rebuild.
    emit goalsChanged();
}

void DashboardModel::rebuildEf() {
    const qint64 months = state() ? state()->efTargetMonths() : kDefaultEfTargetMonths;
    // The fund works from the selected month's items and the newest three months' expenses that
    // the last full rebuild stored.
    m_ef = dashboard::emergencyFund(m_data.monthNwItems, m_data.latestMonthExpenses, months);
    emit efChanged();
}

QString DashboardModel::netWorthText() const {
    return formatAmount(netWorth());
}

QColor DashboardModel::netWorthColor() const {
    return signColor(netWorth());
}

QString DashboardModel::assetsText() const {
    return formatAmount(assets());
}

QString DashboardModel::liabilitiesText() const {
    return formatAmount(liabilities());
}

QString DashboardModel::incomeText() const {
    return formatAmount(income());
}

QString DashboardModel::expensesText() const {
    return formatAmount(expenses());
}

QString DashboardModel::savingsText() const {
    return formatAmount(savings());
}

QColor DashboardModel::savingsColor() const {
    return signColor(savings());
}

figures::MonthChange DashboardModel::netWorthChange() const {
    return figures::monthChange(m_data.monthNetWorth, m_data.previousNetWorth);
}

QString DashboardModel::netWorthChangeText() const {
    return figures::changeText(netWorthChange());
}

QString DashboardModel::netWorthChangeExact() const {
    return figures::changeText(netWorthChange(), true);
}

QString DashboardModel::netWorthChangeLabel() const {
    return m_data.previousMonth.isEmpty()
               ? QString()
               : QStringLiteral("from ") + monthLabel(m_data.previousMonth);
}

QString DashboardModel::savingsRateText() const {
    return figures::percentText(figures::shareOf(savings(), income()));
}

QString DashboardModel::expenseShareText() const {
    return figures::percentText(figures::shareOf(expenses(), income()));
}

int DashboardModel::activeGoalCount() const {
    return static_cast<int>(m_goals.active.size());
}

double DashboardModel::goalsBarFraction() const {
    return std::clamp(m_goals.ratio, 0.0, 1.0);
}

QString DashboardModel::goalsOverallText() const {
    return dashboard::wholeText(m_goals.ratio * 100) + QStringLiteral("% overall");
}

QString DashboardModel::goalsAmountText() const {
    return formatAmount(m_goals.totalCurrent) + QStringLiteral(" / ") +
           formatAmount(m_goals.totalTarget);
}

QString DashboardModel::efBalanceText() const {
    // A zero balance shows an em dash rather than a zero amount; efBalanceShown uses the same
    // test.
    return m_ef.balance == 0 ? QStringLiteral("\u2014") : formatAmount(m_ef.balance);
}

QString DashboardModel::efPercentText() const {
    return QString::number(m_ef.percent) + QLatin1Char('%');
}

QString DashboardModel::efLeftText() const {
    // Target 60000 with balance 45000 gives 15000 left, shown with the target months from the
    // state; any shortfall of zero or less reads as reached.
    const double left = m_ef.target - m_ef.balance;
    if (left > 0) {
        const qint64 months = state() ? state()->efTargetMonths() : kDefaultEfTargetMonths;
        return QStringLiteral("%1 left for %2m target").arg(formatAmount(left)).arg(months);
    }
    return QStringLiteral("Target reached");
}

// Looks the goal up by id in the current state and lists its linked items from the selected month;
// an unknown id, or no state, gives an empty list.
QVariantList DashboardModel::goalLinkedItems(qint64 goalId) const {
    const QList<Goal> goals = state() ? state()->goals() : QList<Goal>();
    for (const Goal& goal : goals) {
        if (goal.id == goalId)
            return sheetRows(dashboard::linkedItems(goal.name, m_data.monthNwItems));
    }
    return {};
}

QVariantList DashboardModel::efLinkedItems() const {
    // Uses the fund items stored by the last rebuild rather than re-reading the state.
    return sheetRows(m_ef.items);
}

void DashboardModel::showIncomePage() {
    // Each navigation call does nothing without a state.
    if (state())
        state()->setPage(pageKey(Page::Income));
}

void DashboardModel::showExpensePage() {
    if (state())
        state()->setPage(pageKey(Page::Expense));
}

void DashboardModel::openIncomeCategory(const QString& category) {
    if (state())
        state()->goToIncomeFiltered(category);
}

void DashboardModel::openExpenseCategory(const QString& category) {
    if (state())
        state()->goToExpenseFiltered(category);
}

void DashboardModel::openLiabilityCategory(const QString& category) {
    // The net-worth page is filtered both by the category and by the "Liability" type.
    if (state())
        state()->goToNetWorthFiltered(category, QStringLiteral("Liability"));
}

} // namespace pno
