/*
 * Puts items and goals into the current run's state and reads back its page and pending filters.
 * Every call goes through AppContext::current().state, so a run must be started before any of them
 * is used. Ids for every kind come from one counter that no method here resets.
 */
#include "dashboard_fixture.h"

#include "app_constants.h"
#include "app_context.h"
#include "app_state.h"

namespace pno {

namespace {

AppState* currentState() {
    return AppContext::current().state;
}

// A month count outside kMonths() gives an empty QString through value(), not an error.
QString monthBack(int back) {
    return kMonths().value(back);
}

} // namespace

void DashboardFixture::addNetWorth(const QString& type, const QString& category, double amount,
                                   int monthsBack, bool emergencyFund, const QString& goal) {
    // The elements of a braced list are evaluated left to right, so m_nextId++ yields 1 before the
    // description reads 2, giving id 1 with "Item 2". An empty goal is stored as no goal.
    currentState()->addNwItem({m_nextId++, type, category, QStringLiteral("Item %1").arg(m_nextId),
                               amount, monthBack(monthsBack), emergencyFund,
                               goal.isEmpty() ? std::nullopt : std::optional<QString>(goal)});
}

void DashboardFixture::addIncome(const QString& category, double amount, int monthsBack) {
    currentState()->addIncItem({m_nextId++, QStringLiteral("Active Income"), category,
                                QStringLiteral("Income"), amount, monthBack(monthsBack)});
}

void DashboardFixture::addExpense(const QString& category, double amount, int monthsBack) {
    currentState()->addExpItem({m_nextId++, QStringLiteral("Essential"), category,
                                QStringLiteral("Expense"), amount, monthBack(monthsBack)});
}

double DashboardFixture::addGoal(const QString& name, double target, double current) {
    const qint64 id = m_nextId++;
    currentState()->addGoal({id, name, target, current, std::nullopt, std::nullopt, 0xFF7E57C2});
    // Returned as double because QML numbers are doubles.
    return static_cast<double>(id);
}

void DashboardFixture::setMonthIdx(int index) {
    currentState()->setMonthIdx(index);
}

QString DashboardFixture::page() const {
    return currentState()->page();
}

QString DashboardFixture::pendingExpFilter() const {
    // When there is no pending filter, value_or gives an empty string.
    return currentState()->pendingExpFilter().value_or(QString());
}

QString DashboardFixture::pendingIncFilter() const {
    return currentState()->pendingIncFilter().value_or(QString());
}

QString DashboardFixture::pendingNwCategory() const {
    return currentState()->pendingNwCategory().value_or(QString());
}

QString DashboardFixture::pendingNwType() const {
    return currentState()->pendingNwType().value_or(QString());
}

} // namespace pno
