#pragma once

// Small builders for item tests: records in a named month of the fixed 24 months.
#include "app_constants.h"
#include "clock.h"
#include "models.h"
#include "test_support.h"

#include <QDateTime>
#include <QTimeZone>

#include <optional>

namespace pno::test {

// The run's months start at March 2026, so month names and years are known.
inline void fixMonths() {
    fixClock(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
}

inline QString month(int index) {
    return kMonths().at(index);
}

inline NetWorthItem nw(qint64 id, const QString& type, const QString& category, double amount,
                       int monthIndex = 0, bool ef = false,
                       std::optional<QString> goal = std::nullopt) {
    NetWorthItem r;
    r.id = id;
    r.type = type;
    r.category = category;
    r.description = QStringLiteral("nw %1").arg(id);
    r.amount = amount;
    r.monthYear = month(monthIndex);
    r.isEmergencyFund = ef;
    r.goal = std::move(goal);
    return r;
}

template <typename T>
T plain(qint64 id, const QString& type, const QString& category, double amount,
        int monthIndex = 0) {
    T r;
    r.id = id;
    r.type = type;
    r.category = category;
    r.description = QStringLiteral("item %1").arg(id);
    r.amount = amount;
    r.monthYear = month(monthIndex);
    return r;
}

inline Goal goal(qint64 id, const QString& name, quint32 color = 0xFF039BE5) {
    Goal g;
    g.id = id;
    g.name = name;
    g.target = 1000;
    g.colorValue = color;
    return g;
}

} // namespace pno::test
