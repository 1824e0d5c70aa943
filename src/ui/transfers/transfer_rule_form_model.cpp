/*
 * Holds the editable copy of one transfer rule for the editor and turns it into a stored rule.
 * startAdd or startEdit load texts and the edited id through reset. The setters change m_texts and
 * emit only on a real change. save validates, keeps the checked texts so messages stay tied to
 * what was checked, and adds or updates the rule in AppState. Account choices are kept as ids and
 * shown as indexes into the current account list, so a vanished account makes its drop-down read
 * -1.
 */
#include "transfer_rule_form_model.h"

#include "app_state.h"
#include "clock.h"
#include "formatters.h"
#include "record_key.h"

namespace pno {

namespace {
// Returned when no AppState is attached, so accounts() can hand out a reference in both cases.
const QList<Account> kNoAccounts;
// The state parts this model hears about; refresh acts only on Accounts, Settings and Loaded.
constexpr StateParts kWatched{StatePart::Accounts | StatePart::Rules | StatePart::Settings |
                              StatePart::Loaded};
} // namespace

TransferRuleFormModel::TransferRuleFormModel(QObject* parent) : ViewModel(kWatched, parent) {
    // One refresh over every watched part, so QML reads current lists and labels from the start.
    refresh(watchedParts());
}

TransferRuleFormModel::TransferRuleFormModel(AppState* state, QObject* parent)
    : ViewModel(state, kWatched, parent) {
    refresh(watchedParts());
}

void TransferRuleFormModel::refresh(StateParts parts) {
    // A changed account list can move the position of a chosen id, so the selection indexes are
    // re-announced along with the names.
    if (parts & (StatePart::Accounts | StatePart::Loaded)) {
        emit accountsChanged();
        emit selectionChanged();
    }
    if (parts & (StatePart::Settings | StatePart::Loaded))
        emit labelsChanged();
}

const QList<Account>& TransferRuleFormModel::accounts() const {
    return state() ? state()->accounts() : kNoAccounts;
}

QStringList TransferRuleFormModel::accountNames() const {
    QStringList names;
    for (const Account& a : accounts())
        names.append(a.name);
    return names;
}

bool TransferRuleFormModel::hasAccounts() const {
    return !accounts().isEmpty();
}

// Linear search; the first account with the id wins, and an absent or vanished id gives -1.
int TransferRuleFormModel::indexOf(const std::optional<qint64>& id) const {
    if (!id)
        return -1;
    const QList<Account>& list = accounts();
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i].id == *id)
            return int(i);
    return -1;
}

// Out-of-range indexes, including -1 from a cleared drop-down, leave the choice alone, and
// re-picking the chosen account emits nothing. Example: accounts [id 5, id 9] and index 1 set the
// id to 9 and emit selectionChanged once.
void TransferRuleFormModel::choose(std::optional<qint64>& id, int index) {
    const QList<Account>& list = accounts();
    if (index < 0 || index >= list.size() || id == list[index].id)
        return;
    id = list[index].id;
    emit selectionChanged();
}

QString TransferRuleFormModel::title() const {
    return editing() ? QStringLiteral("Edit Transfer Rule") : QStringLiteral("New Transfer Rule");
}

QString TransferRuleFormModel::saveText() const {
    return editing() ? QStringLiteral("Save Changes") : QStringLiteral("Add Rule");
}

// refresh emits labelsChanged on Settings changes, so this label follows the currency symbol.
QString TransferRuleFormModel::amountLabel() const {
    return QStringLiteral("Amount (%1) *").arg(currencySymbol());
}

// Shared by the three text setters; writing back the same text emits nothing.
void TransferRuleFormModel::setText(QString& field, const QString& value) {
    if (field == value)
        return;
    field = value;
    emit textsChanged();
}

// Live and checked texts both take the new values and the errors are cleared, so no message from
// an earlier attempt survives; all four signals fire because any of them may have changed.
void TransferRuleFormModel::reset(const RuleTexts& texts, std::optional<qint64> editedId) {
    m_texts = texts;
    m_checkedTexts = texts;
    m_errors.clear();
    m_editedId = editedId;
    emit selectionChanged();
    emit textsChanged();
    emit modeChanged();
    emit errorsChanged();
}

void TransferRuleFormModel::startAdd() {
    reset({}, std::nullopt);
}

// An undecodable key, a missing state or an id with no rule all return false before reset runs.
bool TransferRuleFormModel::startEdit(const QString& key) {
    const auto id = keyId(key);
    if (!id || !state())
        return false;
    for (const TransferRule& r : state()->transferRules()) {
        if (r.id == *id) {
            reset(ruleTexts(r), r.id);
            return true;
        }
    }
    return false;
}

bool TransferRuleFormModel::save() {
    // Errors are recomputed on every attempt, and the texts they came from are kept so errorFor
    // explains what was actually checked.
    m_errors = validateRule(m_texts, accounts());
    m_checkedTexts = m_texts;
    emit errorsChanged();
    if (!m_errors.isEmpty() || !state())
        return false;
    // An edit keeps its id; a new rule gets freshId from the current time and the existing rules.
    const TransferRule rule = ruleFromTexts(
        m_texts, m_editedId ? *m_editedId : freshId(Clock::nowMillis(), state()->transferRules()));
    if (m_editedId)
        state()->updateTransferRule(rule);
    else
        state()->addTransferRule(rule);
    return true;
}

// Empty unless the key failed the last save; the message is built from the checked texts, not the
// field's current text.
QString TransferRuleFormModel::errorFor(const QString& key) const {
    if (!m_errors.contains(key))
        return {};
    return ruleErrorMessage(key, m_checkedTexts, accounts());
}

} // namespace pno
