#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace pno {

// The largest magnitude an amount may have: beyond it sums lose their cents and, added up,
// run to infinity.
inline constexpr double kMaxAmount = 1e15;

// Amounts typed into forms: surrounding blanks ignored, an optional sign, digits with an
// optional fraction and exponent. Not-a-number, infinities and magnitudes above kMaxAmount
// are refused: no form may store an amount that every later sum would turn into nonsense.
[[nodiscard]] std::optional<double> parseAmountInput(QStringView text);

// Which amounts a field takes besides the bound on the magnitude.
enum class AmountSign { positive, nonNegative, any };

// What a form says about an amount it was given: the value, or the message saying what is
// wrong. One table for every form:
//   blank (required)              "Required"
//   "1,000", "1 000.50"           "Leave out the thousands separators"
//   any other non-number          "Enter a number such as 1234.50"
//   above kMaxAmount, "1e400"     "Amount is too large"
//   0 or below (positive)         "Enter an amount above 0"
//   below 0 (nonNegative)         "Enter an amount of 0 or more"
// A blank optional field gives neither value nor message.
struct AmountCheck {
    std::optional<double> value;
    QString error;
    [[nodiscard]] bool ok() const { return error.isEmpty(); }
};
[[nodiscard]] AmountCheck checkAmountInput(QStringView text, AmountSign sign, bool required = true);

namespace amount_messages {
inline const QString required = QStringLiteral("Required");
inline const QString notANumber = QStringLiteral("Enter a number such as 1234.50");
inline const QString separators = QStringLiteral("Leave out the thousands separators");
inline const QString tooLarge = QStringLiteral("Amount is too large");
inline const QString aboveZero = QStringLiteral("Enter an amount above 0");
inline const QString notNegative = QStringLiteral("Enter an amount of 0 or more");
} // namespace amount_messages

// The text a form field starts with for a stored amount: the shortest decimal that reads back
// as exactly that value ("1500.5", "2500"), so saving an untouched form changes nothing.
[[nodiscard]] QString amountInputText(double value);

} // namespace pno
