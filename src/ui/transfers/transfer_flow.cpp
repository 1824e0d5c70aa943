/*
 * Turns transfer rules into display groups per source account and converts between a rule and its
 * form's text fields. Groups follow the account list's order, with unknown source accounts after
 * all of them in first-seen order; each group lists its rules and, from two rules on, their total.
 * validateRule and ruleErrorMessage apply the same checks, and ruleFromTexts turns fields that
 * fail to read into zero ids, a zero amount or day 1.
 */
#include "transfer_flow.h"

#include "amount_input.h"

#include "account_texts.h"
#include "accounts_model.h"
#include "formatters.h"
#include "storage/csv.h"
#include "text.h"

#include <QHash>

#include <algorithm>

namespace pno {

namespace {

// Where groups of sources that match no account go: after every real position.
constexpr qsizetype kUnknownPosition = qsizetype(1) << 30;

qsizetype positionOf(qint64 id, const QList<Account>& accounts) {
    for (qsizetype i = 0; i < accounts.size(); ++i)
        if (accounts[i].id == id)
            return i;
    return -1;
}

// An id counts as chosen only if it names an account still in the list.
bool isChosen(const std::optional<qint64>& id, const QList<Account>& accounts) {
    return id && positionOf(*id, accounts) >= 0;
}

std::optional<qint64> readDay(const QString& text) {
    const std::optional<qint64> day = csv::parseIntegerText(text);
    // Example: "15" gives 15, while "0", "32" or text the parser rejects give nothing.
    if (!day || *day < 1 || *day > 31)
        return std::nullopt;
    return day;
}

std::optional<double> readAmount(const QString& text) {
    return checkAmountInput(text, AmountSign::positive).value;
}

} // namespace

QString dayOrdinal(qint64 day) {
    // The suffix comes from the absolute value and the sign stays in the number: 1 gives 1st, 112
    // gives 112th by the hundreds check, 23 gives 23rd and -2 gives -2nd.
    const qint64 n = day < 0 ? -day : day;
    const char* suffix = "th";
    if (n % 100 < 11 || n % 100 > 13) {
        switch (n % 10) {
        case 1:
            suffix = "st";
            break;
        case 2:
            suffix = "nd";
            break;
        case 3:
            suffix = "rd";
            break;
        default:
            break;
        }
    }
    return QString::number(day) + QLatin1String(suffix);
}

QString accountNameFor(qint64 id, const QList<Account>& accounts) {
    const qsizetype pos = positionOf(id, accounts);
    return pos >= 0 ? accounts[pos].name : QStringLiteral("(deleted account)");
}

QList<FlowGroup> buildFlowGroups(const QList<Account>& accounts, const QList<TransferRule>& rules) {
    QList<FlowGroup> groups;
    QList<qsizetype> positions;
    QHash<qint64, qsizetype> groupOf;
    QHash<qint64, double> totals;
    for (const TransferRule& r : rules) {
        auto it = groupOf.constFind(r.fromAccountId);
        if (it == groupOf.constEnd()) {
            const qsizetype pos = positionOf(r.fromAccountId, accounts);
            FlowGroup g;
            g.key = r.fromAccountId;
            g.name = accountNameFor(r.fromAccountId, accounts);
            // A source not in the list takes the colour for position 0 and sorts at
            // kUnknownPosition.
            g.color = accountColor(pos >= 0 ? pos : 0);
            it = groupOf.insert(r.fromAccountId, groups.size());
            groups.append(g);
            positions.append(pos >= 0 ? pos : kUnknownPosition);
        }
        FlowGroup& g = groups[*it];
        // Each row holds the rule id, the target's name, the formatted amount with a middle dot
        // and the day ordinal, and the exact amount.
        g.rules.append(
            {r.id, accountNameFor(r.toAccountId, accounts),
             formatAmount(r.amount) + QStringLiteral(" \u00b7 ") + dayOrdinal(r.dayOfMonth),
             formatAmountExact(r.amount)});
        // Amounts are summed per source: rules of 100 and 50 give a total of 150.
        totals[r.fromAccountId] += r.amount;
    }
    for (FlowGroup& g : groups) {
        // A single rule needs no total, so its total texts stay empty.
        if (g.rules.size() >= 2) {
            g.totalText = QStringLiteral("Total: ") + formatAmount(totals.value(g.key));
            g.totalExact = formatAmountExact(totals.value(g.key));
        }
    }

    // Groups were made in the order of their first rule; a stable sort by position keeps that
    // order among the unknown sources.
    QList<qsizetype> order(groups.size());
    for (qsizetype i = 0; i < order.size(); ++i)
        order[i] = i;
    // Indexes are sorted so that groups and positions stay aligned: positions [3, unknown, 0] give
    // the order 2, 0, 1.
    std::stable_sort(order.begin(), order.end(), [&positions](qsizetype a, qsizetype b) {
        return positions[a] < positions[b];
    });
    QList<FlowGroup> sorted;
    sorted.reserve(groups.size());
    for (const qsizetype i : order)
        sorted.append(groups[i]);
    return sorted;
}

QSet<QString> validateRule(const RuleTexts& texts, const QList<Account>& accounts) {
    QSet<QString> errors;
    const bool fromChosen = isChosen(texts.fromId, accounts);
    const bool toChosen = isChosen(texts.toId, accounts);
    if (!fromChosen)
        errors.insert(rule_keys::from);
    // To is wrong when it is unchosen, or when both accounts are chosen and equal; the
    // same-account case is not checked while From is missing.
    if (!toChosen || (fromChosen && *texts.fromId == *texts.toId))
        errors.insert(rule_keys::to);
    if (!readAmount(texts.amount))
        errors.insert(rule_keys::amount);
    if (!readDay(texts.day))
        errors.insert(rule_keys::day);
    return errors;
}

QString ruleErrorMessage(const QString& key, const RuleTexts& texts,
                         const QList<Account>& accounts) {
    if (key == rule_keys::from)
        return QStringLiteral("Required");
    if (key == rule_keys::amount)
        return checkAmountInput(texts.amount, AmountSign::positive).error;
    if (key == rule_keys::to) {
        // Uses the same test as validateRule, so the message matches the error that was raised.
        const bool same = isChosen(texts.fromId, accounts) && isChosen(texts.toId, accounts) &&
                          *texts.fromId == *texts.toId;
        return same ? QStringLiteral("Must differ from From Account") : QStringLiteral("Required");
    }
    if (key == rule_keys::day)
        return QStringLiteral("Enter a day from 1-31");
    return {};
}

RuleTexts ruleTexts(const TransferRule& rule) {
    RuleTexts t;
    t.fromId = rule.fromAccountId;
    t.toId = rule.toAccountId;
    t.amount = amountInputText(rule.amount);
    t.day = QString::number(rule.dayOfMonth);
    t.note = rule.note.value_or(QString());
    return t;
}

TransferRule ruleFromTexts(const RuleTexts& texts, qint64 id) {
    TransferRule r;
    r.id = id;
    r.fromAccountId = texts.fromId.value_or(0);
    r.toAccountId = texts.toId.value_or(0);
    r.amount = readAmount(texts.amount).value_or(0);
    r.dayOfMonth = readDay(texts.day).value_or(1);
    // A note that is blank after trimming is left unset rather than stored empty.
    const QString note = trimmed(texts.note);
    if (!note.isEmpty())
        r.note = note;
    return r;
}

} // namespace pno
