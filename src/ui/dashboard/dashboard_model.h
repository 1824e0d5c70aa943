/*
 * Declares the QML-facing dashboard view model. Each property reads from one stored result and is
 * tied to the signal of the rebuild that refreshes it, so QML re-reads only the bindings whose
 * group changed. m_data holds the computed DashboardData, the chart series and group lists are
 * cached QVariantLists, and m_goals and m_ef hold the goal summary and fund. The goal-row and
 * allocation models are owned members exposed through CONSTANT pointer properties. The base class
 * calls refresh with the parts of the state that changed.
 */
#pragma once

// QML `DashboardModel` (import Pennaro): everything the dashboard page shows, computed in one
// walk over the items whenever the items, the month or the settings change.
//   figures:   netWorthText/Color, assetsText, liabilitiesText, savingsText/Color, incomeText,
//              expensesText (and the raw numbers)
//   against the month before and income: netWorthChangeText/Exact/Direction/Label,
//              savingsRateText, expenseShareText; exact amounts: netWorthExact, ..., efBalanceExact
//   histories: historyMonths (oldest first), netWorthSeries, cashFlowSeries (Income, Expenses)
//   groups:    assetGroups, liabilityGroups, incomeGroups, expenseGroups ({label, value, color})
//   goals:     activeGoalCount, goalsOverallText, goalsAmountText, goalsBarFraction, goalRows
//   fund:      efBalanceText, efBalanceShown, efShowsProgress, efProgress, efPercentText,
//              efLeftText, efColor
//   allocation: the asset allocation card's model

#include "asset_allocation_model.h"
#include "dashboard_figures.h"
#include "dashboard_goal_rows.h"
#include "figures.h"
#include "formatters.h"
#include "view_model.h"

#include <QColor>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace pno {

// Registered with the kWatched state parts; every property below is derived from the results the
// private rebuild methods store.
class DashboardModel : public pno::ViewModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(double netWorth READ netWorth NOTIFY figuresChanged)
    Q_PROPERTY(double assets READ assets NOTIFY figuresChanged)
    Q_PROPERTY(double liabilities READ liabilities NOTIFY figuresChanged)
    Q_PROPERTY(double income READ income NOTIFY figuresChanged)
    Q_PROPERTY(double expenses READ expenses NOTIFY figuresChanged)
    Q_PROPERTY(double savings READ savings NOTIFY figuresChanged)
    Q_PROPERTY(QString netWorthText READ netWorthText NOTIFY figuresChanged)
    Q_PROPERTY(QColor netWorthColor READ netWorthColor NOTIFY figuresChanged)
    Q_PROPERTY(QString assetsText READ assetsText NOTIFY figuresChanged)
    Q_PROPERTY(QString liabilitiesText READ liabilitiesText NOTIFY figuresChanged)
    Q_PROPERTY(QString incomeText READ incomeText NOTIFY figuresChanged)
    Q_PROPERTY(QString expensesText READ expensesText NOTIFY figuresChanged)
    Q_PROPERTY(QString savingsText READ savingsText NOTIFY figuresChanged)
    Q_PROPERTY(QColor savingsColor READ savingsColor NOTIFY figuresChanged)
    // Against the month before: "+₹10K (+10.0%)" or "—"; the exact form; 1 up, -1 down, 0.
    Q_PROPERTY(QString netWorthChangeText READ netWorthChangeText NOTIFY figuresChanged)
    Q_PROPERTY(QString netWorthChangeExact READ netWorthChangeExact NOTIFY figuresChanged)
    Q_PROPERTY(int netWorthChangeDirection READ netWorthChangeDirection NOTIFY figuresChanged)
    Q_PROPERTY(QString netWorthChangeLabel READ netWorthChangeLabel NOTIFY figuresChanged)
    // Savings and expenses as shares of income, "—" without income.
    Q_PROPERTY(QString savingsRateText READ savingsRateText NOTIFY figuresChanged)
    Q_PROPERTY(QString expenseShareText READ expenseShareText NOTIFY figuresChanged)
    // The exact amounts behind the compact texts, for tooltips and accessible names.
    Q_PROPERTY(QString netWorthExact READ netWorthExact NOTIFY figuresChanged)
    Q_PROPERTY(QString assetsExact READ assetsExact NOTIFY figuresChanged)
    Q_PROPERTY(QString liabilitiesExact READ liabilitiesExact NOTIFY figuresChanged)
    Q_PROPERTY(QString incomeExact READ incomeExact NOTIFY figuresChanged)
    Q_PROPERTY(QString expensesExact READ expensesExact NOTIFY figuresChanged)
    Q_PROPERTY(QString savingsExact READ savingsExact NOTIFY figuresChanged)

    Q_PROPERTY(QStringList historyMonths READ historyMonths NOTIFY historiesChanged)
    Q_PROPERTY(QVariantList netWorthSeries READ netWorthSeries NOTIFY historiesChanged)
    Q_PROPERTY(QVariantList cashFlowSeries READ cashFlowSeries NOTIFY historiesChanged)

    Q_PROPERTY(QVariantList assetGroups READ assetGroups NOTIFY groupsChanged)
    Q_PROPERTY(QVariantList liabilityGroups READ liabilityGroups NOTIFY groupsChanged)
    Q_PROPERTY(QVariantList incomeGroups READ incomeGroups NOTIFY groupsChanged)
    Q_PROPERTY(QVariantList expenseGroups READ expenseGroups NOTIFY groupsChanged)

    Q_PROPERTY(int activeGoalCount READ activeGoalCount NOTIFY goalsChanged)
    Q_PROPERTY(double goalsRatio READ goalsRatio NOTIFY goalsChanged)
    Q_PROPERTY(double goalsBarFraction READ goalsBarFraction NOTIFY goalsChanged)
    Q_PROPERTY(QString goalsOverallText READ goalsOverallText NOTIFY goalsChanged)
    Q_PROPERTY(QString goalsAmountText READ goalsAmountText NOTIFY goalsChanged)
    Q_PROPERTY(pno::DashboardGoalRowsModel* goalRows READ goalRows CONSTANT)

    Q_PROPERTY(QString efBalanceText READ efBalanceText NOTIFY efChanged)
    Q_PROPERTY(bool efBalanceShown READ efBalanceShown NOTIFY efChanged)
    Q_PROPERTY(QString efBalanceExact READ efBalanceExact NOTIFY efChanged)
    Q_PROPERTY(bool efShowsProgress READ efShowsProgress NOTIFY efChanged)
    Q_PROPERTY(double efProgress READ efProgress NOTIFY efChanged)
    Q_PROPERTY(QString efPercentText READ efPercentText NOTIFY efChanged)
    Q_PROPERTY(QString efLeftText READ efLeftText NOTIFY efChanged)
    Q_PROPERTY(QColor efColor READ efColor NOTIFY efChanged)

    Q_PROPERTY(pno::AssetAllocationModel* allocation READ allocation CONSTANT)

public:
    // Without an explicit state the base class is left to supply one through state(); every reader
    // in the model also copes with it being null.
    explicit DashboardModel(QObject* parent = nullptr);
    explicit DashboardModel(AppState* state, QObject* parent = nullptr);

    // The raw figures come straight from m_data and hold values from the constructor's first
    // refresh on.
    [[nodiscard]] double netWorth() const { return m_data.figures.netWorth; }
    [[nodiscard]] double assets() const { return m_data.figures.assets; }
    [[nodiscard]] double liabilities() const { return m_data.figures.liabilities; }
    [[nodiscard]] double income() const { return m_data.figures.income; }
    [[nodiscard]] double expenses() const { return m_data.figures.expenses; }
    [[nodiscard]] double savings() const { return m_data.figures.savings; }
    // The compact texts are formatted on each read, so a currency change reaches them through
    // figuresChanged even when the numbers stay.
    [[nodiscard]] QString netWorthText() const;
    [[nodiscard]] QColor netWorthColor() const;
    [[nodiscard]] QString assetsText() const;
    [[nodiscard]] QString liabilitiesText() const;
    [[nodiscard]] QString incomeText() const;
    [[nodiscard]] QString expensesText() const;
    [[nodiscard]] QString savingsText() const;
    [[nodiscard]] QColor savingsColor() const;
    // Compares the selected month's net worth with the previous calendar month's, both optional,
    // so a month without net-worth items gives an unknown change.
    [[nodiscard]] figures::MonthChange netWorthChange() const;
    [[nodiscard]] QString netWorthChangeText() const;
    [[nodiscard]] QString netWorthChangeExact() const;
    // The direction is taken from the same MonthChange as the texts, so sign and wording always
    // agree.
    [[nodiscard]] int netWorthChangeDirection() const { return netWorthChange().direction(); }
    // Empty when the selected month has no previous month key, otherwise "from " and that month's
    // label.
    [[nodiscard]] QString netWorthChangeLabel() const;
    // Both shares divide by income, so they read "—" for a month without income.
    [[nodiscard]] QString savingsRateText() const;
    [[nodiscard]] QString expenseShareText() const;
    // The exact forms pair with the compact texts and share their signal, so tooltips update
    // together with them.
    [[nodiscard]] QString netWorthExact() const { return formatAmountExact(netWorth()); }
    [[nodiscard]] QString assetsExact() const { return formatAmountExact(assets()); }
    [[nodiscard]] QString liabilitiesExact() const { return formatAmountExact(liabilities()); }
    [[nodiscard]] QString incomeExact() const { return formatAmountExact(income()); }
    [[nodiscard]] QString expensesExact() const { return formatAmountExact(expenses()); }
    [[nodiscard]] QString savingsExact() const { return formatAmountExact(savings()); }

    // The history months run oldest first and do not move with the selected month.
    [[nodiscard]] QStringList historyMonths() const { return m_data.histories.months; }
    [[nodiscard]] QVariantList netWorthSeries() const { return m_netWorthSeries; }
    [[nodiscard]] QVariantList cashFlowSeries() const { return m_cashFlowSeries; }
    // Gives C++ callers such as tests the whole computed result without the QVariant conversion.
    [[nodiscard]] const dashboard::DashboardData& data() const { return m_data; }

    // Each group list is ordered largest first with rank-based colours, as computeDashboard built
    // it.
    [[nodiscard]] QVariantList assetGroups() const { return m_assetGroups; }
    [[nodiscard]] QVariantList liabilityGroups() const { return m_liabilityGroups; }
    [[nodiscard]] QVariantList incomeGroups() const { return m_incomeGroups; }
    [[nodiscard]] QVariantList expenseGroups() const { return m_expenseGroups; }

    // Counts the goals whose current amount is still below their target.
    [[nodiscard]] int activeGoalCount() const;
    // goalsRatio is the raw ratio; goalsBarFraction clamps the same value to 0..1 for the bar.
    [[nodiscard]] double goalsRatio() const { return m_goals.ratio; }
    [[nodiscard]] double goalsBarFraction() const;
    [[nodiscard]] QString goalsOverallText() const;
    [[nodiscard]] QString goalsAmountText() const;
    // The row model is a member with this object as parent, so the pointer stays the same for the
    // model's lifetime, hence CONSTANT.
    [[nodiscard]] DashboardGoalRowsModel* goalRows() { return &m_goalRows; }

    [[nodiscard]] const dashboard::EmergencyFund& emergencyFund() const { return m_ef; }
    [[nodiscard]] QString efBalanceText() const;
    // Only a zero balance hides the amount; a negative balance is still shown.
    [[nodiscard]] bool efBalanceShown() const { return m_ef.balance != 0; }
    [[nodiscard]] QString efBalanceExact() const { return formatAmountExact(m_ef.balance); }
    // Progress is shown only when both balance and target are positive.
    [[nodiscard]] bool efShowsProgress() const { return m_ef.showsProgress(); }
    [[nodiscard]] double efProgress() const { return m_ef.progress; }
    [[nodiscard]] QString efPercentText() const;
    [[nodiscard]] QString efLeftText() const;
    [[nodiscard]] QColor efColor() const { return QColor::fromRgba(m_ef.color); }

    // Owned like the goal rows; refresh feeds it asset groups on full rebuilds and planned shares
    // on planned changes.
    [[nodiscard]] AssetAllocationModel* allocation() { return &m_allocation; }

    // The rows of the linked-items sheet ({description, category, amountText}), as of now.
    Q_INVOKABLE QVariantList goalLinkedItems(qint64 goalId) const;
    // The fund rows come from the last rebuild, while goalLinkedItems re-reads the goals from the
    // state on each call.
    Q_INVOKABLE QVariantList efLinkedItems() const;

    // Navigation from figures and category rows.
    Q_INVOKABLE void showIncomePage();
    // The navigation calls hand the request to the state and do nothing without one.
    Q_INVOKABLE void showExpensePage();
    Q_INVOKABLE void openIncomeCategory(const QString& category);
    Q_INVOKABLE void openExpenseCategory(const QString& category);
    Q_INVOKABLE void openLiabilityCategory(const QString& category);

signals:
    // Emitted on every full rebuild, even when the numbers are unchanged.
    void figuresChanged();
    // Emitted only when a rebuilt series list differs from the cached one, so charts keep their
    // state across month changes.
    void historiesChanged();
    // Emitted only when at least one of the four group lists differs from its cached copy.
    void groupsChanged();
    // Emitted on every goal rebuild, whether from a full rebuild or a goals change.
    void goalsChanged();
    // Emitted on every fund rebuild, whether from a full rebuild or a target-months change.
    void efChanged();
    // After every rebuild, also one that changed no figure (a month change, planned shares).
    void rebuilt();

protected:
    // Receives the changed state parts and chooses between a full rebuild and the partial ones.
    void refresh(StateParts parts) override;

private:
    // rebuildAll must run before rebuildGoals and rebuildEf whenever items or the month change,
    // since both read m_data.
    void rebuildAll();
    void rebuildGoals();
    void rebuildEf();

    // Replaced as a whole by each full rebuild; the goal and fund rebuilds only read it.
    dashboard::DashboardData m_data;
    // Cached chart lists, compared with freshly built ones so their signal fires only on real
    // changes.
    QVariantList m_netWorthSeries;
    QVariantList m_cashFlowSeries;
    QVariantList m_assetGroups;
    QVariantList m_liabilityGroups;
    QVariantList m_incomeGroups;
    QVariantList m_expenseGroups;
    // Goal summary and fund are recomputed from m_data by their own rebuilds, without rerunning
    // computeDashboard.
    dashboard::GoalsSummary m_goals;
    dashboard::EmergencyFund m_ef;
    // Declared after m_data and the caches and constructed with this object as parent;
    // m_allocation takes the base class's state pointer.
    DashboardGoalRowsModel m_goalRows;
    AssetAllocationModel m_allocation;
};

} // namespace pno
