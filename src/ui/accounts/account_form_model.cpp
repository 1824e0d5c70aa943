/*
 * Runs the account editor: startAdd or startEdit load texts through reset, the property setters
 * change the working copy, and save validates it and then adds or updates the account in the
 * state. Errors are computed only in save, and their messages are built from the texts checked at
 * that moment.
 */
#include "account_form_model.h"

#include "app_state.h"
#include "clock.h"
#include "formatters.h"
#include "record_key.h"

namespace pno {

// refresh ignores which watched part changed and only re-announces the labels, of which
// balanceLabel depends on currencySymbol().
AccountFormModel::AccountFormModel(QObject* parent)
    : ViewModel(StatePart::Settings | StatePart::Loaded, parent) {
    refresh(watchedParts());
}

AccountFormModel::AccountFormModel(AppState* state, QObject* parent)
    : ViewModel(state, StatePart::Settings | StatePart::Loaded, parent) {
    refresh(watchedParts());
}

void AccountFormModel::refresh(StateParts) {
    emit labelsChanged();
}

QString AccountFormModel::title() const {
    return editing() ? QStringLiteral("Edit Account") : QStringLiteral("New Account");
}

QString AccountFormModel::saveText() const {
    return editing() ? QStringLiteral("Save Changes") : QStringLiteral("Add Account");
}

QString AccountFormModel::balanceLabel() const {
    return QStringLiteral("Balance (%1)").arg(currencySymbol());
}

// An unchanged value emits nothing.
void AccountFormModel::setText(QString& field, const QString& value) {
    if (field == value)
        return;
    field = value;
    emit textsChanged();
}

// Errors are cleared and the checked texts set to the new ones, so no message from an earlier
// attempt survives; all three signals fire even when nothing differs.
void AccountFormModel::reset(const AccountTexts& texts, std::optional<qint64> editedId) {
    m_texts = texts;
    m_checkedTexts = texts;
    m_errors.clear();
    m_editedId = editedId;
    emit textsChanged();
    emit modeChanged();
    emit errorsChanged();
}

void AccountFormModel::startAdd() {
    reset({}, std::nullopt);
}

// A key that keyId cannot read, a missing state or no account with that id returns false before
// reset, so the form keeps its texts and mode.
bool AccountFormModel::startEdit(const QString& key) {
    const auto id = keyId(key);
    if (!id || !state())
        return false;
    for (const Account& a : state()->accounts()) {
        if (a.id == *id) {
            reset(accountTexts(a), a.id);
            return true;
        }
    }
    return false;
}

// Errors are stored and announced before the state check, so without a state the fields still show
// their errors but nothing is saved. A new account takes its id from freshId, given the current
// milliseconds and the existing accounts.
bool AccountFormModel::save() {
    m_errors = validateAccount(m_texts);
    m_checkedTexts = m_texts;
    emit errorsChanged();
    if (!m_errors.isEmpty() || !state())
        return false;
    const Account account = accountFromTexts(
        m_texts, m_editedId ? *m_editedId : freshId(Clock::nowMillis(), state()->accounts()));
    if (m_editedId)
        state()->updateAccount(account);
    else
        state()->addAccount(account);
    return true;
}

// Messages are built from m_checkedTexts, so typing after a failed save leaves the shown message
// as it was until the next save.
QString AccountFormModel::errorFor(const QString& key) const {
    if (!m_errors.contains(key))
        return {};
    return accountErrorMessage(key, m_checkedTexts);
}

} // namespace pno
