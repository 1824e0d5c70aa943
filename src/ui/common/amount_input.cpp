#include "amount_input.h"

#include "storage/csv.h"
#include "text.h"

#include <cmath>

namespace pno {

std::optional<double> parseAmountInput(QStringView text) {
    const std::optional<double> value = csv::parseDouble(trimmedView(text));
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

QString amountInputText(double value) {
    QString text = csv::formatDouble(value);
    if (text.endsWith(QStringLiteral(".0")))
        text.chop(2);
    return text;
}

} // namespace pno
