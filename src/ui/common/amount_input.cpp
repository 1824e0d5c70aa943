#include "amount_input.h"

#include "storage/csv.h"
#include "text.h"

#include <cmath>

namespace pno {

namespace {

// A plain decimal number as typed: an optional sign, digits with an optional fraction and
// exponent. The CSV reader also takes "NaN" and "Infinity", which no form should.
bool looksNumeric(QStringView t) {
    if (t.isEmpty())
        return false;
    for (QChar c : t) {
        if (!(c.isDigit() || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E'))
            return false;
    }
    return true;
}

// Any number at all, with no bound on its size; infinity for one beyond what a double holds.
std::optional<double> readNumber(QStringView t) {
    if (!looksNumeric(t))
        return std::nullopt;
    return csv::parseDouble(t);
}

bool isGroupingMark(QChar c) {
    return c == u',' || c == u' ' || c == u'\'' || c == u'_' || c == QChar(0x00A0) ||
           c == QChar(0x202F) || c == QChar(0x2019);
}

// "1,000", "12 345.50", "1'000": digits grouped in threes by a mark that, left out, leaves a
// number. "1,5" is a decimal comma, not a grouping.
bool hasThousandsSeparators(QStringView t) {
    QString bare;
    bool grouped = false;
    qsizetype groupDigits = -1; // digits since the last mark; -1 before the first
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (isGroupingMark(c)) {
            const bool between =
                i > 0 && i + 1 < t.size() && t.at(i - 1).isDigit() && t.at(i + 1).isDigit();
            if (!between || (groupDigits >= 0 && groupDigits != 3))
                return false;
            grouped = true;
            groupDigits = 0;
            continue;
        }
        if (c.isDigit()) {
            if (groupDigits >= 0)
                ++groupDigits;
        } else if (groupDigits >= 0) {
            if (groupDigits != 3)
                return false;
            groupDigits = -2; // the grouped part has ended (a fraction or an exponent follows)
        }
        bare.append(c);
    }
    if (groupDigits >= 0 && groupDigits != 3)
        return false;
    return grouped && readNumber(bare).has_value();
}

// Direction marks are invisible: an amount copied from the screen may carry them.
QString withoutDirectionMarks(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u != 0x200E && u != 0x200F && !(u >= 0x2066 && u <= 0x2069) && u != 0x061C)
            out.append(c);
    }
    return out;
}

} // namespace

std::optional<double> parseAmountInput(QStringView text) {
    const QString bare = withoutDirectionMarks(text);
    const std::optional<double> value = csv::parseDouble(trimmedView(bare));
    if (!value || !std::isfinite(*value) || std::fabs(*value) > kMaxAmount)
        return std::nullopt;
    return value;
}

AmountCheck checkAmountInput(QStringView text, AmountSign sign, bool required) {
    namespace m = amount_messages;
    const QString bare = withoutDirectionMarks(text);
    const QStringView t = trimmedView(bare);
    if (t.isEmpty())
        return {std::nullopt, required ? m::required : QString()};
    const std::optional<double> value = readNumber(t);
    if (!value) {
        return {std::nullopt, hasThousandsSeparators(t) ? m::separators : m::notANumber};
    }
    if (std::isnan(*value))
        return {std::nullopt, m::notANumber};
    if (!std::isfinite(*value) || std::fabs(*value) > kMaxAmount)
        return {std::nullopt, m::tooLarge};
    if (sign == AmountSign::positive && !(*value > 0))
        return {std::nullopt, m::aboveZero};
    if (sign == AmountSign::nonNegative && *value < 0)
        return {std::nullopt, m::notNegative};
    return {value, QString()};
}

QString amountInputText(double value) {
    QString text = csv::formatDouble(value);
    if (text.endsWith(QStringLiteral(".0")))
        text.chop(2);
    return text;
}

} // namespace pno
