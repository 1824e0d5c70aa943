/*
 * Shows and moves the state's selected month for the month picker. Index 0 of kMonths() is the
 * newest month and higher indexes are older, so older() adds one and newer() subtracts one. Each
 * watched change only emits changed(), and the bound properties then reread the state.
 */
#include "month_picker_model.h"

#include "app_constants.h"
#include "app_state.h"
#include "formatters.h"

#include <QStringList>

namespace pno {

namespace {

// The year or month (1..12) of a "YYYY-MM" key; 0 when unreadable.
int keyPart(const QString& key, int part) {
    const QStringList parts = key.split(QLatin1Char('-'));
    // Example: "2026-03" with part 1 gives 3. A key that does not split into exactly two parts
    // gives 0, and so does an unreadable number.
    return parts.size() == 2 ? parts.at(part).toInt() : 0;
}

} // namespace

MonthPickerModel::MonthPickerModel(QObject* parent)
    : ViewModel(StatePart::Month | StatePart::Loaded, parent) {}

MonthPickerModel::MonthPickerModel(AppState* state, QObject* parent)
    : ViewModel(state, StatePart::Month | StatePart::Loaded, parent) {}

void MonthPickerModel::refresh(StateParts) {
    emit changed();
}

QString MonthPickerModel::label() const {
    const AppState* s = state();
    return s ? monthLabel(s->curMonth()) : QString();
}

bool MonthPickerModel::canGoOlder() const {
    const AppState* s = state();
    return s && s->monthIdx() < kMonths().size() - 1;
}

bool MonthPickerModel::canGoNewer() const {
    const AppState* s = state();
    return s && s->monthIdx() > 0;
}

int MonthPickerModel::year() const {
    const AppState* s = state();
    // Without a state, the first entry of kMonths() is read.
    return keyPart(s ? s->curMonth() : kMonths().first(), 0);
}

int MonthPickerModel::month() const {
    const AppState* s = state();
    return keyPart(s ? s->curMonth() : kMonths().first(), 1);
}

int MonthPickerModel::minYear() {
    // The list's last entry is the oldest month, so it gives the grid's lower bound; the first
    // entry gives the upper bound.
    return keyPart(kMonths().last(), 0);
}

int MonthPickerModel::minMonth() {
    return keyPart(kMonths().last(), 1);
}

int MonthPickerModel::maxYear() {
    return keyPart(kMonths().first(), 0);
}

int MonthPickerModel::maxMonth() {
    return keyPart(kMonths().first(), 1);
}

void MonthPickerModel::pick(int year, int month) {
    // The month is zero-padded to two digits, so year 2026 and month 3 build "2026-03", the form
    // keyPart reads.
    const QString key = QStringLiteral("%1-%2").arg(year).arg(month, 2, 10, QLatin1Char('0'));
    const qsizetype index = kMonths().indexOf(key);
    if (AppState* s = state(); s && index >= 0)
        s->setMonthIdx(static_cast<int>(index));
}

void MonthPickerModel::older() {
    if (AppState* s = state(); s && canGoOlder())
        s->setMonthIdx(s->monthIdx() + 1);
}

void MonthPickerModel::newer() {
    if (AppState* s = state(); s && canGoNewer())
        s->setMonthIdx(s->monthIdx() - 1);
}

} // namespace pno
