/*
 * Converts between an Account and the editor's eight texts and checks those texts. validateAccount
 * returns the keys of fields in error, accountErrorMessage words each key from the same texts, and
 * accountFromTexts builds the account once the texts pass. Dates are checked by hand against a
 * fixed YYYY-MM-DD shape and Gregorian month lengths, and amounts go through the amount input
 * parser.
 */
#include "account_texts.h"

#include "amount_input.h"

#include "storage/csv.h"
#include "text.h"

#include <cmath>

namespace pno {

namespace {

bool isAsciiDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Callers pass only ASCII digits they have already checked, four at most, so the int cannot
// overflow.
int digitsValue(QStringView digits) {
    int value = 0;
    for (const QChar c : digits)
        value = value * 10 + (c.unicode() - u'0');
    return value;
}

// Blank or white-space-only text becomes absent rather than an empty string.
std::optional<QString> optionalText(const QString& text) {
    const QString t = trimmed(text);
    if (t.isEmpty())
        return std::nullopt;
    return t;
}

QString textOr(const std::optional<QString>& value) {
    return value.value_or(QString());
}

// Gregorian, year 0 included (QDate has no year 0).
int daysInMonth(int year, int month) {
    // month must be 1 to 12; isValidYmd checks that before indexing.
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Example: 1900 is not leap (divisible by 100 but not 400); 2000 and year 0 are, since both
    // divide by 400.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

} // namespace

bool isValidYmd(QStringView text) {
    const QStringView t = trimmedView(text);
    // Example: " 2024-02-29 " trims to 10 characters with dashes at 4 and 7 and parses to 2024, 2
    // and 29; 2024 is leap, so it passes. "2023-02-29" fails the day check, and "2024-2-9" fails
    // the length.
    if (t.size() != 10 || t[4] != u'-' || t[7] != u'-')
        return false;
    for (const qsizetype i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!isAsciiDigit(t[i]))
            return false;
    const int year = digitsValue(t.mid(0, 4));
    const int month = digitsValue(t.mid(5, 2));
    const int day = digitsValue(t.mid(8, 2));
    // Year 0000 is accepted, since daysInMonth handles it.
    if (month < 1 || month > 12 || day < 1)
        return false;
    return day <= daysInMonth(year, month);
}

QSet<QString> validateAccount(const AccountTexts& texts) {
    QSet<QString> errors;
    if (isBlank(texts.name))
        errors.insert(account_keys::name);
    // checkAmountInput decides both the error and its wording, so accountErrorMessage asks it
    // again for the message.
    if (!checkAmountInput(texts.balance, AmountSign::nonNegative, false).ok())
        errors.insert(account_keys::balance);
    const QString start = trimmed(texts.startDate);
    const QString stop = trimmed(texts.stopDate);
    if (!start.isEmpty() && !isValidYmd(start))
        errors.insert(account_keys::startDate);
    if (!stop.isEmpty() && !isValidYmd(stop))
        errors.insert(account_keys::stopDate);
    // With both dates valid and in YYYY-MM-DD form, string comparison orders them as dates. The
    // order error goes on the stop date, and only when neither date already failed.
    if (!start.isEmpty() && !stop.isEmpty() && !errors.contains(account_keys::startDate) &&
        !errors.contains(account_keys::stopDate) && start > stop)
        errors.insert(account_keys::stopDate);
    // A blank rate is allowed; any other text must parse and be non-negative.
    if (!isBlank(texts.interestRate)) {
        const std::optional<double> rate = parseAmountInput(texts.interestRate);
        if (!rate || *rate < 0)
            errors.insert(account_keys::interestRate);
    }
    return errors;
}

QString accountErrorMessage(const QString& key, const AccountTexts& texts) {
    if (key == account_keys::name)
        return QStringLiteral("Required");
    if (key == account_keys::balance)
        return checkAmountInput(texts.balance, AmountSign::nonNegative, false).error;
    if (key == account_keys::startDate)
        return QStringLiteral("Invalid date (YYYY-MM-DD)");
    // The stop date's message is chosen again from the texts: a valid stop date can only be in
    // error for falling before the start.
    if (key == account_keys::stopDate) {
        const QString stop = trimmed(texts.stopDate);
        return !stop.isEmpty() && isValidYmd(stop) ? QStringLiteral("Must be on/after start date")
                                                   : QStringLiteral("Invalid date (YYYY-MM-DD)");
    }
    if (key == account_keys::interestRate)
        return QStringLiteral("Enter a valid non-negative rate");
    return {};
}

AccountTexts accountTexts(const Account& account) {
    AccountTexts t;
    t.name = account.name;
    // Absent numbers become empty texts; the rate is written with csv::formatDouble rather than
    // the amount input format.
    t.balance = account.balance ? amountInputText(*account.balance) : QString();
    t.note = textOr(account.note);
    t.startDate = textOr(account.startDate);
    t.stopDate = textOr(account.stopDate);
    t.interestRate = account.interestRate ? csv::formatDouble(*account.interestRate) : QString();
    t.comments = textOr(account.comments);
    t.nominee = textOr(account.nominee);
    return t;
}

Account accountFromTexts(const AccountTexts& texts, qint64 id) {
    Account a;
    a.id = id;
    a.name = trimmed(texts.name);
    // A blank balance stays absent; any other text is stored as parseAmountInput returns it.
    if (!isBlank(texts.balance))
        a.balance = parseAmountInput(texts.balance);
    a.note = optionalText(texts.note);
    a.startDate = optionalText(texts.startDate);
    a.stopDate = optionalText(texts.stopDate);
    if (!isBlank(texts.interestRate))
        a.interestRate = parseAmountInput(texts.interestRate);
    a.comments = optionalText(texts.comments);
    a.nominee = optionalText(texts.nominee);
    return a;
}

} // namespace pno
