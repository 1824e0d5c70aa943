#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace pno {

// The process-wide currency code that amounts are shown in. Owned by the application
// state, which sets it whenever a data set or new settings are installed.
[[nodiscard]] QString currentCurrency();
void setCurrentCurrency(const QString& code);

// The symbol for a currency code; a code not in the table is its own symbol.
[[nodiscard]] QString currencySymbol(const std::optional<QString>& code = std::nullopt);

// The compact form of an amount in the current currency: ₹12.35 L, $1.3K, -€2.5M.
[[nodiscard]] QString formatAmount(double amount);

// The exact form of an amount in the current currency, for tooltips and accessible texts:
// digits grouped by the currency's rule (₹12,34,567.50, $1,234,567), two decimals only where
// the amount, rounded to cents, has a fraction.
[[nodiscard]] QString formatAmountExact(double amount);

// Fixed-point with `decimals` places (ties away from zero), trailing zeros and a bare point
// removed.
[[nodiscard]] QString stripZeros(double x, int decimals);

// Months since year 0 of a key written exactly "YYYY-MM" with a month from 01 to 12.
[[nodiscard]] std::optional<int> monthOrdinal(QStringView key);

[[nodiscard]] QString monthShort(const QString& key); // "2024-03" -> "Mar"
[[nodiscard]] QString monthLabel(const QString& key); // "2024-03" -> "March 2024"

} // namespace pno
