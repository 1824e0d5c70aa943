/*
 * Serves the dashboard's active-goal rows to QML as a flat list model. data maps each role to one
 * field of the stored DashboardGoalRow, and roleNames gives QML the matching property names.
 * setRows hands the new rows to the base class's keyed sync by goal id, so rows that already exist
 * change in place. count is the row count, and countChanged fires only when setRows alters it.
 */
#include "dashboard_goal_rows.h"

namespace pno {

DashboardGoalRowsModel::DashboardGoalRowsModel(QObject* parent) : KeyedSyncListModel(parent) {}

int DashboardGoalRowsModel::rowCount(const QModelIndex& parent) const {
    // Only the invisible root has rows; a valid parent means a row is being asked for children,
    // and a flat list has none.
    return parent.isValid() ? 0 : count();
}

QVariant DashboardGoalRowsModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const DashboardGoalRow& row = m_rows.at(index.row());
    switch (role) {
    case GoalIdRole:
        return row.goalId;
    case NameRole:
        return row.name;
    case GoalColorRole:
        return row.color;
    case ProgressRole:
        return row.progress;
    case PercentTextRole:
        return row.percentText;
    case AmountTextRole:
        return row.amountText;
    case DeadlineTextRole:
        return row.deadlineText;
    case ReachedRole:
        return row.reached;
    case OverdueRole:
        return row.overdue;
    case AmountExactRole:
        return row.amountExact;
    default:
        return {};
    }
}

QHash<int, QByteArray> DashboardGoalRowsModel::roleNames() const {
    return {{GoalIdRole, "goalId"},
            {NameRole, "name"},
            {GoalColorRole, "goalColor"},
            {ProgressRole, "progress"},
            {PercentTextRole, "percentText"},
            {AmountTextRole, "amountText"},
            {DeadlineTextRole, "deadlineText"},
            {ReachedRole, "reached"},
            {OverdueRole, "overdue"},
            {AmountExactRole, "amountExact"}};
}

void DashboardGoalRowsModel::setRows(const QList<DashboardGoalRow>& rows) {
    const int before = count();
    // The key function picks goalId, so a goal whose texts or progress change keeps its row.
    syncRows(m_rows, rows, [](const DashboardGoalRow& r) { return r.goalId; });
    // Rows that only changed in place leave the count, and so this signal, untouched.
    if (count() != before)
        emit countChanged();
}

} // namespace pno
