#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace pno {

// Fills the state of the current run (set up by TestHarness.freshStart) for the dashboard's
// tests, and reads back the navigation it caused. Months count back from the current one.
class DashboardFixture : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    static DashboardFixture* create(QQmlEngine*, QJSEngine*) { return new DashboardFixture; }

    Q_INVOKABLE void addNetWorth(const QString& type, const QString& category, double amount,
                                 int monthsBack = 0, bool emergencyFund = false,
                                 const QString& goal = QString());
    Q_INVOKABLE void addIncome(const QString& category, double amount, int monthsBack = 0);
    Q_INVOKABLE void addExpense(const QString& category, double amount, int monthsBack = 0);
    // Returns the new goal's id.
    Q_INVOKABLE double addGoal(const QString& name, double target, double current);
    Q_INVOKABLE void setMonthIdx(int index);

    Q_INVOKABLE QString page() const;
    // The pending filters as text, "" when none.
    Q_INVOKABLE QString pendingExpFilter() const;
    Q_INVOKABLE QString pendingIncFilter() const;
    Q_INVOKABLE QString pendingNwCategory() const;
    Q_INVOKABLE QString pendingNwType() const;

private:
    qint64 m_nextId = 1;
};

} // namespace pno
