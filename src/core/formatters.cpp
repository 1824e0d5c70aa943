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
    const bool up = full[point + 1 + decimals] >= '5';
    std::string kept = decimals == 0 ? full.substr(0, point) : full.substr(0, point + 1 + decimals);
    if (up)
        roundUpDigits(kept);
    return kept;
}

std::optional<int> readInt(const QString& part) {
    bool ok = false;
    const int v = part.trimmed().toInt(&ok);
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
    if (a >= 1e3)
        return head + stripZeros(a / 1e3, 1) + QStringLiteral("K");
    return head + QString::fromStdString(toFixedTieUp(a, 0));
}

QString monthShort(const QString& key) {
    const QStringList parts = key.split(QLatin1Char('-'));
    if (parts.size() != 2)
        return key;
    const int m = readInt(parts[1]).value_or(0);
    return m >= 1 && m <= 12 ? kShortMonths[m - 1] : key;
}

QString monthLabel(const QString& key) {
    const QStringList parts = key.split(QLatin1Char('-'));
    if (parts.size() != 2)
        return key;
    const int y = readInt(parts[0]).value_or(0);
    const int m = readInt(parts[1]).value_or(0);
    if (m < 1 || m > 12)
        return key;
    return kLongMonths[m - 1] + QLatin1Char(' ') + QString::number(y);
}

} // namespace pno
