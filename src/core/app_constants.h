#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace pno {

inline constexpr int kMonthCount = 24;

// The 24 selectable month keys, newest first, fixed at first use for the rest of the run.
[[nodiscard]] const QStringList& kMonths();
// The same list for any date, newest first.
[[nodiscard]] QStringList monthsEndingAt(QDate date, int count = kMonthCount);
// Forget the fixed list so the next kMonths() reads the clock again. Tests only.
void resetMonthsForTesting();

inline constexpr std::array<quint32, 12> kPalette = {
    0xFF039BE5, 0xFF26A69A, 0xFF7E57C2, 0xFFFFA726, 0xFF26C6DA, 0xFF66BB6A,
    0xFFEC407A, 0xFF8D6E63, 0xFF78909C, 0xFF42A5F5, 0xFFAB47BC, 0xFFEF5350,
};

inline constexpr std::array<quint32, 5> kAccentColors = {
    0xFF546E7A, 0xFF039BE5, 0xFF26A69A, 0xFF7E57C2, 0xFFEF5350,
};

// Recurring colours.
inline constexpr quint32 kColorPositive = 0xFF26A69A;
inline constexpr quint32 kColorNegative = 0xFFEF5350;
inline constexpr quint32 kColorWarning = 0xFFFFA726;
inline constexpr quint32 kColorNeutral = 0xFF039BE5;
inline constexpr quint32 kColorPageBackground = 0xFFF0F4F5;
inline constexpr quint32 kColorBlueGrey = 0xFF546E7A;
inline constexpr quint32 kColorDivider = 0xFFECEFF1;

struct CurrencyInfo {
    const char* code;
    const char* symbol; // UTF-8; what amounts are written with
    const char* name;   // UTF-8
};

// The currencies offered on the settings page, in their order. A code not listed here is
// shown as its own symbol.
inline constexpr std::array<CurrencyInfo, 18> kCurrencies = {{
    {"INR", "₹", "Indian Rupee"},
    {"USD", "$", "US Dollar"},
    {"EUR", "€", "Euro"},
    {"GBP", "£", "British Pound"},
    {"JPY", "¥", "Japanese Yen"},
    {"CAD", "CA$", "Canadian Dollar"},
    {"AUD", "A$", "Australian Dollar"},
    {"CHF", "Fr", "Swiss Franc"},
    {"CNY", "¥", "Chinese Yuan"},
    {"SGD", "S$", "Singapore Dollar"},
    {"AED", "د.إ", "UAE Dirham"},
    {"HKD", "HK$", "Hong Kong Dollar"},
    {"MYR", "RM", "Malaysian Ringgit"},
    {"BRL", "R$", "Brazilian Real"},
    {"ZAR", "R", "South African Rand"},
    {"MXN", "MX$", "Mexican Peso"},
    {"KRW", "₩", "South Korean Won"},
    {"THB", "฿", "Thai Baht"},
}};

inline constexpr auto kTermsUrl = "https://pennaro.app/terms";
inline constexpr auto kPrivacyUrl = "https://pennaro.app/privacy";

} // namespace pno
