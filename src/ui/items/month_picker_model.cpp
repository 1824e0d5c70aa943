#include "month_picker_model.h"

#include "app_constants.h"
#include "app_state.h"
#include "formatters.h"

namespace pno {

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

void MonthPickerModel::older() {
    if (AppState* s = state(); s && canGoOlder())
        s->setMonthIdx(s->monthIdx() + 1);
}

void MonthPickerModel::newer() {
    if (AppState* s = state(); s && canGoNewer())
        s->setMonthIdx(s->monthIdx() - 1);
}

} // namespace pno
