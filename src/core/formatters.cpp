/*
 * Turns amounts, currency codes and month keys into display text. One process-wide currency code,
 * behind a mutex, picks both the symbol from kCurrencies and the scale words. INR uses crore and
 * lakh with Indian digit grouping, other codes use M and B with groups of three, and both use K
 * for thousands. All rounding goes through toFixedTieUp, which looks at the decimal digits of the
 * double's stored value, so only a stored exact tie rounds up. Month keys "YYYY-MM" become
 * ordinals for arithmetic or English short and long labels.
 */
#include "formatters.h"

#include "app_constants.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <mutex>
#include <string>

namespace pno {

namespace {

std::mutex g_currencyMutex;
QString g_currency = QStringLiteral("INR");

const QStringList kShortMonths = {
    QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"),
    QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
    QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
const QStringList kLongMonths = {
    QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
    QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
    QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
    QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};

// Adds one unit in the last place of a run of decimal digits (with an optional point).
void roundUpDigits(std::string& s) {
    // The carry walks left, turning nines into zeros and skipping the point. "9.99" becomes
    // "10.00" through the 1 inserted at the front.
    for (auto i = static_cast<std::ptrdiff_t>(s.size()) - 1; i >= 0; --i) {
        if (s[i] == '.')
            continue;
        if (s[i] == '9') {
            s[i] = '0';
            continue;
        }
        ++s[i];
        return;
    }
    s.insert(s.begin(), '1');
}

// Non-negative (or NaN) x to exactly `decimals` places, an exact tie going up.
std::string toFixedTieUp(double x, int decimals) {
    if (std::isnan(x))
        return "NaN";
    if (std::isinf(x))
        return "Infinity";
    // Thirty extra digits are far more than a double needs to tell an exact tie
    // from a value merely close to one at two places or fewer.
    char buf[400];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals + 30);
    std::string full(buf, res.ptr);
    const auto point = full.find('.');
    // The first dropped digit decides. 0.125 is stored exactly and rounds to 0.13, while 2.675 is
    // stored just below and keeps 2.67.
    const bool up = full[point + 1 + decimals] >= '5';
    // With no decimals the point is dropped too.
    std::string kept = decimals == 0 ? full.substr(0, point) : full.substr(0, point + 1 + decimals);
    if (up)
        roundUpDigits(kept);
    return kept;
}

// Thousands by threes, or for the rupee the last three digits then pairs (12,34,567).
std::string groupDigits(const std::string& digits, bool indian) {
    std::string out;
    const auto n = static_cast<std::ptrdiff_t>(digits.size());
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        const std::ptrdiff_t left = n - i; // digits from here to the end
        // For 1234567, the Indian rule puts commas where 5 and 3 digits remain, giving 12,34,567.
        // The Western rule puts them where 6 and 3 remain, giving 1,234,567.
        if (i > 0 && (left == 3 || (left > 3 && (indian ? (left - 3) % 2 == 0 : left % 3 == 0))))
            out.push_back(',');
        out.push_back(digits[static_cast<size_t>(i)]);
    }
    return out;
}

int digit(QChar c) {
    const char16_t u = c.unicode();
    // Only the ASCII digits 0 to 9 count; any other character gives -1.
    return u >= u'0' && u <= u'9' ? u - u'0' : -1;
}

std::optional<int> readInt(const QString& part) {
    bool ok = false;
    const int v = part.trimmed().toInt(&ok);
    // Surrounding spaces are allowed; text that is not an integer gives nullopt.
    return ok ? std::optional<int>(v) : std::nullopt;
}

} // namespace

QString currentCurrency() {
    std::lock_guard lock(g_currencyMutex);
    return g_currency;
}

void setCurrentCurrency(const QString& code) {
    std::lock_guard lock(g_currencyMutex);
    g_currency = code;
}

QString currencySymbol(const std::optional<QString>& code) {
    const QString c = code ? *code : currentCurrency();
    for (const auto& e : kCurrencies) {
        if (c == QLatin1String(e.code))
            return QString::fromUtf8(e.symbol);
    }
    return c;
}

QString stripZeros(double x, int decimals) {
    std::string s = toFixedTieUp(x, decimals);
    // Zeros are stripped only after a point, so 100 keeps its zeros, 12.50 becomes 12.5 and 3.00
    // becomes 3.
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.')
            s.pop_back();
    }
    return QString::fromStdString(s);
}

QString formatAmount(double amount) {
    const QString code = currentCurrency();
    const QString symbol = currencySymbol(code);
    const QString sign = amount < 0 ? QStringLiteral("-") : QString();
    const double a = std::fabs(amount);
    // A right-to-left symbol ("د.إ") would turn the whole text right to left and put the
    // symbol after the number; left-to-right marks around it keep it where every other
    // currency has it.
    const bool rtl = std::any_of(symbol.cbegin(), symbol.cend(), [](QChar c) {
        return c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
    });
    const QString head = rtl ? QChar(0x200E) + sign + symbol + QChar(0x200E) : sign + symbol;

    if (code == QLatin1String("INR")) {
        // For INR, 150000000 gives "15 Cr" at one place, 12345000 gives "1.23 Cr" at two, and
        // 250000 gives "2.5 L".
        if (a >= 1e7)
            return head + stripZeros(a / 1e7, a >= 1e8 ? 1 : 2) + QStringLiteral(" Cr");
        if (a >= 1e5)
            return head + stripZeros(a / 1e5, 2) + QStringLiteral(" L");
    } else {
        if (a >= 1e9)
            return head + stripZeros(a / 1e9, a >= 1e10 ? 1 : 2) + QStringLiteral("B");
        if (a >= 1e6)
            return head + stripZeros(a / 1e6, a >= 1e7 ? 1 : 2) + QStringLiteral("M");
    }
    // Thousands apply to every currency at one place: 1250 gives 1.3K, because the exact tie
    // rounds up.
    if (a >= 1e3)
        return head + stripZeros(a / 1e3, 1) + QStringLiteral("K");
    // Below a thousand only whole units show, so 12.5 shows as 13.
    return head + QString::fromStdString(toFixedTieUp(a, 0));
}

QString formatAmountExact(double amount) {
    const QString code = currentCurrency();
    // A non-finite amount has no cents to split, so it goes to the compact form.
    if (!std::isfinite(amount))
        return formatAmount(amount);
    const std::string cents = toFixedTieUp(std::fabs(amount), 2);
    const auto point = cents.find('.');
    const std::string whole = cents.substr(0, point);
    const std::string fraction = cents.substr(point + 1);
    // This catches a negative amount that rounds to 0.00, such as -0.004, so it shows without a
    // minus.
    const bool zero = whole.find_first_not_of('0') == std::string::npos && fraction == "00";
    std::string text = groupDigits(whole, code == QLatin1String("INR"));
    // Cents appear only when they are not zero: 1234.5 shows as 1,234.50 and 1234 as 1,234.
    if (fraction != "00")
        text += '.' + fraction;
    const QString sign = amount < 0 && !zero ? QStringLiteral("-") : QString();
    return sign + currencySymbol(code) + QString::fromStdString(text);
}

std::optional<int> monthOrdinal(QStringView key) {
    // The length and dash checks come first, so the fixed indexes below stay in range.
    if (key.size() != 7 || key.at(4) != QLatin1Char('-'))
        return std::nullopt;
    int year = 0;
    for (qsizetype i = 0; i < 4; ++i) {
        const int d = digit(key.at(i));
        if (d < 0)
            return std::nullopt;
        year = year * 10 + d;
    }
    const int tens = digit(key.at(5));
    const int ones = digit(key.at(6));
    if (tens < 0 || ones < 0)
        return std::nullopt;
    const int month = tens * 10 + ones;
    if (month < 1 || month > 12)
        return std::nullopt;
    // "2024-03" gives 2024 × 12 + 2 = 24290, so neighbouring months differ by one, also across a
    // year end.
    return year * 12 + month - 1;
}

QString monthShort(const QString& key) {
    const QStringList parts = key.split(QLatin1Char('-'));
    // Unlike monthOrdinal, parts are trimmed and need not be two digits, so "2024- 3" still gives
    // Mar. A key that does not split into two parts comes back unchanged.
    if (parts.size() != 2)
        return key;
    const int m = readInt(parts[1]).value_or(0);
    return m >= 1 && m <= 12 ? kShortMonths[m - 1] : key;
}

QString monthLabel(const QString& key) {
    const QStringList parts = key.split(QLatin1Char('-'));
    if (parts.size() != 2)
        return key;
    // An unreadable year becomes 0, but a bad month returns the key unchanged.
    const int y = readInt(parts[0]).value_or(0);
    const int m = readInt(parts[1]).value_or(0);
    if (m < 1 || m > 12)
        return key;
    return kLongMonths[m - 1] + QLatin1Char(' ') + QString::number(y);
}

} // namespace pno
