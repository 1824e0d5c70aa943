#pragma once

#include "view_model.h"

#include <QString>

#include <QtQml/qqmlregistration.h>
#include <optional>

namespace pno {

// The emergency-fund log's entry form: open or closed, the typed texts, and saving an entry.
// It lives as long as the page; the month starts at the current calendar month and is chosen
// with the month picker. startEdit() loads a log entry to correct or delete it.
class EmergencyFundFormModel : public pno::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool open READ isOpen WRITE setOpen NOTIFY formChanged)
    Q_PROPERTY(QString monthText READ monthText WRITE setMonthText NOTIFY formChanged)
    Q_PROPERTY(QString monthDisplay READ monthDisplay NOTIFY formChanged) // "June 2025"
    Q_PROPERTY(int pickerYear READ pickerYear NOTIFY formChanged)
    Q_PROPERTY(int pickerMonth READ pickerMonth NOTIFY formChanged)
    Q_PROPERTY(int minYear READ minYear CONSTANT)
    Q_PROPERTY(int maxYear READ maxYear CONSTANT)
    // An entry of the log is being corrected (save replaces it; delete is offered).
    Q_PROPERTY(bool editing READ editing NOTIFY formChanged)
    Q_PROPERTY(QString saveLabel READ saveLabel NOTIFY formChanged)
    Q_PROPERTY(QString deleteQuestion READ deleteQuestion NOTIFY formChanged)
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
    [[nodiscard]] QString monthDisplay() const;
    [[nodiscard]] int pickerYear() const;
    [[nodiscard]] int pickerMonth() const;
    [[nodiscard]] static int minYear() { return 2000; }
    [[nodiscard]] static int maxYear();
    // Sets the month to "YYYY-MM".
    Q_INVOKABLE void pickMonth(int year, int month);
    [[nodiscard]] bool editing() const { return m_editingId.has_value(); }
    [[nodiscard]] QString saveLabel() const;
    [[nodiscard]] QString deleteQuestion() const;
    // Opens the form on the log entry the key names (EmergencyFundModel's row key); false,
    // changing nothing, when none.
    Q_INVOKABLE bool startEdit(const QString& key);
    // Deletes the entry being corrected and closes the form; false when not editing.
    Q_INVOKABLE bool deleteEntry();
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

    // With an amount that is missing, no number, out of range or a negative balance shows
    // why; otherwise adds the entry (or replaces the one being corrected), closes the form
    // and empties all but the month. True when it stored one.
    Q_INVOKABLE bool save();

signals:
    void formChanged();
    void errorsChanged();
    void labelsChanged();

protected:
    void refresh(StateParts parts) override;

private:
    void setText(QString& field, const QString& v);
    void clearEntry(); // empties all but the month and leaves edit mode

    bool m_open = false;
    QString m_month;
    QString m_balance;
    QString m_contribution;
    QString m_note;
    QString m_balanceError;
    QString m_contributionError;
    std::optional<qint64> m_editingId;
};

} // namespace pno
