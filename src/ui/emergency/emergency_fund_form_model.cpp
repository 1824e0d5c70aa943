#include "emergency_fund_form_model.h"

#include "amount_input.h"
#include "app_constants.h"
#include "app_state.h"
#include "clock.h"
#include "formatters.h"
#include "text.h"

namespace pno {

EmergencyFundFormModel::EmergencyFundFormModel(QObject* parent)
    : ViewModel(StatePart::Settings, parent), m_month(kMonths().value(0)) {}

EmergencyFundFormModel::EmergencyFundFormModel(AppState* state, QObject* parent)
    : ViewModel(state, StatePart::Settings, parent), m_month(kMonths().value(0)) {}

void EmergencyFundFormModel::refresh(StateParts) {
    emit labelsChanged();
}

void EmergencyFundFormModel::setOpen(bool open) {
    if (open == m_open)
        return;
    m_open = open;
    emit formChanged();
}

void EmergencyFundFormModel::setText(QString& field, const QString& v) {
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
    const AmountCheck balanceCheck = checkAmountInput(m_balance, AmountSign::any);
    const AmountCheck contributionCheck = checkAmountInput(m_contribution, AmountSign::any, false);
    m_balanceError = balanceCheck.error;
    m_contributionError = contributionCheck.error;
    emit errorsChanged();
    AppState* s = state();
    if (!balanceCheck.ok() || !contributionCheck.ok() || !s)
        return false;
    const std::optional<double> balance = balanceCheck.value;
    const std::optional<double> contribution = contributionCheck.value.value_or(0);

    EFEntry entry;
    entry.id = Clock::nowMillis();
    entry.monthYear = m_month;
    entry.balance = *balance;
    entry.contribution = *contribution;
    if (!m_note.isEmpty())
        entry.note = m_note;
    s->addEfEntry(entry);

    m_open = false;
    m_balance.clear();
    m_contribution.clear();
    m_note.clear();
    emit formChanged();
    return true;
}

} // namespace pno
