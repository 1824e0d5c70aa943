#pragma once

#include "keyed_rows_model.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pno {

// One active goal on the dashboard's goals card, with its texts ready to show.
struct DashboardGoalRow {
    qint64 goalId = 0;
    QString name;
    QColor color;
    double progress = 0;  // 0..1
    QString percentText;  // "20%"
    QString amountText;   // "₹100 / ₹500"
    QString deadlineText; // "3m left", "Overdue" or empty
    bool reached = false; // percent 100: the deadline reads in the positive colour
    bool overdue = false; // its deadline month has come: the deadline reads in red
    QString amountExact;  // amountText with exact amounts

    bool operator==(const DashboardGoalRow&) const = default;
};

// The goal rows, kept by goal id so rows change in place.
class DashboardGoalRowsModel : public KeyedSyncListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        GoalIdRole = Qt::UserRole + 1,
        NameRole,
        GoalColorRole,
        ProgressRole,
        PercentTextRole,
        AmountTextRole,
        DeadlineTextRole,
        ReachedRole,
        OverdueRole,
        AmountExactRole,
    };

    explicit DashboardGoalRowsModel(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] int count() const { return static_cast<int>(m_rows.size()); }
    [[nodiscard]] const QList<DashboardGoalRow>& rows() const { return m_rows; }
    void setRows(const QList<DashboardGoalRow>& rows);

signals:
    void countChanged();

private:
    QList<DashboardGoalRow> m_rows;
};

} // namespace pno
