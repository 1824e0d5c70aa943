#pragma once

#include "goal_figures.h"
#include "keyed_rows_model.h"
#include "view_model.h"

#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pno {

// One goal card. key names the goal for edit and delete: its id, plus "#n" for the n-th
// repeat of an id (ids are not guaranteed unique in a hand-edited file).
struct GoalRow {
    QString key;
    QString name;
    QColor color;
    bool linked = false;    // at least one net-worth item of the month names it
    QString monthsLeftText; // "Overdue", "3m left" or empty
    QString percentText;    // "0%".."100%"
    QString amountsText;    // "<current> / <target>"
    double fill = 0;        // 0..1
    QString description;    // empty when absent
    QString remainingText;  // "<amount> to go" or "🎉 Goal reached!"
    bool full = false;      // percent is 100
    bool overdue = false;   // active, and its deadline month has come
    QString perMonthText;   // "₹3K per month to reach by April 2026", or empty
    QString perMonthExact;  // the same with the exact amount
    QString amountsExact;   // "<current> / <target>", exact

    bool operator==(const GoalRow&) const = default;
};

class GoalListModel : public KeyedRowsModel<GoalRow> {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role {
        KeyRole = Qt::UserRole + 1,
        NameRole,
        GoalColorRole,
        LinkedRole,
        MonthsLeftRole,
        PercentTextRole,
        AmountsTextRole,
        FillRole,
        DescriptionRole,
        RemainingTextRole,
        FullRole,
        OverdueRole,
        PerMonthTextRole,
        PerMonthExactRole,
        AmountsExactRole,
    };

    explicit GoalListModel(QObject* parent = nullptr);
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

protected:
    [[nodiscard]] QVariant roleData(const GoalRow& row, int role) const override;
};

// The goals page: the summary, the active and completed cards, and deleting a goal. Works on
// the goals as resolved for the selected month; months left count from Clock::now().
class GoalsModel : public pno::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pno::GoalListModel* active READ active CONSTANT)
    Q_PROPERTY(pno::GoalListModel* completed READ completed CONSTANT)
    Q_PROPERTY(int goalCount READ goalCount NOTIFY summaryChanged)
    Q_PROPERTY(QString percentText READ percentText NOTIFY summaryChanged)
    Q_PROPERTY(QString totalsText READ totalsText NOTIFY summaryChanged)
    Q_PROPERTY(QString totalsExact READ totalsExact NOTIFY summaryChanged)
    Q_PROPERTY(double summaryFill READ summaryFill NOTIFY summaryChanged)
    // "No goals yet. Add your first goal!", "No active goals", or empty when cards show.
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY summaryChanged)
    // "Completed · n", or empty when no goal is completed.
    Q_PROPERTY(QString completedHeader READ completedHeader NOTIFY summaryChanged)
public:
    explicit GoalsModel(QObject* parent = nullptr);
    GoalsModel(AppState* state, QObject* parent);

    [[nodiscard]] GoalListModel* active() { return &m_active; }
    [[nodiscard]] GoalListModel* completed() { return &m_completed; }
    [[nodiscard]] int goalCount() const { return m_summary.count; }
    [[nodiscard]] QString percentText() const { return m_summary.percentText; }
    [[nodiscard]] QString totalsText() const { return m_totalsText; }
    [[nodiscard]] QString totalsExact() const { return m_totalsExact; }
    [[nodiscard]] double summaryFill() const { return m_summary.barFill; }
    [[nodiscard]] QString emptyMessage() const;
    [[nodiscard]] QString completedHeader() const;

    // The question asked before the goal the key names is deleted, with how many net-worth
    // items of every month lose their link: "Delete “House”? 24 net-worth items will lose
    // this link." Empty for a key that names none.
    Q_INVOKABLE QString deleteQuestion(const QString& key) const;
    // Deletes the goal the key names at once; returns false for a key that names none.
    Q_INVOKABLE bool deleteGoal(const QString& key);

    static inline const QString kNoGoals = QStringLiteral("No goals yet. Add your first goal!");
    static inline const QString kNoActiveGoals = QStringLiteral("No active goals");

signals:
    void summaryChanged();

protected:
    void refresh(StateParts parts) override;

private:
    GoalListModel m_active;
    GoalListModel m_completed;
    GoalsSummary m_summary;
    QString m_totalsText;
    QString m_totalsExact;
};

// Goal keys: the id, and "#n" for its n-th repeat in the list.
[[nodiscard]] QList<QString> goalKeys(const QList<Goal>& goals);
// The index in goals of the goal the key names, or -1.
[[nodiscard]] qsizetype goalIndexForKey(const QList<Goal>& goals, const QString& key);

} // namespace pno
