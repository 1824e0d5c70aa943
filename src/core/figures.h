#pragma once

// The figures people otherwise work out by hand: the change of a month against the one
// before, shares of income, an allocation's distance from its plan in money and what a goal
// still needs per month. Free of any screen so tables can test them.

#include <QString>

#include <optional>

namespace pno::figures {

// A month against the month before. Without figures for either month there is nothing to
// compare, and the change is unknown; the percent is unknown when the earlier figure is 0.
struct MonthChange {
    bool known = false;
    double amount = 0;
    std::optional<double> percent; // of the earlier figure's magnitude

    [[nodiscard]] int direction() const; // 1 up, -1 down, 0 level or unknown
};
[[nodiscard]] MonthChange monthChange(std::optional<double> current,
                                      std::optional<double> previous);

// part ÷ whole × 100, or nothing when the whole is not a positive number.
[[nodiscard]] std::optional<double> shareOf(double part, double whole);

// "24.3%", "-5.0%", with a "+" in front of positive values when signed; "—" for nothing.
[[nodiscard]] QString percentText(std::optional<double> percent, bool withSign = false);
// formatAmount with a "+" in front of positive amounts.
[[nodiscard]] QString signedAmount(double amount);
// formatAmountExact with a "+" in front of positive amounts.
[[nodiscard]] QString signedAmountExact(double amount);
// "+₹12.5K (+1.1%)", "-₹3K", or "—" when unknown; exact amounts when asked.
[[nodiscard]] QString changeText(const MonthChange& change, bool exact = false);

// How far a category's actual amount is from its planned share of the total, in money.
[[nodiscard]] double allocationDifference(double actual, double plannedPct, double total);

// What is left to reach a target spread over the months until its deadline, or nothing when
// nothing is left or no month remains.
[[nodiscard]] std::optional<double> perMonthNeed(double target, double current,
                                                 std::optional<int> monthsLeft);

inline const QString kNone = QStringLiteral("\u2014");

} // namespace pno::figures
