/*
 * Holds the item form's edit state as a QVariantMap keyed like the item map, and checks and saves
 * it. start() takes the kind's categories, and for net worth the goals, from the state, then calls
 * startWith(), which resets every field. The setters write into the map and emit changed(). save()
 * runs validate(), builds a result map with a numeric amount and an id, and hands it to the add or
 * update helper.
 */
#include "transaction_form_model.h"

#include "app_constants.h"
#include "app_state.h"
#include "clock.h"
#include "formatters.h"
#include "item_kinds.h"
#include "item_save.h"
#include "storage/csv.h"
#include "text.h"

#include <cmath>

namespace pno {

namespace {

// These keys match those of the item map, so an existing item's map can be edited in place and
// saved back.
const QString kType = QStringLiteral("type");
const QString kCategory = QStringLiteral("category");
const QString kDescription = QStringLiteral("description");
const QString kAmount = QStringLiteral("amount");
const QString kMonthYear = QStringLiteral("monthYear");
const QString kEf = QStringLiteral("isEmergencyFund");
const QString kGoal = QStringLiteral("goal");
const QString kId = QStringLiteral("id");

} // namespace

TransactionFormModel::TransactionFormModel(QObject* parent)
    : ViewModel(StatePart::Settings, parent) {}

TransactionFormModel::TransactionFormModel(AppState* state, QObject* parent)
    : ViewModel(state, StatePart::Settings, parent) {}

void TransactionFormModel::refresh(StateParts) {
    emit changed(); // the currency symbol and the preview follow the settings
}

void TransactionFormModel::start(int kind, const QVariantMap& existing) {
    const std::optional<TransactionType> k = kindFromInt(kind);
    // An out-of-range kind leaves the form exactly as it was.
    if (!k)
        return;
    QStringList categories;
    QList<Goal> goals;
    // Without a state, the form starts with no category or goal choices.
    if (const AppState* s = state()) {
        switch (*k) {
        case TransactionType::NetWorth:
            categories = s->nwCategories();
            goals = s->goals();
            break;
        case TransactionType::Income:
            categories = s->incCategories();
            break;
        case TransactionType::Expense:
            categories = s->expCategories();
            break;
        }
    }
    // An empty map means adding a new item, and any non-empty map is edited.
    startWith(*k, categories, goals,
              existing.isEmpty() ? std::nullopt : std::optional<QVariantMap>(existing));
}

void TransactionFormModel::startWith(TransactionType kind, const QStringList& categories,
                                     const QList<Goal>& goals,
                                     const std::optional<QVariantMap>& existing) {
    m_kind = kind;
    m_categories = categories;
    m_goals = goals;
    // Errors and the new-category field are cleared, so nothing carries over from the form's last
    // use.
    m_errors.clear();
    m_amountError.clear();
    m_addingCategory = false;
    m_newCategoryText.clear();
    m_editing = existing.has_value();
    if (existing) {
        m_form = *existing;
        // The amount is edited as text: the stored number in its shortest exact form.
        const QVariant amount = m_form.value(kAmount);
        // An amount that is already text is kept as typed. A number is turned into text, for
        // example 12.5 becoming "12.5".
        if (amount.typeId() != QMetaType::QString)
            m_form.insert(kAmount, csv::formatDouble(amount.toDouble()));
    } else {
        // A new item starts with the kind's first type, the first month of kMonths(), no emergency
        // flag and no goal key.
        m_form = QVariantMap{{kType, kindInfo(kind).typeOptions.first()},
                             {kCategory, QString()},
                             {kDescription, QString()},
                             {kAmount, QString()},
                             {kMonthYear, kMonths().first()},
                             {kEf, false}};
    }
    emit changed();
}

QString TransactionFormModel::text(const QString& key) const {
    return m_form.value(key).toString();
}

void TransactionFormModel::set(const QString& key, const QVariant& value) {
    // Every write emits changed(); the setters that skip unchanged values check before calling
    // this.
    m_form.insert(key, value);
    emit changed();
}

// ---- texts

QString TransactionFormModel::title() const {
    return (m_editing ? QStringLiteral("Edit ") : QStringLiteral("Add ")) +
           kindInfo(m_kind).titleWord;
}

QString TransactionFormModel::actionText() const {
    return m_editing ? QStringLiteral("Save") : QStringLiteral("Add");
}

QString TransactionFormModel::submitText() const {
    return m_editing ? QStringLiteral("Save Changes") : QStringLiteral("Add Entry");
}

QStringList TransactionFormModel::typeOptions() const {
    return kindInfo(m_kind).typeOptions;
}

QString TransactionFormModel::type() const {
    return text(kType);
}

void TransactionFormModel::setType(const QString& type) {
    set(kType, type);
}

// ---- category

QStringList TransactionFormModel::effectiveCats() const {
    // A non-empty trimmed category missing from the stored list is put first, so the picker can
    // show a category typed in this form or stored on an edited item.
    QStringList cats = m_categories;
    const QString own = trimmed(category());
    if (!own.isEmpty() && !cats.contains(own))
        cats.prepend(own);
    return cats;
}

QString TransactionFormModel::category() const {
    return text(kCategory);
}

int TransactionFormModel::categoryIndex() const {
    return static_cast<int>(effectiveCats().indexOf(category()));
}

void TransactionFormModel::chooseCategory(int index) {
    const QStringList cats = effectiveCats();
    // The index just past the list is the picker's add-new entry, which opens the text field
    // instead of setting a category.
    if (index == cats.size()) {
        m_addingCategory = true;
        emit changed();
    } else if (index >= 0 && index < cats.size()) {
        set(kCategory, cats[index]);
    }
}

void TransactionFormModel::setNewCategoryText(const QString& text) {
    // Unchanged text returns without emitting.
    if (text == m_newCategoryText)
        return;
    m_newCategoryText = text;
    emit changed();
}

void TransactionFormModel::confirmNewCat() {
    const QString name = trimmed(m_newCategoryText);
    // A blank name leaves the category unchanged, but the field is still closed.
    if (!name.isEmpty())
        m_form.insert(kCategory, name);
    m_addingCategory = false;
    m_newCategoryText.clear();
    emit changed();
}

void TransactionFormModel::cancelNewCat() {
    m_addingCategory = false;
    m_newCategoryText.clear();
    emit changed();
}

// ---- description and amount

QString TransactionFormModel::description() const {
    return text(kDescription);
}

void TransactionFormModel::setDescription(const QString& text) {
    if (text != description())
        set(kDescription, text);
}

QString TransactionFormModel::amountText() const {
    return text(kAmount);
}

void TransactionFormModel::setAmountText(const QString& text) {
    if (text != amountText())
        set(kAmount, text);
}

QString TransactionFormModel::amountLabel() const {
    return QStringLiteral("Amount (") + currencySymbol() + QStringLiteral(") *");
}

std::optional<double> TransactionFormModel::readAmount(const QString& text) {
    // Any sign is read here; only validate() requires a positive amount.
    return checkAmountInput(text, AmountSign::any).value;
}

QString TransactionFormModel::amountPreview() const {
    const std::optional<double> v = readAmount(amountText());
    // A zero, negative or unreadable amount shows no preview.
    return v && *v > 0 ? formatAmount(*v) : QString();
}

// ---- month

QStringList TransactionFormModel::monthOptions() const {
    QStringList options = kMonths();
    const QString own = text(kMonthYear);
    // An edited item's month that is not in kMonths() is put first, so it stays selectable.
    if (!own.isEmpty() && !options.contains(own))
        options.prepend(own);
    return options;
}

QStringList TransactionFormModel::monthLabels() const {
    QStringList labels;
    for (const QString& key : monthOptions())
        labels.append(monthShortWithYear(key));
    return labels;
}

int TransactionFormModel::monthIndex() const {
    const qsizetype i = monthOptions().indexOf(text(kMonthYear));
    // A month not found among the options reads as index 0.
    return i < 0 ? 0 : static_cast<int>(i);
}

void TransactionFormModel::chooseMonth(int index) {
    const QStringList options = monthOptions();
    if (index >= 0 && index < options.size())
        set(kMonthYear, options[index]);
}

// ---- options

bool TransactionFormModel::optionControlsShown() const {
    // The emergency-fund and goal controls appear only when showOptions() is true and the type is
    // "Asset".
    return showOptions() && type() == QStringLiteral("Asset");
}

bool TransactionFormModel::isEmergencyFund() const {
    return m_form.value(kEf).toBool();
}

void TransactionFormModel::setEmergencyFund(bool on) {
    if (on != isEmergencyFund())
        set(kEf, on);
}

std::optional<QString> TransactionFormModel::goalValue() const {
    const auto it = m_form.constFind(kGoal);
    // A missing or null goal gives no value, and so does one that trims to empty.
    if (it == m_form.cend() || it->isNull())
        return std::nullopt;
    const QString link = trimmed(it->toString());
    if (link.isEmpty())
        return std::nullopt;
    // A link that goalFor matches to a goal reads as that goal's name; otherwise the trimmed link
    // is kept.
    if (const std::optional<Goal> g = goalFor(link, m_goals))
        return g->name;
    return link;
}

std::optional<QString> TransactionFormModel::unmatchedGoal() const {
    const std::optional<QString> value = goalValue();
    // Only a value that no goal matches counts as unmatched, and it gets its own entry at the end
    // of the picker.
    if (value && !goalFor(value, m_goals))
        return value;
    return std::nullopt;
}

QStringList TransactionFormModel::goalLabels() const {
    // "None" sits at 0, the goals at 1 to n, and an unmatched link at n+1. Example: two goals and
    // an unmatched link give four labels.
    QStringList labels{QStringLiteral("None")};
    for (const Goal& g : m_goals)
        labels.append(g.name);
    if (const auto u = unmatchedGoal())
        labels.append(*u + kNotAGoalYet);
    return labels;
}

int TransactionFormModel::goalIndex() const {
    const std::optional<QString> value = goalValue();
    if (!value)
        return 0;
    // The unmatched entry comes after all the goals.
    if (unmatchedGoal())
        return static_cast<int>(m_goals.size()) + 1;
    for (qsizetype i = 0; i < m_goals.size(); ++i) {
        if (m_goals[i].name == *value)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

void TransactionFormModel::chooseGoal(int index) {
    if (index == 0) {
        // Choosing None removes the key rather than storing an empty goal, the same as a newly
        // started form.
        m_form.remove(kGoal);
        emit changed();
    } else if (index >= 1 && index <= m_goals.size()) {
        set(kGoal, m_goals[index - 1].name);
    } else if (index == m_goals.size() + 1) {
        // Choosing the unmatched entry writes the trimmed link back.
        if (const auto u = unmatchedGoal())
            set(kGoal, *u);
    }
}

// ---- checks and save

QString TransactionFormModel::errorFor(const QString& key) const {
    // Every flagged field shows the same required text, except the amount, which carries its own
    // message.
    return m_errors.contains(key) ? kRequired : QString();
}

QString TransactionFormModel::descriptionError() const {
    return errorFor(kDescription);
}

QString TransactionFormModel::amountError() const {
    if (!m_errors.contains(kAmount))
        return {};
    return m_amountError;
}

bool TransactionFormModel::validate() {
    // A new category typed but not confirmed with the tick is taken as if it were; a blank
    // one leaves the field open, with its "Required" under it.
    if (m_addingCategory && !isBlank(m_newCategoryText)) {
        m_form.insert(kCategory, trimmed(m_newCategoryText));
        m_addingCategory = false;
        m_newCategoryText.clear();
    }
    QStringList flagged;
    // The category is checked as stored, while the description is counted as missing when it is
    // blank.
    if (category().isEmpty())
        flagged.append(kCategory);
    if (isBlank(description()))
        flagged.append(kDescription);
    // Here the amount must be positive, unlike the reading used for the preview.
    const AmountCheck amount = checkAmountInput(amountText(), AmountSign::positive);
    if (!amount.ok())
        flagged.append(kAmount);
    if (text(kMonthYear).isEmpty())
        flagged.append(kMonthYear);
    // The whole error list is replaced, so a field that has been fixed loses its message at the
    // next check.
    m_errors = flagged;
    m_amountError = amount.error;
    emit changed();
    return flagged.isEmpty();
}

QVariantMap TransactionFormModel::resultMap() const {
    QVariantMap out = m_form;
    // The amount goes out as a number, and an unreadable one becomes 0; save() runs validate()
    // first, which flags such an amount.
    out.insert(kAmount, readAmount(amountText()).value_or(0));
    const auto id = m_form.constFind(kId);
    // An edited item keeps its id, while a new one takes the current time in milliseconds.
    out.insert(kId, id != m_form.cend() ? id->toLongLong() : Clock::nowMillis());
    return out;
}

bool TransactionFormModel::save() {
    if (!validate())
        return false;
    const QVariantMap result = resultMap();
    // Without a state nothing is stored, but done() is still emitted and true is returned.
    if (AppState* s = state()) {
        if (m_editing)
            updateItemFromMap(*s, m_kind, result);
        else
            addItemFromMap(*s, m_kind, result);
    }
    emit done();
    return true;
}

} // namespace pno
