/*
 * Works out month-to-month changes, shares, allocation gaps and per-month goal needs, and turns
 * changes and percents into text. changeText combines signedAmount or signedAmountExact with
 * percentText, and shows kNone for an unknown change or only the money when the percent is
 * unknown.
 */
#include "figures.h"

#include "formatters.h"

#include <cmath>

namespace pno::figures {

int MonthChange::direction() const {
    if (!known || amount == 0 || std::isnan(amount))
        return 0;
    return amount > 0 ? 1 : -1;
}

MonthChange monthChange(std::optional<double> current, std::optional<double> previous) {
    MonthChange c;
    if (!current || !previous)
        return c;
    c.known = true;
    c.amount = *current - *previous;
    // A zero or non-finite earlier figure leaves the percent empty. Dividing by the earlier
    // figure's magnitude keeps the sign of the change: going from -200 to -100 gives +50%.
    if (*previous != 0 && std::isfinite(*previous))
        c.percent = c.amount / std::fabs(*previous) * 100;
    return c;
}

std::optional<double> shareOf(double part, double whole) {
    // The negated comparison also rejects a NaN whole, which a plain whole <= 0 test would let
    // through.
    if (!(whole > 0) || !std::isfinite(whole) || !std::isfinite(part))
        return std::nullopt;
    return part / whole * 100;
}

QString percentText(std::optional<double> percent, bool withSign) {
    if (!percent || !std::isfinite(*percent))
        return kNone;
    // Rounded first, so that -0.04 reads "0.0%", not "-0.0%".
    const double tenths = std::round(*percent * 10) / 10;
    // A negative zero also compares equal to 0, so this swaps it for a plain zero.
    const double shown = tenths == 0 ? 0.0 : tenths;
    const QString sign = withSign && shown > 0 ? QStringLiteral("+") : QString();
    return sign + QString::number(shown, 'f', 1) + QLatin1Char('%');
}

QString signedAmount(double amount) {
    return (amount > 0 ? QStringLiteral("+") : QString()) + formatAmount(amount);
}

QString signedAmountExact(double amount) {
    return (amount > 0 ? QStringLiteral("+") : QString()) + formatAmountExact(amount);
}

QString changeText(const MonthChange& change, bool exact) {
    if (!change.known)
        return kNone;
    const QString money = exact ? signedAmountExact(change.amount) : signedAmount(change.amount);
    if (!change.percent)
        return money;
    return money + QStringLiteral(" (") + percentText(change.percent, true) + QLatin1Char(')');
}

double allocationDifference(double actual, double plannedPct, double total) {
    // A positive result means above plan: an actual of 30,000 against 25% of 100,000 gives +5,000.
    return actual - plannedPct / 100 * total;
}

std::optional<double> perMonthNeed(double target, double current, std::optional<int> monthsLeft) {
    const double left = target - current;
    // Returns nothing with no month count, fewer than one month left, or nothing left, which
    // includes NaN. Otherwise 60,000 left over 12 months gives 5,000 a month.
    if (!monthsLeft || *monthsLeft < 1 || !(left > 0))
        return std::nullopt;
    return left / *monthsLeft;
}

} // namespace pno::figures
