/*
 * Builds the account cards shown on the accounts page from the application state.
 * AccountsModel::refresh reads the accounts and transfer rules and passes them to
 * AccountListModel::setAccounts, which turns each account into an AccountRow using the free
 * helpers for colour, details, status and delete question. Each card's open and confirming flags
 * are kept apart from the rows, in two id sets, so a tap changes only those two roles and the rows
 * are not rebuilt. The total of the balances is kept beside the list and announced after each
 * refresh.
 */
#include "accounts_model.h"

#include "account_texts.h"
#include "app_constants.h"
#include "app_state.h"
#include "clock.h"
#include "formatters.h"
#include "storage/csv.h"

#include <QVariantMap>

namespace pno {

// The colour depends on the position alone and wraps around the palette: with a palette of 6
// colours, positions 1 and 7 get the same colour.
QColor accountColor(qsizetype position) {
    return QColor::fromRgba(kPalette[size_t(position) % kPalette.size()]);
}

QString accountDeleteText(const Account& account, const QList<Account>& accounts,
                          const QList<TransferRule>& rules) {
    // A linear search through all accounts; an id that no account has is named "a missing account"
    // instead of being left out.
    const auto nameOf = [&accounts](qint64 id) {
        for (const Account& a : accounts) {
            if (a.id == id)
                return a.name;
        }
        return QStringLiteral("a missing account");
    };
    QStringList ends;
    // A rule from the account to itself matches the first branch only, so it is listed once, as
    // "to" its own name.
    for (const TransferRule& r : rules) {
        if (r.fromAccountId == account.id)
            ends.append(QStringLiteral("to ") + nameOf(r.toAccountId));
        else if (r.toAccountId == account.id)
            ends.append(QStringLiteral("from ") + nameOf(r.fromAccountId));
    }
    QString text = QStringLiteral("Delete \u201c%1\u201d?").arg(account.name);
    // With no rules the question is only "Delete “Name”?"; one rule uses the singular sentence,
    // two or more give the count and the list joined with commas in rule order.
    if (ends.size() == 1)
        text += QStringLiteral(" Its transfer rule goes too: %1.").arg(ends.first());
    else if (ends.size() > 1)
        text += QStringLiteral(" Its %1 transfer rules go too: %2.")
                    .arg(QString::number(ends.size()), ends.join(QStringLiteral(", ")));
    return text;
}

QList<std::pair<QString, QString>> accountDetails(const Account& account) {
    QList<std::pair<QString, QString>> lines;
    // Absent values and empty strings are both skipped, so a blank nominee adds no line.
    auto add = [&lines](const QString& label, const std::optional<QString>& value) {
        if (value && !value->isEmpty())
            lines.append({label, *value});
    };
    add(QStringLiteral("Start Date"), account.startDate);
    add(QStringLiteral("End Date"), account.stopDate);
    // The rate is shown whenever it is present, even when it is zero.
    if (account.interestRate)
        lines.append({QStringLiteral("Rate"),
                      csv::formatDouble(*account.interestRate) + QStringLiteral("% p.a.")});
    add(QStringLiteral("Nominee"), account.nominee);
    add(QStringLiteral("Comments"), account.comments);
    return lines;
}

QString accountStatus(const Account& account, const QDate& today) {
    // The stop date must pass isValidYmd and must also parse as an ISO date after trimming;
    // otherwise there is no status.
    if (!account.stopDate || !isValidYmd(*account.stopDate))
        return {};
    const QDate stop = QDate::fromString(account.stopDate->trimmed(), Qt::ISODate);
    // The stop date must be strictly before today: on the stop day itself the status is still
    // empty, and on the day after it is "Matured" when a rate is set.
    if (!stop.isValid() || stop >= today)
        return {};
    return account.interestRate ? QStringLiteral("Matured") : QStringLiteral("Ended");
}

std::optional<double> accountsTotal(const QList<Account>& accounts) {
    std::optional<double> total;
    for (const Account& a : accounts) {
        // The total stays empty until the first balance is found, so balances 100, none and -20
        // give 80, and a single zero balance gives a total of 0 rather than none.
        if (a.balance)
            total = total.value_or(0.0) + *a.balance;
    }
    return total;
}

AccountListModel::AccountListModel(QObject* parent) : KeyedRowsModel<AccountRow>(parent) {}

QVariant AccountListModel::roleData(const AccountRow& row, int role) const {
    switch (role) {
    case KeyRole:
        return idKey(row.key);
    case NameRole:
        return row.name;
    case NoteRole:
        return row.note;
    case BalanceTextRole:
        return row.balanceText;
    case HasBalanceRole:
        return row.hasBalance;
    case CardColorRole:
        return row.color;
    case DetailsRole: {
        QVariantList list;
        for (const auto& [label, value] : row.details)
            list.append(
                QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("value"), value}});
        return list;
    }
    // These two roles are read from the id sets, not from the row, so toggling a card never needs
    // a new row list.
    case ExpandedRole:
        return m_expanded.contains(row.key);
    case ConfirmingRole:
        return m_confirming.contains(row.key);
    case DeleteTextRole:
        return row.deleteText;
    case BalanceExactRole:
        return row.balanceExact;
    case StatusRole:
        return row.status;
    default:
        return {};
    }
}

QHash<int, QByteArray> AccountListModel::roleNames() const {
    return {
        {KeyRole, "accountKey"},
        {NameRole, "name"},
        {NoteRole, "note"},
        {BalanceTextRole, "balanceText"},
        {HasBalanceRole, "hasBalance"},
        {CardColorRole, "cardColor"},
        {DetailsRole, "details"},
        {ExpandedRole, "expanded"},
        {ConfirmingRole, "confirming"},
        {DeleteTextRole, "deleteText"},
        {BalanceExactRole, "balanceExact"},
        {StatusRole, "status"},
    };
}

void AccountListModel::setAccounts(const QList<Account>& accounts, const QList<TransferRule>& rules,
                                   const QDate& today) {
    QList<AccountRow> next;
    next.reserve(accounts.size());
    QSet<qint64> present;
    for (qsizetype i = 0; i < accounts.size(); ++i) {
        const Account& a = accounts[i];
        AccountRow row;
        row.key = a.id;
        row.name = a.name;
        row.note = a.note.value_or(QString());
        row.hasBalance = a.balance.has_value();
        row.balanceText = a.balance ? formatAmount(*a.balance) : QStringLiteral("\u2014");
        row.balanceExact = a.balance ? formatAmountExact(*a.balance) : QString();
        row.status = accountStatus(a, today);
        // The colour comes from the index, so deleting an earlier account moves the later cards to
        // the next colour down.
        row.color = accountColor(i);
        row.details = accountDetails(a);
        // Each question is built from the full account and rule lists, so renaming an account
        // changes the question on every card linked to it by a rule.
        row.deleteText = accountDeleteText(a, accounts, rules);
        next.append(row);
        present.insert(a.id);
    }
    // A deleted account's card state goes with it, so a new account never opens as it was.
    m_expanded.intersect(present);
    m_confirming.intersect(present);
    setRows(next);
}

void AccountListModel::toggle(qint64 id) {
    // QSet::remove reports whether the id was there: a present id is removed, which closes the
    // card, and an absent one is inserted, which opens it.
    if (!m_expanded.remove(id))
        m_expanded.insert(id);
    // Opening or closing a card always ends a pending delete question on it.
    m_confirming.remove(id);
    changedState(id);
}

void AccountListModel::setConfirming(qint64 id, bool on) {
    if (on)
        m_confirming.insert(id);
    else
        m_confirming.remove(id);
    changedState(id);
}

void AccountListModel::changedState(qint64 id) {
    // An id that no row has emits nothing; each row with that key gets its own dataChanged for the
    // two state roles only.
    for (qsizetype i = 0; i < rows().size(); ++i) {
        if (rows()[i].key == id) {
            const QModelIndex at = index(int(i));
            emit dataChanged(at, at, {ExpandedRole, ConfirmingRole});
        }
    }
}

AccountsModel::AccountsModel(QObject* parent)
    : ViewModel(StatePart::Accounts | StatePart::Rules | StatePart::Settings | StatePart::Loaded,
                parent) {
    // Filling the list at construction means the page shows the current accounts before any state
    // change arrives; with no state the list and total stay empty.
    refresh(watchedParts());
}

AccountsModel::AccountsModel(AppState* state, QObject* parent)
    : ViewModel(state,
                StatePart::Accounts | StatePart::Rules | StatePart::Settings | StatePart::Loaded,
                parent) {
    refresh(watchedParts());
}

void AccountsModel::refresh(StateParts) {
    // Read before setAccounts so countChanged fires only when the list goes from empty to filled
    // or back, not on every refresh.
    const bool wasEmpty = isEmpty();
    const QList<Account> list = state() ? state()->accounts() : QList<Account>{};
    m_accounts.setAccounts(list, state() ? state()->transferRules() : QList<TransferRule>{},
                           Clock::now().date());
    if (wasEmpty != isEmpty())
        emit countChanged();
    m_total = accountsTotal(list);
    emit totalChanged(); // also when only the currency changed
}

QString AccountsModel::totalText() const {
    return m_total ? formatAmount(*m_total) : QStringLiteral("\u2014");
}

QString AccountsModel::totalExact() const {
    return m_total ? formatAmountExact(*m_total) : QString();
}

void AccountsModel::toggle(const QString& key) {
    // A key that keyId cannot read as an id is ignored.
    if (const auto id = keyId(key))
        m_accounts.toggle(*id);
}

void AccountsModel::askDelete(const QString& key) {
    if (const auto id = keyId(key))
        m_accounts.setConfirming(*id, true);
}

void AccountsModel::cancelDelete(const QString& key) {
    if (const auto id = keyId(key))
        m_accounts.setConfirming(*id, false);
}

void AccountsModel::confirmDelete(const QString& key) {
    // The confirming flag is not cleared here; once the next setAccounts no longer lists the id,
    // the intersect drops it.
    const auto id = keyId(key);
    if (id && state())
        state()->deleteAccount(*id);
}

} // namespace pno
