#pragma once

#include "models.h"

#include <QSet>
#include <QString>
#include <QStringView>

#include <optional>

namespace pno {

// The date rule of the account editor: exactly "YYYY-MM-DD" (ASCII digits) naming a real day
// of the Gregorian calendar. Surrounding white space is ignored.
[[nodiscard]] bool isValidYmd(QStringView text);

// The eight texts of the account editor.
struct AccountTexts {
    QString name;
    QString balance;
    QString note;
    QString startDate;
    QString stopDate;
    QString interestRate;
    QString comments;
    QString nominee;

    bool operator==(const AccountTexts&) const = default;
};

namespace account_keys {
inline const QString name = QStringLiteral("name");
inline const QString balance = QStringLiteral("balance");
inline const QString startDate = QStringLiteral("startDate");
inline const QString stopDate = QStringLiteral("stopDate");
inline const QString interestRate = QStringLiteral("interestRate");
} // namespace account_keys

// The keys of the fields in error; empty when the texts can be saved.
[[nodiscard]] QSet<QString> validateAccount(const AccountTexts& texts);
// The message shown under the field of `key` while it is in error.
[[nodiscard]] QString accountErrorMessage(const QString& key, const AccountTexts& texts);

// The editor's starting texts for an existing account.
[[nodiscard]] AccountTexts accountTexts(const Account& account);
// The account the valid texts describe (trimmed, empty texts absent).
[[nodiscard]] Account accountFromTexts(const AccountTexts& texts, qint64 id);

} // namespace pno
