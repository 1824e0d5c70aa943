/*
 * Builds the goals page. refresh() takes the goals resolved for the selected month, splits them
 * into active and completed rows and recomputes the summary and total texts, then emits
 * summaryChanged. GoalListModel hands each GoalRow field to QML through a role. Keys from goalKeys
 * tie each card back to its goal. deleteQuestion and deleteGoal look the key up in the stored
 * goals list, while refresh numbers keys over the resolved list.
 */
#include "goals_model.h"

#include "app_state.h"
#include "clock.h"
#include "formatters.h"

namespace pno {

namespace {

// Net-worth items feed link counts and the amounts of linked goals, and settings feed currency
// formatting. A change to any of these rebuilds every row.
constexpr StateParts kWatched{StatePart::Goals | StatePart::NwItems | StatePart::Month |
                              StatePart::Settings | StatePart::Loaded};

// Linear search that returns 0 when the id has no entry, meaning the goal is not linked.
int linkCount(const QList<std::pair<qint64, int>>& counts, qint64 id) {
    for (const auto& [goalId, n] : counts) {
        if (goalId == id)
            return n;
    }
    return 0;
}

GoalRow rowFor(const Goal& g, const QString& key, bool linked, const QDateTime& now) {
    GoalRow r;
    r.key = key;
    r.name = g.name;
    r.color = QColor::fromRgba(g.colorValue);
    r.linked = linked;
    r.monthsLeftText = goalMonthsLeftText(g.deadline, now);
    // The rounded percent is computed once and reused for both the text and `full`, so a goal at
    // 99.5% is marked full.
    const int percent = goalPercent(g);
    r.percentText = QString::number(percent) + QLatin1Char('%');
    r.amountsText = formatAmount(g.current) + QStringLiteral(" / ") + formatAmount(g.target);
    r.fill = goalFill(g);
    r.description = g.description.value_or(QString());
    r.remainingText = goalRemainingText(g);
    r.full = percent == 100;
    r.overdue = goalOverdue(g, now);
    r.perMonthText = goalPerMonthText(g, now);
    r.perMonthExact = goalPerMonthText(g, now, true);
    r.amountsExact =
        formatAmountExact(g.current) + QStringLiteral(" / ") + formatAmountExact(g.target);
    return r;
}

} // namespace

// ---- list

GoalListModel::GoalListModel(QObject* parent) : KeyedRowsModel<GoalRow>(parent) {}

// These names are what the QML delegates read. A role missing here is unreachable from QML even
// when roleData handles it.
QHash<int, QByteArray> GoalListModel::roleNames() const {
    return {{KeyRole, "goalKey"},
            {NameRole, "name"},
            {GoalColorRole, "goalColor"},
            {LinkedRole, "linked"},
            {MonthsLeftRole, "monthsLeftText"},
            {PercentTextRole, "percentText"},
            {AmountsTextRole, "amountsText"},
            {FillRole, "fill"},
            {DescriptionRole, "description"},
            {RemainingTextRole, "remainingText"},
            {FullRole, "full"},
            {OverdueRole, "overdue"},
            {PerMonthTextRole, "perMonthText"},
            {PerMonthExactRole, "perMonthExact"},
            {AmountsExactRole, "amountsExact"}};
}

QVariant GoalListModel::roleData(const GoalRow& row, int role) const {
    switch (role) {
    case KeyRole:
        return row.key;
    case NameRole:
        return row.name;
    case GoalColorRole:
        return row.color;
    case LinkedRole:
        return row.linked;
    case MonthsLeftRole:
        return row.monthsLeftText;
    case PercentTextRole:
        return row.percentText;
    case AmountsTextRole:
        return row.amountsText;
    case FillRole:
        return row.fill;
    case DescriptionRole:
        return row.description;
    case RemainingTextRole:
        return row.remainingText;
    case FullRole:
        return row.full;
    case OverdueRole:
        return row.overdue;
    case PerMonthTextRole:
        return row.perMonthText;
    case PerMonthExactRole:
        return row.perMonthExact;
    case AmountsExactRole:
        return row.amountsExact;
    default:
        // Any role outside the enum returns an empty QVariant.
        return {};
    }
}

// ---- keys

QList<QString> goalKeys(const QList<Goal>& goals) {
    return idKeys(goals);
}

qsizetype goalIndexForKey(const QList<Goal>& goals, const QString& key) {
    // An empty key returns -1 at once, without building the key list.
    return key.isEmpty() ? -1 : goalKeys(goals).indexOf(key);
}

// ---- page

GoalsModel::GoalsModel(QObject* parent) : ViewModel(kWatched, parent) {
    refresh(watchedParts());
}

GoalsModel::GoalsModel(AppState* state, QObject* parent) : ViewModel(state, kWatched, parent) {
    refresh(watchedParts());
}

QString GoalsModel::emptyMessage() const {
    // The count includes goals that are skipped from both lists. If every goal holds a non-number
    // amount, the page reads "No active goals" rather than "No goals yet".
    if (m_summary.count == 0)
        return kNoGoals;
    return m_active.rowCount() == 0 ? kNoActiveGoals : QString();
}

QString GoalsModel::completedHeader() const {
    const int n = m_completed.rowCount();
    return n > 0 ? QStringLiteral("Completed \u00b7 ") + QString::number(n) : QString();
}

QString GoalsModel::deleteQuestion(const QString& key) const {
    const AppState* s = state();
    if (!s)
        return {};
    const qsizetype i = goalIndexForKey(s->goals(), key);
    if (i < 0)
        return {};
    // Counts items across every month in nwItems, not only the selected one, by matching each
    // item's goal name.
    const QString name = s->goals().at(i).name;
    // The items deleteGoal unlinks: every one whose link matches the name, in every month.
    qsizetype linked = 0;
    for (const NetWorthItem& item : s->nwItems()) {
        if (goalNameMatches(item.goal, name))
            ++linked;
    }
    QString text = QStringLiteral("Delete \u201c%1\u201d?").arg(name);
    // Uses the singular for one item and adds nothing when no item is linked.
    if (linked == 1)
        text += QStringLiteral(" 1 net-worth item will lose this link.");
    else if (linked > 1)
        text += QStringLiteral(" %1 net-worth items will lose this link.").arg(linked);
    return text;
}

bool GoalsModel::deleteGoal(const QString& key) {
    AppState* s = state();
    if (!s)
        return false;
    const qsizetype i = goalIndexForKey(s->goals(), key);
    if (i < 0)
        return false;
    // Deletes by the id of the goal found at that index.
    s->deleteGoal(s->goals().at(i).id);
    return true;
}

void GoalsModel::refresh(StateParts) {
    const AppState* s = state();
    // Without a state, both lists empty out and the summary falls back to a count of 0 and a ratio
    // of 0.
    const QList<Goal> goals = s ? s->resolvedGoals() : QList<Goal>{};
    const auto counts = s ? s->goalNwLinkCounts() : QList<std::pair<qint64, int>>{};
    // Keys are built over the full list, including skipped goals, so keys.at(i) stays aligned with
    // goals.at(i).
    const QList<QString> keys = goalKeys(goals);
    const QDateTime now = Clock::now();

    QList<GoalRow> active;
    QList<GoalRow> completed;
    for (qsizetype i = 0; i < goals.size(); ++i) {
        const Goal& g = goals.at(i);
        const GoalGroup group = goalGroup(g);
        // Goals with a non-number amount appear in neither list but are still summed at
        // summarizeGoals, where their NaN shows as a dash.
        if (group == GoalGroup::neither)
            continue;
        GoalRow row = rowFor(g, keys.at(i), linkCount(counts, g.id) > 0, now);
        (group == GoalGroup::active ? active : completed).append(std::move(row));
    }
    m_active.setRows(active);
    m_completed.setRows(completed);
    m_summary = summarizeGoals(goals);
    m_totalsText = formatAmount(m_summary.totalCurrent) + QStringLiteral(" / ") +
                   formatAmount(m_summary.totalTarget);
    m_totalsExact = formatAmountExact(m_summary.totalCurrent) + QStringLiteral(" / ") +
                    formatAmountExact(m_summary.totalTarget);
    // One signal covers the counts, the texts, the fill, emptyMessage and completedHeader. Each of
    // them reads state that this function has just replaced.
    emit summaryChanged();
}

} // namespace pno
