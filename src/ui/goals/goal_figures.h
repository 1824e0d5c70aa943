#pragma once

#include "models.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace pno {

// The figures the goals page shows, apart from any screen so tables can test them.

enum class GoalGroup { active, completed, neither }; // neither: an amount is not a number

[[nodiscard]] GoalGroup goalGroup(const Goal& goal);

struct GoalsSummary {
    double totalTarget = 0;
    double totalCurrent = 0;
    double ratio = 0;    // not capped: above 1 when the goals are overfunded
    double barFill = 0;  // ratio clamped to 0..1
    QString percentText; // "57%", "120%"
    int count = 0;
};
[[nodiscard]] GoalsSummary summarizeGoals(const QList<Goal>& goals);

// current / target clamped to 0..1; a target of 0 shows as full unless current is negative.
[[nodiscard]] double goalFill(const Goal& goal);
[[nodiscard]] int goalPercent(const Goal& goal); // 0..100

// The year and month of a "<whole number>-<whole number>" deadline (the month not checked).
[[nodiscard]] std::optional<std::pair<int, int>> deadlineYearMonth(const QString& deadline);

// Whole months from now to the first day of the deadline month, or nothing when the deadline
// is absent or not "<whole number>-<whole number>".
[[nodiscard]] std::optional<int> goalMonthsLeft(const std::optional<QString>& deadline,
                                                const QDateTime& now);
// "Overdue", "3m left", or empty when there are no months to count.
[[nodiscard]] QString goalMonthsLeftText(const std::optional<QString>& deadline,
                                         const QDateTime& now);

// An active goal (current below target) whose deadline month has come, by goalMonthsLeft.
[[nodiscard]] bool goalOverdue(const Goal& goal, const QDateTime& now);
// "₹3K per month to reach by April 2026" for an active goal with months left; empty otherwise.
// The amount is exact when asked.
[[nodiscard]] QString goalPerMonthText(const Goal& goal, const QDateTime& now, bool exact = false);

// "<amount> to go", or "🎉 Goal reached!" when nothing (or not a number) remains.
[[nodiscard]] QString goalRemainingText(const Goal& goal);

// "2026-04" -> "2026-Apr"; other texts unchanged; empty stays empty.
[[nodiscard]] QString deadlineDisplay(const QString& deadline);

} // namespace pno
