/*
 * Computes the figures the goals page shows from plain Goal values: the group a goal falls in, the
 * page summary, each goal's fill and percent, and months left to a "year-month" deadline with the
 * texts built on them. The functions share no state. goalMonthsLeft underlies goalMonthsLeftText,
 * goalOverdue and goalPerMonthText, and each of them takes `now` as an argument rather than
 * reading a clock, so a given goal and time always give the same months.
 */
#include "goal_figures.h"

#include "figures.h"
#include "formatters.h"
#include "fraction.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace pno {

namespace {

// Accepts only text that QString::toInt reads as an int: "04" gives 4, while "Apr", "4.5" and ""
// give nothing.
std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// 86,400,000 ms, used to turn the span to the deadline into whole days.
constexpr qint64 kMsPerDay = 24LL * 60 * 60 * 1000;

} // namespace

// The second test is not simply the negation of the first. A NaN amount makes both comparisons
// false, so such a goal reaches neither.
GoalGroup goalGroup(const Goal& goal) {
    if (goal.current < goal.target)
        return GoalGroup::active;
    if (goal.current >= goal.target)
        return GoalGroup::completed;
    return GoalGroup::neither;
}

GoalsSummary summarizeGoals(const QList<Goal>& goals) {
    GoalsSummary s;
    for (const Goal& g : goals) {
        s.totalTarget += g.target;
        s.totalCurrent += g.current;
    }
    s.count = static_cast<int>(goals.size());
    // A target total of 0 or below gives a ratio of 0 rather than a division. With targets 100 and
    // 200 and currents 60 and 111, the ratio is 171 / 300 = 0.57.
    s.ratio = s.totalTarget > 0 ? s.totalCurrent / s.totalTarget : 0;
    // A stored amount that is not a number (a hand-edited file) makes the ratio meaningless:
    // show a dash and an empty bar rather than a figure the rounding cannot give.
    if (std::isnan(s.ratio)) {
        s.barFill = 0;
        s.percentText = QStringLiteral("\u2014%");
        return s;
    }
    // An overfunded total of 1.2 fills the bar exactly while its text still reads "120%".
    s.barFill = std::clamp(s.ratio, 0.0, 1.0);
    const double pct = std::round(s.ratio * 100);
    // An infinite ratio, or one of 1e13 or more (so the percent reaches 1e15), prints the infinity
    // sign instead. This keeps the cast to qint64 within range.
    s.percentText =
        (std::isfinite(pct) && std::fabs(pct) < 1e15 ? QString::number(static_cast<qint64>(pct))
                                                     : QStringLiteral("\u221e")) +
        QLatin1Char('%');
    return s;
}

double goalFill(const Goal& goal) {
    return clampedFraction(goal.current / goal.target);
}

// Rounds half away from zero, so a goal at 99.5% reads 100%.
int goalPercent(const Goal& goal) {
    return static_cast<int>(std::round(goalFill(goal) * 100));
}

// "2026-04" gives (2026, 4), and "2026-13" passes as well. "2026-04-01" and a negative year such
// as "-5-3" split into three parts and give nothing.
std::optional<std::pair<int, int>> deadlineYearMonth(const QString& deadline) {
    const QStringList parts = deadline.split(QLatin1Char('-'));
    if (parts.size() != 2)
        return std::nullopt;
    const std::optional<int> year = wholeNumber(parts[0]);
    const std::optional<int> month = wholeNumber(parts[1]);
    if (!year || !month)
        return std::nullopt;
    return std::pair{*year, *month};
}

std::optional<int> goalMonthsLeft(const std::optional<QString>& deadline, const QDateTime& now) {
    const auto parts = deadline ? deadlineYearMonth(*deadline) : std::nullopt;
    if (!parts)
        return std::nullopt;
    const auto [year, month] = *parts;
    // A month outside 1..12 rolls into the neighbouring years, as a calendar would.
    const QDate first = QDate(year, 1, 1).addMonths(month - 1);
    // Catches year 0, which QDate does not accept, and any date that addMonths pushes out of
    // range.
    if (!first.isValid())
        return std::nullopt;
    // `due` starts as a copy of `now` so the two share a time zone. Only its date and time are
    // replaced.
    QDateTime due = now; // same time zone as now: local midnight
    due.setDate(first);
    due.setTime(QTime(0, 0));
    // A deadline 44.9 days ahead counts 44 days, which is 1.47 and rounds to 1 month. At 14 days
    // the result is 0.47, which rounds to 0. A past deadline gives a negative count.
    const qint64 days = now.msecsTo(due) / kMsPerDay; // truncated toward zero
    return static_cast<int>(std::round(static_cast<double>(days) / 30.0));
}

QString goalMonthsLeftText(const std::optional<QString>& deadline, const QDateTime& now) {
    const std::optional<int> months = goalMonthsLeft(deadline, now);
    if (!months)
        return {};
    // This takes in a negative count for a past month, and also 0 for a deadline less than about
    // fifteen days ahead.
    if (*months < 1)
        return QStringLiteral("Overdue");
    return QString::number(*months) + QStringLiteral("m left");
}

bool goalOverdue(const Goal& goal, const QDateTime& now) {
    const std::optional<int> months = goalMonthsLeft(goal.deadline, now);
    // A completed goal is never overdue. A NaN current also fails the comparison, so it is not
    // overdue either.
    return months && *months < 1 && goal.current < goal.target;
}

QString goalPerMonthText(const Goal& goal, const QDateTime& now, bool exact) {
    const std::optional<int> months = goalMonthsLeft(goal.deadline, now);
    const std::optional<double> need = figures::perMonthNeed(goal.target, goal.current, months);
    if (!need)
        return {};
    const auto [year, month] = *deadlineYearMonth(*goal.deadline);
    // Normalises the month as goalMonthsLeft does, so "2025-13" is labelled as January 2026.
    const QDate first = QDate(year, 1, 1).addMonths(month - 1);
    // Builds a zero-padded key such as "2026-04" for monthLabel.
    const QString by = monthLabel(
        QStringLiteral("%1-%2").arg(first.year()).arg(first.month(), 2, 10, QLatin1Char('0')));
    return (exact ? formatAmountExact(*need) : formatAmount(*need)) +
           QStringLiteral(" per month to reach by ") + by;
}

QString goalRemainingText(const Goal& goal) {
    const double remaining = goal.target - goal.current;
    if (remaining > 0)
        return formatAmount(remaining) + QStringLiteral(" to go");
    return QStringLiteral("\U0001F389 Goal reached!");
}

QString deadlineDisplay(const QString& deadline) {
    if (deadline.isEmpty())
        return {};
    const QStringList parts = deadline.split(QLatin1Char('-'));
    if (parts.size() != 2)
        return deadline;
    // The year comes from the split. monthShort is handed the whole deadline text.
    return parts[0] + QLatin1Char('-') + monthShort(deadline);
}

} // namespace pno
