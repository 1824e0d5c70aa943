#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace pno {

// Amounts typed into forms: surrounding blanks ignored, an optional sign, digits with an
// optional fraction and exponent. Not-a-number and infinities are refused: no form may store
// an amount that every later sum would turn into nonsense.
[[nodiscard]] std::optional<double> parseAmountInput(QStringView text);

// The text a form field starts with for a stored amount: the shortest decimal that reads back
// as exactly that value ("1500.5", "2500"), so saving an untouched form changes nothing.
[[nodiscard]] QString amountInputText(double value);

} // namespace pno
