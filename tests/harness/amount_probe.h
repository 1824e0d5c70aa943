#pragma once

#include "view_model.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pno {

// The smallest shown amount: `text` is `amount` in the chosen currency, redrawn when the
// settings change, the way every screen's view model formats its amounts.
class AmountProbe : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double amount READ amount WRITE setAmount NOTIFY textChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
public:
    explicit AmountProbe(QObject* parent = nullptr);

    [[nodiscard]] double amount() const { return m_amount; }
    void setAmount(double amount);
    [[nodiscard]] QString text() const { return m_text; }

signals:
    void textChanged();

protected:
    void refresh(StateParts parts) override;

private:
    double m_amount = 0;
    QString m_text;
};

} // namespace pno
