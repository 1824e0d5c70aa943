// Pictures of the accounts and automatic transfers pages: filled and empty, a card open and
// confirming its deletion, and both editors in both modes with their messages.
#include "account_form_model.h"
#include "accounts_model.h"
#include "app_bridge.h"
#include "app_state.h"
#include "pages.h"
#include "record_key.h"
#include "shooter.h"
#include "transfer_rule_form_model.h"

#include <QMetaObject>
#include <QQuickWindow>

namespace {

using namespace shots;

// Returns the first child of type T found under the window, or null. The form models are looked up
// this way.
template <typename T> T* find(SceneContext& c) {
    return c.window->findChild<T*>();
}

// Calls the named QML method with one QString argument on the object found by objectName. This
// file passes an empty key for the new-record editors and an id key for the edit ones. If the
// object is missing, nothing opens, but the next picture is still taken.
void openSheet(SceneContext& c, const char* screen, const char* method, const QString& key) {
    if (QObject* s = c.window->findChild<QObject*>(QString::fromLatin1(screen)))
        QMetaObject::invokeMethod(s, method, Q_ARG(QString, key));
}

// The settle after close lets the sheet go before the next one opens or the next picture is taken.
void closeSheet(SceneContext& c, const char* sheet) {
    if (QObject* s = c.window->findChild<QObject*>(QString::fromLatin1(sheet)))
        QMetaObject::invokeMethod(s, "close");
    settle(350);
}

void accountScenes(SceneContext& c, int width) {
    c.shooter->setWidth(width);
    c.bridge->setPage(pno::pageKey(pno::Page::Accounts));
    settle(300);
    c.shooter->shoot(QStringLiteral("accounts-filled"));
    const QList<pno::Account> accounts = c.state->accounts();
    auto* model = find<pno::AccountsModel>(c);
    // Without the model or any account, only the filled picture is taken, because everything after
    // it needs an existing account key.
    if (!model || accounts.isEmpty())
        return;
    const QString first = pno::idKey(accounts.first().id);
    // Opens the first card, then asks to delete it while it is open, giving two pictures of the
    // same card.
    model->toggle(first);
    c.shooter->shoot(QStringLiteral("accounts-open"));
    model->askDelete(first);
    c.shooter->shoot(QStringLiteral("accounts-confirm"));
    // The second toggle shuts the card the first one opened, so the editor pictures start from the
    // closed list.
    model->toggle(first);

    openSheet(c, "accountsScreen", "showAccountModal", QString());
    // The longer settle of 600 gives the sheet time to finish opening before the grab.
    c.shooter->shoot(QStringLiteral("account-editor-new"), 600);
    if (auto* form = find<pno::AccountFormModel>(c)) {
        // Each field gets a value it cannot accept: a negative balance, a start date with a month
        // that does not exist, a stop date on a day its month lacks, and a rate in words. The save
        // that follows therefore has messages to show.
        form->setBalance(QStringLiteral("-5"));
        form->setStartDate(QStringLiteral("2024-13-01"));
        form->setStopDate(QStringLiteral("2024-02-30"));
        form->setInterestRate(QStringLiteral("seven"));
        form->save();
        c.shooter->shoot(QStringLiteral("account-editor-new-errors"));
    }
    closeSheet(c, "accountModal");

    // The same sheet opened with the first account's key shows the editor in edit mode.
    openSheet(c, "accountsScreen", "showAccountModal", first);
    c.shooter->shoot(QStringLiteral("account-editor-edit"), 600);
    if (auto* form = find<pno::AccountFormModel>(c)) {
        // Each date is valid by itself, but the stop date falls a day before the start date. The
        // message shown is about their order.
        form->setStartDate(QStringLiteral("2024-05-01"));
        form->setStopDate(QStringLiteral("2024-04-30"));
        form->save();
        c.shooter->shoot(QStringLiteral("account-editor-edit-errors"));
    }
    closeSheet(c, "accountModal");
}

void transferScenes(SceneContext& c, int width) {
    c.shooter->setWidth(width);
    c.bridge->setPage(pno::pageKey(pno::Page::Transfers));
    settle(300);
    c.shooter->shoot(QStringLiteral("transfers-filled"));
    // The rules are copied before any editor opens. The edit pictures need the first rule's id.
    const QList<pno::TransferRule> rules = c.state->transferRules();

    openSheet(c, "transfersScreen", "showTransferRuleModal", QString());
    c.shooter->shoot(QStringLiteral("rule-editor-new"), 600);
    if (auto* form = find<pno::TransferRuleFormModel>(c)) {
        // Saving the blank new form shows the messages for empty fields.
        form->save();
        c.shooter->shoot(QStringLiteral("rule-editor-new-errors"));
    }
    closeSheet(c, "transferRuleModal");

    // With no rules, only the new-rule pictures are taken for this width.
    if (rules.isEmpty())
        return;
    openSheet(c, "transfersScreen", "showTransferRuleModal", pno::idKey(rules.first().id));
    c.shooter->shoot(QStringLiteral("rule-editor-edit"), 600);
    if (auto* form = find<pno::TransferRuleFormModel>(c)) {
        // Sets the destination equal to the source, a zero amount and a day of 32, which no month
        // has.
        form->setToIndex(form->fromIndex());
        form->setAmount(QStringLiteral("0"));
        form->setDay(QStringLiteral("32"));
        form->save();
        c.shooter->shoot(QStringLiteral("rule-editor-edit-errors"));
    }
    closeSheet(c, "transferRuleModal");
}

// The empty states, then the data as it was, for the scenes that follow.
void emptyScenes(SceneContext& c) {
    // These copies are taken before anything is deleted, so the loops at the end can add every
    // account and rule back for later scenes.
    const QList<pno::Account> accounts = c.state->accounts();
    const QList<pno::TransferRule> rules = c.state->transferRules();
    for (const pno::TransferRule& r : rules)
        c.state->deleteTransferRule(r.id);
    // Let the removed rows' items go before the window is resized: a Qt 6.4 layout resized in
    // between can still reach a deleted one (an occasional crash here).
    settle(300);
    for (int width : c.widths) {
        c.shooter->setWidth(width);
        c.bridge->setPage(pno::pageKey(pno::Page::Transfers));
        c.shooter->shoot(QStringLiteral("transfers-no-rules"));
    }
    // Starting at 1 keeps the first account, which gives the one-account state.
    for (qsizetype i = 1; i < accounts.size(); ++i)
        c.state->deleteAccount(accounts[i].id);
    settle(300);
    for (int width : c.widths) {
        c.shooter->setWidth(width);
        c.bridge->setPage(pno::pageKey(pno::Page::Transfers));
        c.shooter->shoot(QStringLiteral("transfers-one-account"));
    }
    // The guard keeps first() from being called on an empty list.
    if (!accounts.isEmpty())
        c.state->deleteAccount(accounts.first().id);
    for (int width : c.widths) {
        c.shooter->setWidth(width);
        c.bridge->setPage(pno::pageKey(pno::Page::Accounts));
        c.shooter->shoot(QStringLiteral("accounts-empty"));
        c.bridge->setPage(pno::pageKey(pno::Page::Transfers));
        settle(300);
        // The editor opened with no accounts at all, as an edit of a stray rule would.
        openSheet(c, "transfersScreen", "showTransferRuleModal", QString());
        c.shooter->shoot(QStringLiteral("rule-editor-no-accounts"), 600);
        closeSheet(c, "transferRuleModal");
    }
    // Accounts are added back before the rules.
    for (const pno::Account& a : accounts)
        c.state->addAccount(a);
    for (const pno::TransferRule& r : rules)
        c.state->addTransferRule(r);
}

// Accounts and transfers run at each width in turn. emptyScenes runs once after them, because it
// loops over the widths itself and restores the data at its end.
const SceneRegistration reg(QStringLiteral("accounts"), [](SceneContext& c) {
    for (int width : c.widths) {
        accountScenes(c, width);
        transferScenes(c, width);
    }
    emptyScenes(c);
});

} // namespace
