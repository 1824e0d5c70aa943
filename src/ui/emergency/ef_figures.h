#pragma once

#include "models.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace pno {

// The emergency-fund figures, apart from any screen so tables can test them.
struct EfFigures {
    QList<EFEntry> entries; // newest month first; within a month the latest added first
    double currentBalance = 0;
    double averageExpense = 0;
    double monthsCovered = 0;
    double targetAmount = 0;
    double progress = 0; // 0..1
    double ringFill = 0; // 0..1
    quint32 statusColor = 0;
    std::optional<double> shortfall; // only while the balance is below the target
    QStringList chartMonths;         // the latest six months with an entry, oldest first
    QList<double> chartValues;       // the balance of each, from its latest added entry
    int chartEntryCount = 0;         // entries in those months
};

// recentMonths: the month keys of the expense basis, current first (the first three count).
[[nodiscard]] EfFigures efFigures(const QList<EFEntry>& entries, const QList<ExpenseItem>& expenses,
                                  qint64 targetMonths, const QStringList& recentMonths);

inline constexpr double kEfDefaultMonthlyExpense = 50000;
inline constexpr int kEfBasisMonths = 3;
inline constexpr int kEfChartMonths = 6;

} // namespace pno
