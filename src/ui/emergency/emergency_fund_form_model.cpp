/*
 * Holds the emergency-fund entry form: the open flag, the chosen month key, the typed texts, their
 * errors and the id of an entry being corrected. startEdit loads an entry from the app state and
 * opens the form. save checks the texts and then updates or adds an EFEntry, and deleteEntry
 * removes the corrected one. Both save and deleteEntry reset the form and emit formChanged before
 * they change the state. clearEntry keeps the month, so the next entry starts on it.
 */
#include "emergency_fund_form_model.h"

#include "amount_input.h"
#include "app_constants.h"
#include "app_state.h"
#include "clock.h"
#include "formatters.h"
#include "month_key.h"
#include "record_key.h"
#include "text.h"

#include <QDate>

namespace pno {

EmergencyFundFormModel::EmergencyFundFormModel(QObject* parent)
    : ViewModel(StatePart::Settings, parent), m_month(kMonths().value(0)) {}

EmergencyFundFormModel::EmergencyFundFormModel(AppState* state, QObject* parent)
    : ViewModel(state, StatePart::Settings, parent), m_month(kMonths().value(0)) {}

void EmergencyFundFormModel::refresh(StateParts) {
    // Only the labels read settings (the currency symbol), so a refresh re-emits them and leaves
    // the typed texts alone.
    emit labelsChanged();
}

void EmergencyFundFormModel::setOpen(bool open) {
    if (open == m_open)
        return;
    m_open = open;
    // Closing gives up a correction: the next open adds an entry.
    if (!open && m_editingId)
        clearEntry();
    emit formChanged();
}

void EmergencyFundFormModel::clearEntry() {
    m_editingId.reset();
    m_balance.clear();
    m_contribution.clear();
    m_note.clear();
    m_balanceError.clear();
    m_contributionError.clear();
    emit errorsChanged();
}

QString EmergencyFundFormModel::monthDisplay() const {
    return monthLabel(m_month);
}

namespace {
// The year and month of a "YYYY-MM" key, or nothing.
std::optional<std::pair<int, int>> yearMonth(const QString& key) {
    const QDate d = QDate::fromString(key, QStringLiteral("yyyy-MM"));
    if (!d.isValid())
        return std::nullopt;
    return std::make_pair(d.year(), d.month());
}
} // namespace

int EmergencyFundFormModel::maxYear() {
    // The picker reaches one year past the current one.
    return Clock::now().date().year() + 1;
}

int EmergencyFundFormModel::pickerYear() const {
    const auto ym = yearMonth(m_month);
    // A month key that fails to parse, such as an empty one, puts the picker on today's year and
    // month instead.
    return ym ? ym->first : Clock::now().date().year();
}

int EmergencyFundFormModel::pickerMonth() const {
    const auto ym = yearMonth(m_month);
    return ym ? ym->second : Clock::now().date().month();
}

void EmergencyFundFormModel::pickMonth(int year, int month) {
    // Months outside 1..12 are ignored; the year is passed on unchecked.
    if (month < 1 || month > 12)
        return;
    setMonthText(monthKey(year, month));
}

QString EmergencyFundFormModel::saveLabel() const {
    return m_editingId ? QStringLiteral("Save Changes") : QStringLiteral("Save Entry");
}

QString EmergencyFundFormModel::deleteQuestion() const {
    return QStringLiteral("Delete the entry for %1?").arg(monthDisplay());
}

bool EmergencyFundFormModel::startEdit(const QString& key) {
    const AppState* s = state();
    // Row keys are the id, with "#n" for a repeat; the id finds the entry.
    const std::optional<qint64> id = keyId(key.section(QLatin1Char('#'), 0, 0));
    // Without a state or a usable id, nothing changes.
    if (!s || !id)
        return false;
    for (const EFEntry& e : s->efEntries()) {
        if (e.id != *id)
            continue;
        m_editingId = e.id;
        m_month = e.monthYear;
        m_balance = amountInputText(e.balance);
        // A zero contribution loads as an empty field, which save turns back into 0.
        m_contribution = e.contribution != 0 ? amountInputText(e.contribution) : QString();
        m_note = e.note.value_or(QString());
        m_balanceError.clear();
        m_contributionError.clear();
        // Set directly rather than through setOpen, so formChanged is emitted once below.
        m_open = true;
        emit errorsChanged();
        emit formChanged();
        return true;
    }
    return false;
}

bool EmergencyFundFormModel::deleteEntry() {
    AppState* s = state();
    if (!s || !m_editingId)
        return false;
    // Copied before clearEntry resets m_editingId.
    const qint64 id = *m_editingId;
    clearEntry();
    m_open = false;
    emit formChanged();
    // The form is already closed and reset when the state takes the deletion.
    s->deleteEfEntry(id);
    return true;
}

void EmergencyFundFormModel::setText(QString& field, const QString& v) {
    // An unchanged text emits nothing.
    if (field == v)
        return;
    field = v;
    emit formChanged();
}

void EmergencyFundFormModel::setMonthText(const QString& v) {
    setText(m_month, v);
}
void EmergencyFundFormModel::setBalanceText(const QString& v) {
    setText(m_balance, v);
}
void EmergencyFundFormModel::setContributionText(const QString& v) {
    setText(m_contribution, v);
}
void EmergencyFundFormModel::setNoteText(const QString& v) {
    setText(m_note, v);
}

QString EmergencyFundFormModel::balanceLabel() {
    return QStringLiteral("Balance (%1)").arg(currencySymbol());
}

QString EmergencyFundFormModel::contributionLabel() {
    return QStringLiteral("Contribution (%1)").arg(currencySymbol());
}

bool EmergencyFundFormModel::save() {
    // The balance must be given and not negative. The contribution may take either sign and may be
    // left empty; then its value is absent and becomes 0 below.
    const AmountCheck balanceCheck = checkAmountInput(m_balance, AmountSign::nonNegative);
    const AmountCheck contributionCheck = checkAmountInput(m_contribution, AmountSign::any, false);
    m_balanceError = balanceCheck.error;
    m_contributionError = contributionCheck.error;
    // Emitted on success too, so earlier messages disappear.
    emit errorsChanged();
    AppState* s = state();
    // Without a state, the errors still show but nothing is stored.
    if (!balanceCheck.ok() || !contributionCheck.ok() || !s)
        return false;
    const std::optional<double> balance = balanceCheck.value;
    const std::optional<double> contribution = contributionCheck.value.value_or(0);

    EFEntry entry;
    // A correction keeps its id; a new entry takes a fresh id from the current time and the
    // existing entries.
    entry.id = m_editingId ? *m_editingId : freshId(Clock::nowMillis(), s->efEntries());
    entry.monthYear = m_month;
    entry.balance = *balance;
    entry.contribution = *contribution;
    if (!m_note.isEmpty())
        entry.note = m_note;
    // Read before clearEntry resets m_editingId; it decides between update and add.
    const bool editing = m_editingId.has_value();
    m_open = false;
    clearEntry();
    emit formChanged();
    if (editing)
        s->updateEfEntry(entry);
    else
        s->addEfEntry(entry);
    return true;
}

} // namespace pno
