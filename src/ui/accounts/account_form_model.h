/*
 * Declares the QML-facing account editor. The eight text properties share textsChanged, editing,
 * title and saveText share modeChanged, the field errors share errorsChanged, and balanceLabel
 * follows labelsChanged. The view calls startAdd or startEdit first, binds the text properties,
 * then calls save; editing is true exactly while an existing account's id is held.
 */
#pragma once

#include "account_texts.h"
#include "view_model.h"

#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pno {

// The account editor's working copy: its texts, its mode and the errors of the last save
// attempt. Nothing reaches the state until save() finds the texts valid.
class AccountFormModel : public pno::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY textsChanged)
    Q_PROPERTY(QString balance READ balance WRITE setBalance NOTIFY textsChanged)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY textsChanged)
    Q_PROPERTY(QString startDate READ startDate WRITE setStartDate NOTIFY textsChanged)
    Q_PROPERTY(QString stopDate READ stopDate WRITE setStopDate NOTIFY textsChanged)
    Q_PROPERTY(QString interestRate READ interestRate WRITE setInterestRate NOTIFY textsChanged)
    Q_PROPERTY(QString comments READ comments WRITE setComments NOTIFY textsChanged)
    Q_PROPERTY(QString nominee READ nominee WRITE setNominee NOTIFY textsChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY modeChanged)
    Q_PROPERTY(QString title READ title NOTIFY modeChanged)
    Q_PROPERTY(QString saveText READ saveText NOTIFY modeChanged)
    Q_PROPERTY(QString balanceLabel READ balanceLabel NOTIFY labelsChanged)
    Q_PROPERTY(QString nameError READ nameError NOTIFY errorsChanged)
    Q_PROPERTY(QString balanceError READ balanceError NOTIFY errorsChanged)
    Q_PROPERTY(QString startDateError READ startDateError NOTIFY errorsChanged)
    Q_PROPERTY(QString stopDateError READ stopDateError NOTIFY errorsChanged)
    Q_PROPERTY(QString interestRateError READ interestRateError NOTIFY errorsChanged)
public:
    // Either constructor starts in add mode, with empty texts and no errors.
    explicit AccountFormModel(QObject* parent = nullptr);
    explicit AccountFormModel(AppState* state, QObject* parent = nullptr);

    // Getters return the working copy, which differs from the account in the state until save()
    // succeeds.
    [[nodiscard]] QString name() const { return m_texts.name; }
    [[nodiscard]] QString balance() const { return m_texts.balance; }
    [[nodiscard]] QString note() const { return m_texts.note; }
    [[nodiscard]] QString startDate() const { return m_texts.startDate; }
    [[nodiscard]] QString stopDate() const { return m_texts.stopDate; }
    [[nodiscard]] QString interestRate() const { return m_texts.interestRate; }
    [[nodiscard]] QString comments() const { return m_texts.comments; }
    [[nodiscard]] QString nominee() const { return m_texts.nominee; }
    // Each setter goes through setText, which ignores unchanged values; setting a text leaves the
    // errors as they are.
    void setName(const QString& v) { setText(m_texts.name, v); }
    void setBalance(const QString& v) { setText(m_texts.balance, v); }
    void setNote(const QString& v) { setText(m_texts.note, v); }
    void setStartDate(const QString& v) { setText(m_texts.startDate, v); }
    void setStopDate(const QString& v) { setText(m_texts.stopDate, v); }
    void setInterestRate(const QString& v) { setText(m_texts.interestRate, v); }
    void setComments(const QString& v) { setText(m_texts.comments, v); }
    void setNominee(const QString& v) { setText(m_texts.nominee, v); }
    // The whole working copy, in the form validateAccount and accountFromTexts take.
    [[nodiscard]] const AccountTexts& texts() const { return m_texts; }

    // Editing mode is exactly the presence of m_editedId, which only reset() changes.
    [[nodiscard]] bool editing() const { return m_editedId.has_value(); }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString saveText() const;
    [[nodiscard]] QString balanceLabel() const;
    // Each error property is empty unless its key was flagged by the last save attempt; note,
    // comments and nominee have none, since validateAccount never flags them.
    [[nodiscard]] QString nameError() const { return errorFor(account_keys::name); }
    [[nodiscard]] QString balanceError() const { return errorFor(account_keys::balance); }
    [[nodiscard]] QString startDateError() const { return errorFor(account_keys::startDate); }
    [[nodiscard]] QString stopDateError() const { return errorFor(account_keys::stopDate); }
    [[nodiscard]] QString interestRateError() const { return errorFor(account_keys::interestRate); }
    // A copy of the keys flagged by the last save attempt.
    [[nodiscard]] QSet<QString> errorKeys() const { return m_errors; }

    // Empty texts for a new account.
    Q_INVOKABLE void startAdd();
    // The texts of the account with this id; false (and nothing changed) when there is none.
    Q_INVOKABLE bool startEdit(const QString& key);
    // Validates; when valid, adds or updates the account and returns true.
    Q_INVOKABLE bool save();

signals:
    // Emitted by setText for a changed value and by reset, once for all eight texts.
    void textsChanged();
    // Emitted by reset only.
    void modeChanged();
    void labelsChanged();
    // Emitted by reset and by every save() call, whether or not the set of errors changed.
    void errorsChanged();

protected:
    void refresh(StateParts parts) override;

private:
    void setText(QString& field, const QString& value);
    // Replaces the texts, checked texts, errors and mode together.
    void reset(const AccountTexts& texts, std::optional<qint64> editedId);
    [[nodiscard]] QString errorFor(const QString& key) const;

    AccountTexts m_texts;
    // The texts the errors were computed from: messages follow the last save attempt, not typing.
    AccountTexts m_checkedTexts;
    // Keys from account_keys; empty before the first save attempt and after each reset.
    QSet<QString> m_errors;
    // The id that save() updates; nullopt means save() adds a new account with a fresh id.
    std::optional<qint64> m_editedId;
};

} // namespace pno
