/*
 * Holds the goal editor's fields as text, turns them into a Goal and stores it through AppState.
 * The form starts in add mode with the first palette colour. startEdit copies in a resolved goal
 * and sets m_existing, which switches the titles, keeps the goal's id and makes save() call
 * updateGoal instead of addGoal. Each setter emits formChanged only on a real change. save() fills
 * both error texts and emits errorsChanged before anything is stored. The month picker's opening
 * place is worked out from the deadline on each read.
 */
#include "goal_form_model.h"

#include "amount_input.h"
#include "app_constants.h"
#include "app_state.h"
#include "clock.h"
#include "formatters.h"
#include "goal_figures.h"
#include "goals_model.h"
#include "month_key.h"
#include "text.h"

#include <algorithm>

namespace pno {

namespace {

// Settings is the only part watched, so edits elsewhere in the state never reset the fields being
// typed.
constexpr StateParts kWatched{StatePart::Settings};
const QString kRequired = QStringLiteral("Required");

// The deadline's year and month when it reads as "<year>-<1..12>".
std::optional<std::pair<int, int>> deadlineMonth(const QString& deadline) {
    const auto ym = deadlineYearMonth(deadline);
    if (!ym || ym->second < 1 || ym->second > 12)
        return std::nullopt;
    return ym;
}

// Where the picker opens: the deadline month, or today; clamped into the picker's range.
std::pair<int, int> pickerStart(const QString& deadline, int maxYear) {
    const QDate today = Clock::now().date();
    auto [y, m] = deadlineMonth(deadline).value_or(std::pair{today.year(), today.month()});
    // With maxYear 2076, the deadlines "2090-06" and "2076-06" both open at January 2076, the
    // picker's last month. "1990-05" opens at January 2000.
    if (y < GoalFormModel::minYear())
        return {GoalFormModel::minYear(), 1};
    if (y >= maxYear)
        return {maxYear, 1};
    return {y, m};
}

} // namespace

// m_color starts as palette entry 0, so a new goal begins with swatch 0 selected.
GoalFormModel::GoalFormModel(QObject* parent) : ViewModel(kWatched, parent), m_color(kPalette[0]) {
    refresh(watchedParts());
}

GoalFormModel::GoalFormModel(AppState* state, QObject* parent)
    : ViewModel(state, kWatched, parent), m_color(kPalette[0]) {
    refresh(watchedParts());
}

void GoalFormModel::refresh(StateParts) {
    emit formChanged();
}

bool GoalFormModel::startEdit(const QString& goalKey) {
    const AppState* s = state();
    if (!s)
        return false;
    // Keys are looked up in resolvedGoals, the same list GoalsModel numbers its cards from.
    const QList<Goal> goals = s->resolvedGoals();
    const qsizetype i = goalIndexForKey(goals, goalKey);
    // On an unknown key or a missing state, every field is left as it was.
    if (i < 0)
        return false;
    const Goal& g = goals.at(i);
    m_existing = g;
    m_linkedCount = 0;
    // With duplicate ids, the count of the last matching entry wins. A goal without an entry keeps
    // 0 and is unlinked.
    for (const auto& [id, n] : s->goalNwLinkCounts()) {
        if (id == g.id)
            m_linkedCount = n;
    }
    // A snapshot of the month's resolved amount. currentValue shows it while the goal is linked,
    // since the form has no way to edit the current amount.
    m_autoCurrent = g.current;
    m_name = g.name;
    m_targetText = amountInputText(g.target);
    m_deadline = g.deadline.value_or(QString());
    m_notes = g.description.value_or(QString());
    m_color = g.colorValue;
    // Clears the messages left by an earlier failed save so they do not appear against the goal
    // just loaded.
    m_nameError.clear();
    m_targetError.clear();
    emit formChanged();
    emit errorsChanged();
    return true;
}

// The equality check stops a two-way QML binding from echoing the value back into another
// formChanged.
void GoalFormModel::setField(QString& field, const QString& v) {
    if (field == v)
        return;
    field = v;
    emit formChanged();
}

void GoalFormModel::setName(const QString& v) {
    setField(m_name, v);
}
void GoalFormModel::setTargetText(const QString& v) {
    setField(m_targetText, v);
}
void GoalFormModel::setNotes(const QString& v) {
    setField(m_notes, v);
}
void GoalFormModel::setDeadline(const QString& v) {
    setField(m_deadline, v);
}

// A month outside 1..12 is ignored. The year is passed through unchecked.
void GoalFormModel::pickMonth(int year, int month) {
    if (month < 1 || month > 12)
        return;
    setDeadline(monthKey(year, month));
}

QString GoalFormModel::title() const {
    return editing() ? QStringLiteral("Edit Goal") : QStringLiteral("New Goal");
}

QString GoalFormModel::saveLabel() const {
    return editing() ? QStringLiteral("Save Changes") : QStringLiteral("Add Goal");
}

QString GoalFormModel::deadlineDisplay() const {
    return pno::deadlineDisplay(m_deadline);
}

// Linear search over the kSwatchCount entries, where the first match wins.
int GoalFormModel::swatchIndex() const {
    for (int i = 0; i < kSwatchCount; ++i) {
        if (kPalette[static_cast<size_t>(i)] == m_color)
            return i;
    }
    return -1;
}

// An out-of-range index, or the colour already chosen, changes nothing and emits nothing.
void GoalFormModel::setSwatchIndex(int index) {
    if (index < 0 || index >= kSwatchCount || kPalette[static_cast<size_t>(index)] == m_color)
        return;
    m_color = kPalette[static_cast<size_t>(index)];
    emit formChanged();
}

// Listed in palette order, so a list position is the same number swatchIndex reports.
QVariantList GoalFormModel::swatches() {
    QVariantList list;
    for (int i = 0; i < kSwatchCount; ++i)
        list.append(QColor::fromRgba(kPalette[static_cast<size_t>(i)]));
    return list;
}

QString GoalFormModel::targetPreview() const {
    const auto v = parseAmountInput(m_targetText);
    return v && *v > 0 ? formatAmount(*v) : QString();
}

double GoalFormModel::currentValue() const {
    if (linked())
        return m_autoCurrent;
    // When unlinked, an edited goal keeps its stored current amount and a new goal starts at 0.
    return m_existing ? m_existing->current : 0;
}

QString GoalFormModel::currentText() const {
    return formatAmount(currentValue());
}

QString GoalFormModel::linkedText() const {
    if (m_linkedCount < 1)
        return QStringLiteral("Auto-fills once linked to an asset");
    // Reads "Auto · 1 item linked" or "Auto · 3 items linked".
    return QStringLiteral("Auto \u00b7 %1 %2")
        .arg(m_linkedCount)
        .arg(m_linkedCount == 1 ? QStringLiteral("item linked") : QStringLiteral("items linked"));
}

QString GoalFormModel::targetLabel() const {
    return QStringLiteral("Target Amount (%1) *").arg(currencySymbol());
}

QString GoalFormModel::currentLabel() const {
    return QStringLiteral("Current Amount (%1)").arg(currencySymbol());
}

// Recomputed from the clock on every call. In 2026 it gives 2076.
int GoalFormModel::maxYear() {
    return Clock::now().date().year() + 50;
}

int GoalFormModel::pickerYear() const {
    return pickerStart(m_deadline, maxYear()).first;
}

int GoalFormModel::pickerMonth() const {
    return pickerStart(m_deadline, maxYear()).second;
}

// Called by save() only after validation passes, so the fallback target of 0 is reached only when
// goal() is read directly.
Goal GoalFormModel::goal() const {
    Goal g;
    // A new goal takes the current time in milliseconds as its id, and an edited goal keeps its
    // own.
    g.id = m_existing ? m_existing->id : Clock::nowMillis();
    g.name = trimmed(m_name);
    g.target = parseAmountInput(m_targetText).value_or(0);
    g.current = currentValue();
    // An empty deadline or empty notes are stored as absent, not as empty strings.
    if (!m_deadline.isEmpty())
        g.deadline = m_deadline;
    if (!m_notes.isEmpty())
        g.description = m_notes;
    g.colorValue = m_color;
    return g;
}

bool GoalFormModel::save() {
    AppState* s = state();
    // A blank name sets "Required" and skips the duplicate check.
    m_nameError = isBlank(m_name) ? kRequired : QString();
    // Links go by name, so a second goal of the same name would share the first one's items
    // and take them with it when deleted. A goal keeping its own name (a file may already hold
    // two of one name) is let be.
    if (m_nameError.isEmpty() && s && !(m_existing && goalNameMatches(m_name, m_existing->name))) {
        // Compares against the stored goals, not the month's resolved list.
        for (const Goal& other : s->goals()) {
            if (goalNameMatches(m_name, other.name)) {
                m_nameError =
                    QStringLiteral("A goal named \u201c%1\u201d already exists").arg(other.name);
                break;
            }
        }
    }
    // Both fields are checked before returning, so a form with two problems shows both at once.
    m_targetError = checkAmountInput(m_targetText, AmountSign::positive).error;
    emit errorsChanged();
    if (!m_nameError.isEmpty() || !m_targetError.isEmpty())
        return false;
    // Without a state, validation still runs and shows its messages, but nothing is stored.
    if (!s)
        return false;
    const Goal g = goal();
    if (m_existing)
        s->updateGoal(g);
    else
        s->addGoal(g);
    return true;
}

} // namespace pno
