#pragma once

#include "view_model.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pno {

// The emergency-fund log's entry form: open or closed, the typed texts, and saving an entry.
// It lives as long as the page; the month starts at the current calendar month.
class EmergencyFundFormModel : public pno::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool open READ isOpen WRITE setOpen NOTIFY formChanged)
    Q_PROPERTY(QString monthText READ monthText WRITE setMonthText NOTIFY formChanged)
    Q_PROPERTY(QString balanceText READ balanceText WRITE setBalanceText NOTIFY formChanged)
    Q_PROPERTY(
        QString contributionText READ contributionText WRITE setContributionText NOTIFY formChanged)
    Q_PROPERTY(QString noteText READ noteText WRITE setNoteText NOTIFY formChanged)
    Q_PROPERTY(QString balanceError READ balanceError NOTIFY errorsChanged)
    Q_PROPERTY(QString contributionError READ contributionError NOTIFY errorsChanged)
    Q_PROPERTY(QString balanceLabel READ balanceLabel NOTIFY labelsChanged)
    Q_PROPERTY(QString contributionLabel READ contributionLabel NOTIFY labelsChanged)
public:
    explicit EmergencyFundFormModel(QObject* parent = nullptr);
    EmergencyFundFormModel(AppState* state, QObject* parent);

    [[nodiscard]] bool isOpen() const { return m_open; }
    void setOpen(bool open);
    Q_INVOKABLE void toggle() { setOpen(!m_open); }
    [[nodiscard]] QString monthText() const { return m_month; }
    void setMonthText(const QString& v);
    [[nodiscard]] QString balanceText() const { return m_balance; }
    void setBalanceText(const QString& v);
    [[nodiscard]] QString contributionText() const { return m_contribution; }
    void setContributionText(const QString& v);
    [[nodiscard]] QString noteText() const { return m_note; }
    void setNoteText(const QString& v);
    [[nodiscard]] QString balanceError() const { return m_balanceError; }
    [[nodiscard]] QString contributionError() const { return m_contributionError; }
    [[nodiscard]] static QString balanceLabel();
    [[nodiscard]] static QString contributionLabel();

    // With an amount that is missing, no number or out of range shows why; otherwise
    // adds the entry, closes the form and empties all but the month. True when it added one.
    Q_INVOKABLE bool save();

signals:
    void formChanged();
    void errorsChanged();
    void labelsChanged();

protected:
    void refresh(StateParts parts) override;

private:
    void setText(QString& field, const QString& v);

    bool m_open = false;
    QString m_month;
    QString m_balance;
    QString m_contribution;
    QString m_note;
    QString m_balanceError;
    QString m_contributionError;
};

} // namespace pno
