/*
 * Declares the QML-facing form model for adding and editing transfer rules. Every property reads
 * m_texts, m_editedId or m_errors, and each group of properties shares one notify signal, so a
 * single emit refreshes, for example, all four error texts. The from and to properties translate
 * between drop-down positions and stored account ids through indexOf and choose. startAdd or
 * startEdit load the form, and save checks it and stores the rule.
 */
#pragma once

#include "transfer_flow.h"
#include "view_model.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pno {

// The transfer rule editor's working copy: the chosen accounts, the texts, the mode and the
// errors of the last save attempt.
class TransferRuleFormModel : public pno::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList accountNames READ accountNames NOTIFY accountsChanged)
    Q_PROPERTY(bool hasAccounts READ hasAccounts NOTIFY accountsChanged)
    // Drop-down positions; -1 (shown as "Select") while no existing account is chosen.
    Q_PROPERTY(int fromIndex READ fromIndex WRITE setFromIndex NOTIFY selectionChanged)
    Q_PROPERTY(int toIndex READ toIndex WRITE setToIndex NOTIFY selectionChanged)
    Q_PROPERTY(QString amount READ amount WRITE setAmount NOTIFY textsChanged)
    Q_PROPERTY(QString day READ day WRITE setDay NOTIFY textsChanged)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY textsChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY modeChanged)
    Q_PROPERTY(QString title READ title NOTIFY modeChanged)
    Q_PROPERTY(QString saveText READ saveText NOTIFY modeChanged)
    Q_PROPERTY(QString amountLabel READ amountLabel NOTIFY labelsChanged)
    Q_PROPERTY(QString fromError READ fromError NOTIFY errorsChanged)
    Q_PROPERTY(QString toError READ toError NOTIFY errorsChanged)
    Q_PROPERTY(QString amountError READ amountError NOTIFY errorsChanged)
    Q_PROPERTY(QString dayError READ dayError NOTIFY errorsChanged)
public:
    explicit TransferRuleFormModel(QObject* parent = nullptr);
    // Binds an explicit AppState; both constructors run refresh once at once.
    explicit TransferRuleFormModel(AppState* state, QObject* parent = nullptr);

    [[nodiscard]] QStringList accountNames() const;
    [[nodiscard]] bool hasAccounts() const;
    // -1 while nothing is chosen or the chosen account no longer exists; the id itself stays in
    // m_texts until the user picks again or reset runs.
    [[nodiscard]] int fromIndex() const { return indexOf(m_texts.fromId); }
    [[nodiscard]] int toIndex() const { return indexOf(m_texts.toId); }
    // Only indexes inside the current account list take effect.
    void setFromIndex(int index) { choose(m_texts.fromId, index); }
    void setToIndex(int index) { choose(m_texts.toId, index); }
    [[nodiscard]] QString amount() const { return m_texts.amount; }
    [[nodiscard]] QString day() const { return m_texts.day; }
    [[nodiscard]] QString note() const { return m_texts.note; }
    void setAmount(const QString& v) { setText(m_texts.amount, v); }
    void setDay(const QString& v) { setText(m_texts.day, v); }
    void setNote(const QString& v) { setText(m_texts.note, v); }
    // The texts as typed now, not the ones the shown errors came from.
    [[nodiscard]] const RuleTexts& texts() const { return m_texts; }

    // Edit mode means an edited id is held; startAdd clears it.
    [[nodiscard]] bool editing() const { return m_editedId.has_value(); }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString saveText() const;
    [[nodiscard]] QString amountLabel() const;
    // Each error text is empty unless the last save flagged that key.
    [[nodiscard]] QString fromError() const { return errorFor(rule_keys::from); }
    [[nodiscard]] QString toError() const { return errorFor(rule_keys::to); }
    [[nodiscard]] QString amountError() const { return errorFor(rule_keys::amount); }
    [[nodiscard]] QString dayError() const { return errorFor(rule_keys::day); }

    // Clears every field and error and leaves edit mode.
    Q_INVOKABLE void startAdd();
    // The values of the rule with this id; false (and nothing changed) when there is none.
    Q_INVOKABLE bool startEdit(const QString& key);
    // Validates; when valid, adds or updates the rule and returns true.
    Q_INVOKABLE bool save();

signals:
    void accountsChanged();
    void selectionChanged();
    void textsChanged();
    void modeChanged();
    void labelsChanged();
    void errorsChanged();

protected:
    // Re-emits the account, selection and label signals for the parts that changed; it never
    // touches the texts or errors.
    void refresh(StateParts parts) override;

private:
    [[nodiscard]] const QList<Account>& accounts() const;
    [[nodiscard]] int indexOf(const std::optional<qint64>& id) const;
    void choose(std::optional<qint64>& id, int index);
    void setText(QString& field, const QString& value);
    void reset(const RuleTexts& texts, std::optional<qint64> editedId);
    [[nodiscard]] QString errorFor(const QString& key) const;

    // The values being edited; account choices are stored as ids, not positions.
    RuleTexts m_texts;
    RuleTexts m_checkedTexts; // what the shown messages were computed from
    // The rule_keys entries that failed the last save; emptied by reset.
    QSet<QString> m_errors;
    // Set only while editing; save then updates the rule with this id instead of adding one.
    std::optional<qint64> m_editedId;
};

} // namespace pno
