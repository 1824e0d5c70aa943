#pragma once

#include "amount_input.h"

#include "models.h"
#include "view_model.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pno {

// The item form's working values, checks and save. start() opens it for adding (no item) or
// editing (an item map); save() checks, hands the result map to the state (added or
// replaced by id) and reports done(). Nothing reaches the state before a save that passes.
class TransactionFormModel : public pno::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int kind READ kind NOTIFY changed)
    Q_PROPERTY(bool editing READ editing NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString actionText READ actionText NOTIFY changed)
    Q_PROPERTY(QString submitText READ submitText NOTIFY changed)
    Q_PROPERTY(QStringList typeOptions READ typeOptions NOTIFY changed)
    Q_PROPERTY(QString type READ type NOTIFY changed)
    Q_PROPERTY(QStringList effectiveCats READ effectiveCats NOTIFY changed)
    Q_PROPERTY(int categoryIndex READ categoryIndex NOTIFY changed)
    Q_PROPERTY(QString category READ category NOTIFY changed)
    Q_PROPERTY(bool addingCategory READ addingCategory NOTIFY changed)
    Q_PROPERTY(QString newCategoryText READ newCategoryText WRITE setNewCategoryText NOTIFY changed)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY changed)
    Q_PROPERTY(QString amountText READ amountText WRITE setAmountText NOTIFY changed)
    Q_PROPERTY(QString amountLabel READ amountLabel NOTIFY changed)
    Q_PROPERTY(QString amountPreview READ amountPreview NOTIFY changed)
    Q_PROPERTY(QStringList monthOptions READ monthOptions NOTIFY changed)
    Q_PROPERTY(QStringList monthLabels READ monthLabels NOTIFY changed)
    Q_PROPERTY(int monthIndex READ monthIndex NOTIFY changed)
    Q_PROPERTY(bool showOptions READ showOptions NOTIFY changed)
    Q_PROPERTY(bool optionControlsShown READ optionControlsShown NOTIFY changed)
    Q_PROPERTY(bool isEmergencyFund READ isEmergencyFund WRITE setEmergencyFund NOTIFY changed)
    Q_PROPERTY(QStringList goalLabels READ goalLabels NOTIFY changed)
    Q_PROPERTY(int goalIndex READ goalIndex NOTIFY changed)
    Q_PROPERTY(QString goalValue READ goalValueText NOTIFY changed)
    Q_PROPERTY(QString categoryError READ categoryError NOTIFY changed)
    Q_PROPERTY(QString descriptionError READ descriptionError NOTIFY changed)
    Q_PROPERTY(QString amountError READ amountError NOTIFY changed)
    Q_PROPERTY(QString monthError READ monthError NOTIFY changed)
public:
    static inline const QString kRequired = QStringLiteral("Required");
    static inline const QString kAmountAboveZero = amount_messages::aboveZero;
    static inline const QString kNotAGoalYet = QStringLiteral(" (not a goal yet)");

    explicit TransactionFormModel(QObject* parent = nullptr);
    explicit TransactionFormModel(AppState* state, QObject* parent = nullptr);

    // kind: 0 net worth, 1 income, 2 expense. Categories and goals come from the state now.
    Q_INVOKABLE void start(int kind, const QVariantMap& existing = {});
    // The same with the offered names and goals given, as the callers hand them.
    void startWith(TransactionType kind, const QStringList& categories, const QList<Goal>& goals,
                   const std::optional<QVariantMap>& existing);

    [[nodiscard]] int kind() const { return static_cast<int>(m_kind); }
    [[nodiscard]] bool editing() const { return m_editing; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString actionText() const;
    [[nodiscard]] QString submitText() const;
    [[nodiscard]] QStringList typeOptions() const;
    [[nodiscard]] QString type() const;
    [[nodiscard]] QStringList effectiveCats() const;
    [[nodiscard]] int categoryIndex() const;
    [[nodiscard]] QString category() const;
    [[nodiscard]] bool addingCategory() const { return m_addingCategory; }
    [[nodiscard]] QString newCategoryText() const { return m_newCategoryText; }
    void setNewCategoryText(const QString& text);
    [[nodiscard]] QString description() const;
    void setDescription(const QString& text);
    [[nodiscard]] QString amountText() const;
    void setAmountText(const QString& text);
    [[nodiscard]] QString amountLabel() const;
    [[nodiscard]] QString amountPreview() const;
    [[nodiscard]] QStringList monthOptions() const;
    [[nodiscard]] QStringList monthLabels() const;
    [[nodiscard]] int monthIndex() const;
    [[nodiscard]] bool showOptions() const { return m_kind == TransactionType::NetWorth; }
    [[nodiscard]] bool optionControlsShown() const;
    [[nodiscard]] bool isEmergencyFund() const;
    void setEmergencyFund(bool on);
    [[nodiscard]] QStringList goalLabels() const;
    [[nodiscard]] int goalIndex() const;
    [[nodiscard]] std::optional<QString> goalValue() const;
    [[nodiscard]] QString goalValueText() const { return goalValue().value_or(QString()); }
    [[nodiscard]] std::optional<QString> unmatchedGoal() const;
    [[nodiscard]] QString categoryError() const { return errorFor(QStringLiteral("category")); }
    [[nodiscard]] QString descriptionError() const;
    [[nodiscard]] QString amountError() const;
    [[nodiscard]] QString monthError() const { return errorFor(QStringLiteral("monthYear")); }
    [[nodiscard]] const QVariantMap& workingMap() const { return m_form; }

    Q_INVOKABLE void setType(const QString& type);
    // An index into effectiveCats; the index just past them is "Add category".
    Q_INVOKABLE void chooseCategory(int index);
    Q_INVOKABLE void confirmNewCat();
    Q_INVOKABLE void cancelNewCat();
    Q_INVOKABLE void chooseMonth(int index);
    // 0 is "None", then the goals, then the unmatched link.
    Q_INVOKABLE void chooseGoal(int index);
    // Checks the values; true when nothing is flagged.
    Q_INVOKABLE bool validate();
    // Validates, then adds or updates the item through the state and reports done().
    Q_INVOKABLE bool save();
    // The map save hands over; valid only after a passing validate().
    [[nodiscard]] QVariantMap resultMap() const;

    // The amount text as a number: nothing when it does not read as one.
    [[nodiscard]] static std::optional<double> readAmount(const QString& text);

signals:
    void changed();
    void done();

protected:
    void refresh(StateParts parts) override;

private:
    [[nodiscard]] QString text(const QString& key) const;
    [[nodiscard]] QString errorFor(const QString& key) const;
    void set(const QString& key, const QVariant& value);

    TransactionType m_kind = TransactionType::Expense;
    bool m_editing = false;
    QStringList m_categories;
    QList<Goal> m_goals;
    QVariantMap m_form;
    QStringList m_errors;  // keys flagged by the last save attempt
    QString m_amountError; // as the last check found it
    bool m_addingCategory = false;
    QString m_newCategoryText;
};

} // namespace pno
