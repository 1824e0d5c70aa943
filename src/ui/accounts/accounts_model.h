#pragma once

#include "keyed_rows_model.h"
#include "models.h"
#include "record_key.h"
#include "view_model.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <utility>

namespace pno {

// The colour of the account card (and transfer group) at a position in the accounts list.
[[nodiscard]] QColor accountColor(qsizetype position);

// The question asked before an account is deleted: "Delete “Checking”?", and when rules go
// with it, "Its 2 transfer rules go too: to Deposit, from Salary."
[[nodiscard]] QString accountDeleteText(const Account& account, const QList<Account>& accounts,
                                        const QList<TransferRule>& rules);

// The "<label>: <value>" lines of an expanded account card, in their order, only those with a
// value.
[[nodiscard]] QList<std::pair<QString, QString>> accountDetails(const Account& account);

// "Matured" for an account with an interest rate whose stop date has passed, "Ended" for any
// other such account, empty while the stop date is today or ahead, absent or not a date.
[[nodiscard]] QString accountStatus(const Account& account, const QDate& today);

// The balances that are present, summed; nothing when no account has one.
[[nodiscard]] std::optional<double> accountsTotal(const QList<Account>& accounts);

struct AccountRow {
    qint64 key = 0;
    QString name;
    QString note;         // empty when absent
    QString balanceText;  // formatted, or "—" when absent
    QString balanceExact; // formatAmountExact, or empty when absent
    QString status;       // "Matured", "Ended" or empty
    bool hasBalance = false;
    QColor color;
    QList<std::pair<QString, QString>> details;
    QString deleteText; // the question before a delete, naming the rules that go with it

    bool operator==(const AccountRow&) const = default;
};

// The account cards, in stored order, with each card's open and confirming state kept by id.
class AccountListModel : public KeyedRowsModel<AccountRow> {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role {
        KeyRole = Qt::UserRole + 1,
        NameRole,
        NoteRole,
        BalanceTextRole,
        HasBalanceRole,
        CardColorRole,
        DetailsRole, // list of {label, value}
        ExpandedRole,
        ConfirmingRole,
        DeleteTextRole,
        BalanceExactRole,
        StatusRole,
    };

    explicit AccountListModel(QObject* parent = nullptr);

    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setAccounts(const QList<Account>& accounts, const QList<TransferRule>& rules,
                     const QDate& today);
    [[nodiscard]] bool isExpanded(qint64 id) const { return m_expanded.contains(id); }
    [[nodiscard]] bool isConfirming(qint64 id) const { return m_confirming.contains(id); }
    // A tap on the card: open or close it, and never stay confirming.
    void toggle(qint64 id);
    void setConfirming(qint64 id, bool on);

protected:
    [[nodiscard]] QVariant roleData(const AccountRow& row, int role) const override;

private:
    void changedState(qint64 id);

    QSet<qint64> m_expanded;
    QSet<qint64> m_confirming;
};

// The accounts page: the cards and what their buttons do.
class AccountsModel : public pno::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pno::AccountListModel* accounts READ accounts CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY countChanged)
    // The total of the balances at the top of the page: compact, exact, and whether any
    // account has a balance at all.
    Q_PROPERTY(QString totalText READ totalText NOTIFY totalChanged)
    Q_PROPERTY(QString totalExact READ totalExact NOTIFY totalChanged)
    Q_PROPERTY(bool hasTotal READ hasTotal NOTIFY totalChanged)
public:
    explicit AccountsModel(QObject* parent = nullptr);
    explicit AccountsModel(AppState* state, QObject* parent = nullptr);

    [[nodiscard]] AccountListModel* accounts() { return &m_accounts; }
    [[nodiscard]] bool isEmpty() const { return m_accounts.rowCount() == 0; }
    [[nodiscard]] QString totalText() const;
    [[nodiscard]] QString totalExact() const;
    [[nodiscard]] bool hasTotal() const { return m_total.has_value(); }

    Q_INVOKABLE void toggle(const QString& key);
    Q_INVOKABLE void askDelete(const QString& key);
    Q_INVOKABLE void cancelDelete(const QString& key);
    // Deletes the account and the transfer rules into or out of it.
    Q_INVOKABLE void confirmDelete(const QString& key);

    static inline const QString kEmptyText = QStringLiteral("No accounts yet. Add your first one!");

signals:
    void countChanged();
    void totalChanged();

protected:
    void refresh(StateParts parts) override;

private:
    AccountListModel m_accounts;
    std::optional<double> m_total;
};

} // namespace pno
