/*
 * Keeps the formatted text of one amount current: the constructor and the setter both reformat it,
 * and textChanged fires only when the text actually differs.
 */
#include "amount_probe.h"

#include "formatters.h"

namespace pno {

AmountProbe::AmountProbe(QObject* parent) : ViewModel(StatePart::Settings, parent) {
    refresh(watchedParts());
}

void AmountProbe::setAmount(double amount) {
    m_amount = amount;
    refresh(watchedParts());
}

void AmountProbe::refresh(StateParts) {
    const QString text = formatAmount(m_amount);
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
}

} // namespace pno
