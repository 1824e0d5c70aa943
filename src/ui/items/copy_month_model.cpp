/*
 * Backs the copy-month dialog of an item page. The page key picks the item kind, and the from and
 * to indexes pick two entries of kMonths(). Every change to either index, to the page key or to a
 * watched state part goes through recount(), which reads both months' counts from the state's
 * per-kind index and emits changed(). The notice text, icon and colour all come from info(), which
 * checks its four cases in a fixed order. copy() rebuilds the From month's records from the full
 * item list with new ids and a new month, then hands them to the state in one add call with a
 * change text.
 */
#include "copy_month_model.h"

#include "app_constants.h"
#include "app_state.h"
#include "clock.h"
#include "formatters.h"
#include "item_kinds.h"
#include "pages.h"

namespace pno {

namespace {

// Read off the state's index: counting the list would walk every item on every change.
template <typename T> int countIn(const ItemIndex<T>& index, const QString& key) {
    return static_cast<int>(index.positionsIn(key).size());
}

// Copies every record whose month is the from key, in list order, setting each copy's month to the
// to key; records of other months are skipped and take no id.
template <typename T>
QList<T> copiesOf(const QList<T>& list, const QString& from, const QString& to, qint64 base) {
    QList<T> out;
    const SharedText month(to); // one text for every copy
    for (const T& r : list) {
        if (r.monthYear != from)
            continue;
        T c = r;
        // The size of out before the append is the copy's position among the copies, so ids run
        // consecutively. Example: base 1000 and three matching records give ids 1000, 1001 and
        // 1002.
        c.id = base + out.size();
        c.monthYear = month;
        out.append(c);
    }
    return out;
}

} // namespace

// With no state given there is no kind until setPageKey is called, so both counts stay zero.
CopyMonthModel::CopyMonthModel(QObject* parent)
    : ViewModel(kItemParts | StatePart::Loaded | StatePart::Settings, parent) {}

CopyMonthModel::CopyMonthModel(AppState* state, const QString& pageKey, QObject* parent)
    : ViewModel(state, kItemParts | StatePart::Loaded | StatePart::Settings, parent) {
    // setPageKey runs after the base is built with the state, so the first counts are read from
    // that state.
    setPageKey(pageKey);
}

// Any watched part change recounts both months; which parts changed is not looked at.
void CopyMonthModel::refresh(StateParts) {
    recount();
}

QString CopyMonthModel::pageKey() const {
    // With no kind, as after a key that is not an item page, this reads back as an empty key
    // rather than the key that was set.
    return m_kind ? pno::pageKey(itemPage(*m_kind)) : QString();
}

void CopyMonthModel::setPageKey(const QString& key) {
    // An unknown key clears the kind, which makes both counts zero and makes copy() refuse.
    m_kind = kindForPage(key);
    recount();
}

QStringList CopyMonthModel::monthLabels() {
    QStringList labels;
    for (const QString& key : kMonths())
        labels.append(monthLabel(key));
    return labels;
}

void CopyMonthModel::setFromIndex(int index) {
    // An out-of-range index is ignored and emits nothing, so the selection always stays inside
    // kMonths().
    if (index < 0 || index >= kMonths().size())
        return;
    m_from = index;
    recount();
}

void CopyMonthModel::setToIndex(int index) {
    if (index < 0 || index >= kMonths().size())
        return;
    m_to = index;
    recount();
}

void CopyMonthModel::open() {
    const AppState* s = state();
    // Without a state the dialog opens on index 0.
    const int idx = s ? s->monthIdx() : 0;
    m_from = idx;
    // Index 0 is the newest month and has no newer one. Example: a selected index of 5 gives To 4,
    // the next newer month, while index 0 gives To 1.
    m_to = idx == 0 ? 1 : idx - 1;
    recount();
}

int CopyMonthModel::countForMonth(const QString& key) const {
    const AppState* s = state();
    if (!s || !m_kind)
        return 0;
    // Expense leaves the switch and uses the return below it, so every enum value returns a count.
    switch (*m_kind) {
    case TransactionType::NetWorth:
        return countIn(s->nwIndex(), key);
    case TransactionType::Income:
        return countIn(s->incIndex(), key);
    case TransactionType::Expense:
        break;
    }
    return countIn(s->expIndex(), key);
}

void CopyMonthModel::recount() {
    // QList::value gives an empty key for an index outside the list, and that key is counted like
    // any other.
    m_fromCount = countForMonth(kMonths().value(m_from));
    m_toCount = countForMonth(kMonths().value(m_to));
    // Emitted even when the counts stay the same, since every property of the dialog is notified
    // by this one signal.
    emit changed();
}

CopyMonthModel::Info CopyMonthModel::info() const {
    // The order of the checks decides the case. Equal months win over the counts, so from 3 and to
    // 3 with an empty From still read as same. From 3 and to 4 with counts 2 and 5 read as
    // warning.
    if (m_from == m_to)
        return Info::same;
    if (m_fromCount == 0)
        return Info::empty;
    if (m_toCount == 0)
        return Info::copy;
    return Info::warning;
}

QString CopyMonthModel::infoText() const {
    switch (info()) {
    case Info::same:
        return QStringLiteral("From and To must be different months.");
    case Info::empty:
        return QStringLiteral("No entries in the selected From month.");
    case Info::copy:
        return entriesText(m_fromCount) + QStringLiteral(" will be copied.");
    case Info::warning:
        break;
    }
    // In the warning case the copies are added to the To month, and its existing entries are kept.
    return QStringLiteral("To month already has ") + entriesText(m_toCount) +
           QStringLiteral(". New entries will be added alongside them.");
}

QString CopyMonthModel::infoIcon() const {
    switch (info()) {
    case Info::same:
    case Info::empty:
        return QStringLiteral("info_outline");
    case Info::copy:
        return QStringLiteral("content_copy");
    case Info::warning:
        break;
    }
    return QStringLiteral("warning_amber");
}

QColor CopyMonthModel::infoColor() const {
    switch (info()) {
    case Info::same:
    case Info::empty:
        return QColor::fromRgba(0xFF90A4AE);
    case Info::copy: {
        const AppState* s = state();
        // The copy case uses the accent from the state's tweaks, or the default accent when there
        // is no state.
        return QColor::fromRgba(s ? s->tweaks().accentColor : kDefaultAccentColor);
    }
    case Info::warning:
        break;
    }
    return QColor::fromRgba(kColorWarning);
}

bool CopyMonthModel::canCopy() const {
    // These are the same conditions under which info() reports copy or warning.
    return m_fromCount >= 1 && m_from != m_to;
}

QString CopyMonthModel::copyText() const {
    // Example: a From count of 3 gives "Copy 3 entries"; when copying is not allowed the button
    // reads just "Copy".
    return canCopy() ? QStringLiteral("Copy ") + entriesText(m_fromCount) : QStringLiteral("Copy");
}

QString CopyMonthModel::copy() {
    AppState* s = state();
    // The empty string returned here is the sign, per the header, that nothing was copied.
    if (!s || !m_kind || !canCopy())
        return {};
    // The notice uses the count the dialog showed, captured before the state is changed.
    const int copied = m_fromCount;
    const QString from = kMonths().value(m_from);
    const QString to = kMonths().value(m_to);
    // The current time in milliseconds is the first new id; copiesOf counts up from it.
    const qint64 base = Clock::nowMillis();
    const QString message =
        QStringLiteral("Copied ") + entriesText(copied) + QStringLiteral(" to ") + monthLabel(to);
    // The step's notice is the message; the history shows it with Undo.
    const ChangeText text{QStringLiteral("copy ") + monthLabel(from) + QStringLiteral(" to ") +
                              monthLabel(to),
                          message};
    // Each kind copies from its own full list and adds through its own call, so the whole copy is
    // one step carrying the given change text.
    switch (*m_kind) {
    case TransactionType::NetWorth:
        s->addNwItems(copiesOf(s->nwItems(), from, to, base), text);
        break;
    case TransactionType::Income:
        s->addIncItems(copiesOf(s->incItems(), from, to, base), text);
        break;
    case TransactionType::Expense:
        s->addExpItems(copiesOf(s->expItems(), from, to, base), text);
        break;
    }
    return message;
}

} // namespace pno
