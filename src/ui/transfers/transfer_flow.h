#pragma once

#include "models.h"

#include <QColor>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace pno {

// 1st, 2nd, 3rd, 4th, 11th, 12th, 13th, 21st, ...
[[nodiscard]] QString dayOrdinal(qint64 day);

// The name of the first account with this id, or "(deleted account)".
[[nodiscard]] QString accountNameFor(qint64 id, const QList<Account>& accounts);

struct FlowRuleRow {
    qint64 key = 0; // the rule id
    QString toName;
    QString amountText;  // "<amount> · <day ordinal>"
    QString amountExact; // the amount to the cent

    bool operator==(const FlowRuleRow&) const = default;
};

// The rules out of one source account, as the diagram draws them.
struct FlowGroup {
    qint64 key = 0; // the source account id
    QString name;
    QColor color;
    QString totalText;  // empty unless the group holds two rules or more
    QString totalExact; // the total to the cent, empty with totalText
    QList<FlowRuleRow> rules;

    bool operator==(const FlowGroup&) const = default;
};

// The rules grouped by source, groups in the order of their accounts, groups of unknown sources
// last (in the order of their first rule); rules keep their stored order within a group.
[[nodiscard]] QList<FlowGroup> buildFlowGroups(const QList<Account>& accounts,
                                               const QList<TransferRule>& rules);

// The transfer rule editor's values: the chosen accounts (by id) and the texts.
struct RuleTexts {
    std::optional<qint64> fromId;
    std::optional<qint64> toId;
    QString amount;
    QString day;
    QString note;

    bool operator==(const RuleTexts&) const = default;
};

namespace rule_keys {
inline const QString from = QStringLiteral("from");
inline const QString to = QStringLiteral("to");
inline const QString amount = QStringLiteral("amount");
inline const QString day = QStringLiteral("day");
} // namespace rule_keys

// An id counts as chosen only while an account with it exists: a rule must never be saved
// pointing at an account that is gone.
[[nodiscard]] QSet<QString> validateRule(const RuleTexts& texts, const QList<Account>& accounts);
[[nodiscard]] QString ruleErrorMessage(const QString& key, const RuleTexts& texts,
                                       const QList<Account>& accounts);
[[nodiscard]] RuleTexts ruleTexts(const TransferRule& rule);
// The rule the valid values describe.
[[nodiscard]] TransferRule ruleFromTexts(const RuleTexts& texts, qint64 id);

} // namespace pno
