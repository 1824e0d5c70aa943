/*
 * Drives an item page: it turns the state's records for the current month into ItemView cards,
 * filters them by type, category, emergency fund and goal, and hands the result to a
 * TransactionListModel along with the shown total. refresh decides from the changed state parts
 * whether to rebuild the month, patch it by splicing in changed records, or only redraw colours
 * and amounts, and a changed month list is filtered again. The page's kind comes from setPageKey
 * or setKind; during QML creation the work waits for componentComplete. Pending filters and card
 * requests are taken only while the page is complete and in view, and again on resumed().
 */
#include "transaction_screen_model.h"

#include "app_constants.h"
#include "app_state.h"
#include "card_request.h"
#include "formatters.h"
#include "item_kinds.h"
#include "pages.h"

#include <QScopedValueRollback>
#include <QSet>

#include <algorithm>
#include <tuple>

namespace pno {

namespace {

// Expense, like any value not listed, falls through to ExpItems.
StatePart itemPart(TransactionType kind) {
    switch (kind) {
    case TransactionType::NetWorth:
        return StatePart::NwItems;
    case TransactionType::Income:
        return StatePart::IncItems;
    case TransactionType::Expense:
        break;
    }
    return StatePart::ExpItems;
}

// The parts whose change reaches refresh; Settings alone takes a short path there.
constexpr StateParts kWatched =
    kItemParts | StatePart::Month | StatePart::Goals | StatePart::Settings | StatePart::Loaded;

// The chips: every category in use, the empty one included when an item has none.
template <typename T> QStringList categoriesOf(const ItemIndex<T>& index) {
    QStringList out = index.categories();
    if (index.hasEmptyCategory())
        out.prepend(QString()); // sorts before any other
    return out;
}

// Room for the items a person adds to the month while the page is open, so an add does not
// move every card to a larger block.
constexpr qsizetype kRoomToGrow = 256;

// positions index into list and are read in order; each record becomes one card.
template <typename T, typename ToView>
QList<ItemView> viewsAt(const QList<T>& list, const QList<quint32>& positions, ToView toV) {
    QList<ItemView> out;
    out.reserve(positions.size() + kRoomToGrow);
    for (quint32 i : positions)
        out.append(toV(list[i]));
    return out;
}

// Where the month's records and the cards made earlier part: rows [first, first + removed)
// of the cards give way to `added`.
struct Splice {
    qsizetype first = 0;
    qsizetype removed = 0;
    QList<ItemView> added;
};

template <typename T, typename ToView>
Splice spliceOf(const QList<ItemView>& cards, const QList<T>& list, const QList<quint32>& positions,
                ToView toV) {
    // The same head and tail match as setItems uses, but comparing cards with records through
    // viewShows, so only the middle records are converted. Example: 10 cards and 11 positions with
    // a new record at position 4 give first 4, removed 0 and one added view.
    const qsizetype oldN = cards.size();
    const qsizetype newN = positions.size();
    qsizetype head = 0;
    while (head < oldN && head < newN && viewShows(cards[head], list[positions[head]]))
        ++head;
    qsizetype tail = 0;
    while (tail < oldN - head && tail < newN - head &&
           viewShows(cards[oldN - 1 - tail], list[positions[newN - 1 - tail]]))
        ++tail;
    Splice out{head, oldN - head - tail, {}};
    out.added.reserve(newN - head - tail);
    for (qsizetype i = head; i < newN - tail; ++i)
        out.added.append(toV(list[positions[i]]));
    return out;
}

QVariantList colorList(const QList<QColor>& colors) {
    QVariantList out;
    out.reserve(colors.size());
    for (const QColor& c : colors)
        out.append(c);
    return out;
}

} // namespace

TransactionScreenModel::TransactionScreenModel(QObject* parent) : ViewModel(kWatched, parent) {
    // Card requests reach every screen model; takeCardRequest decides whether this one acts.
    connect(&CardRequest::instance(), &CardRequest::requested, this,
            &TransactionScreenModel::takeCardRequest);
    refresh(watchedParts());
}

TransactionScreenModel::TransactionScreenModel(AppState* state, const QString& pageKey,
                                               QObject* parent)
    : ViewModel(state, kWatched, parent) {
    connect(&CardRequest::instance(), &CardRequest::requested, this,
            &TransactionScreenModel::takeCardRequest);
    // setPageKey refreshes here only if m_complete is already set.
    setPageKey(pageKey);
}

void TransactionScreenModel::classBegin() {
    // QML is now setting properties, so kind changes made meanwhile should not each rebuild the
    // month.
    m_complete = false;
}

void TransactionScreenModel::componentComplete() {
    m_complete = true;
    // With no kind set nothing is built; a later setPageKey does it.
    if (!m_kind)
        return;
    takePendingFilter();
    refresh(watchedParts());
}

bool TransactionScreenModel::inView() const {
    // In view means not paused, tied to a state, given a kind, and the state's current page is
    // this page.
    return !isPaused() && state() && m_kind && state()->page() == pageKey();
}

void TransactionScreenModel::resumed(StateParts stale) {
    // Everything applied while resuming writes the cards over in place instead of diffing, and
    // m_inPlace is restored on return.
    const QScopedValueRollback inPlace(m_inPlace, true);
    const bool filtered = takePendingFilter();
    // stale holds the parts that changed while paused; none means no refresh.
    if (stale)
        refresh(stale);
    // A refresh that neither rebuilt nor patched does not reapply filters, so a newly taken filter
    // is applied here.
    if (filtered)
        applyFilters();
    takeCardRequest();
}

void TransactionScreenModel::takeCardRequest() {
    // Asked for a page not in view: that page takes it when it is shown.
    if (!inView())
        return;
    const std::optional<qint64> id = CardRequest::instance().take(*m_kind);
    if (!id)
        return;
    if (m_list.rowOf(*id) < 0) { // hidden by a filter: show the whole month
        clearFilters();
        clearTags();
    }
    // Still absent with every filter cleared: the item is not in this month, so nothing opens.
    if (m_list.rowOf(*id) < 0)
        return;
    // An open card is left open rather than toggled shut.
    if (!m_list.isExpanded(*id))
        m_list.toggleCard(*id);
    emit cardOpened(*id);
}

QString TransactionScreenModel::pageKey() const {
    return m_kind ? pno::pageKey(itemPage(*m_kind)) : QString();
}

void TransactionScreenModel::setKind(int kind) {
    // Ints that name no kind are ignored.
    if (const std::optional<TransactionType> k = kindFromInt(kind))
        setPageKey(pno::pageKey(itemPage(*k)));
}

void TransactionScreenModel::setPageKey(const QString& key) {
    const std::optional<TransactionType> kind = kindForPage(key);
    // The same kind keeps its filters and cards.
    if (kind == m_kind)
        return;
    m_kind = kind;
    // A new kind starts unfiltered.
    m_selectedTypes.clear();
    m_selectedCategories.clear();
    m_selectedGoalIds.clear();
    m_efOnly = false;
    emit pageKeyChanged();
    // During QML creation the refresh waits for componentComplete.
    if (!m_complete)
        return;
    takePendingFilter();
    refresh(watchedParts());
}

bool TransactionScreenModel::takePendingFilter() {
    // Pending filters stay in the state until this page is complete and shown.
    if (!m_complete || !inView())
        return false;
    AppState* s = state();
    std::optional<QString> type;
    std::optional<QString> category;
    switch (*m_kind) {
    case TransactionType::Expense:
        category = s->consumePendingExpFilter();
        break;
    case TransactionType::Income:
        category = s->consumePendingIncFilter();
        break;
    case TransactionType::NetWorth:
        // Net worth hands over a category and a type together; the other kinds only a category.
        std::tie(category, type) = s->consumePendingNwFilter();
        break;
    }
    // With nothing pending the current filters stay, and false tells resumed there is nothing new
    // to apply.
    if (!type && !category)
        return false;
    // The page opens on the handed-over filter alone.
    m_selectedTypes.clear();
    m_selectedCategories.clear();
    m_selectedGoalIds.clear();
    m_efOnly = false;
    if (type)
        m_selectedTypes.append(*type);
    if (category)
        m_selectedCategories.append(*category);
    return true;
}

void TransactionScreenModel::refresh(StateParts parts) {
    AppState* s = state();
    // Without a state or kind the page is emptied, and applyFilters hands the list model an empty
    // list.
    if (!s || !m_kind) {
        m_categories.clear();
        m_builtMonth.reset();
        m_month.clear();
        m_tagGoals.clear();
        applyFilters();
        return;
    }
    // Only this kind's items or a full load count as a data change; other kinds' items do not.
    const bool dataChanged = parts.testAnyFlags(StateParts(itemPart(*m_kind)) | StatePart::Loaded);
    // Settings alone can change only the accent and the amount texts, so the cards are kept.
    if (!dataChanged && parts == StateParts(StatePart::Settings)) {
        m_list.setAccent(s->tweaks().accentColor);
        m_list.amountsChanged();
        emit changed();
        return;
    }
    if (dataChanged)
        m_categories = categoryNames();
    // A change elsewhere in the list leaves the month's cards as they are.
    const bool goalsMatter = *m_kind == TransactionType::NetWorth;
    // Rebuild on a month switch or load, on goal changes for net worth since its cards are built
    // with the goals, when nothing is built yet, or when the state shows another month. Otherwise
    // a new version of the same month means a patch: an expense added to the shown month bumps its
    // version, so only the splice is applied.
    const bool rebuild = parts.testAnyFlags(StateParts(StatePart::Month) | StatePart::Loaded) ||
                         (goalsMatter && parts.testFlag(StatePart::Goals)) || !m_builtMonth ||
                         m_builtMonth->first != s->curMonth();
    const bool patch = !rebuild && m_builtMonth->second != monthVersion();
    if (rebuild)
        rebuildMonth();
    else if (patch)
        patchMonth();
    // The accent is reapplied on each full refresh; setAccent ignores an unchanged value.
    m_list.setAccent(s->tweaks().accentColor);
    // Only a changed month list is filtered again; otherwise bound texts are just told to update.
    if (rebuild || patch)
        applyFilters();
    else
        emit changed();
    if (parts.testFlag(StatePart::Settings))
        m_list.amountsChanged();
    // A request that came before the month was built is taken now.
    takeCardRequest();
}

QStringList TransactionScreenModel::categoryNames() const {
    const AppState* s = state();
    switch (*m_kind) {
    case TransactionType::NetWorth:
        return categoriesOf(s->nwIndex());
    case TransactionType::Income:
        return categoriesOf(s->incIndex());
    case TransactionType::Expense:
        break;
    }
    return categoriesOf(s->expIndex());
}

quint64 TransactionScreenModel::monthVersion() const {
    // The version of this kind's records in the current month, compared with the one stored when
    // the cards were built.
    const AppState* s = state();
    switch (*m_kind) {
    case TransactionType::NetWorth:
        return s->nwIndex().monthVersion(s->curMonth());
    case TransactionType::Income:
        return s->incIndex().monthVersion(s->curMonth());
    case TransactionType::Expense:
        break;
    }
    return s->expIndex().monthVersion(s->curMonth());
}

template <typename F>
auto TransactionScreenModel::withMonthRecords(const QString& month, F f) const {
    // Hands f the kind's record list, the positions of the month's records in it and a converter
    // to ItemView; the net worth converter refers to a local GoalResolver, so it is valid only
    // during the call.
    const AppState* s = state();
    switch (*m_kind) {
    case TransactionType::NetWorth: {
        const GoalResolver goals(s->goals());
        return f(s->nwItems(), s->nwIndex().positionsIn(month),
                 [&goals](const NetWorthItem& r) { return toView(r, goals); });
    }
    case TransactionType::Income:
        return f(s->incItems(), s->incIndex().positionsIn(month),
                 [](const IncomeItem& r) { return toView(r); });
    case TransactionType::Expense:
        break;
    }
    return f(s->expItems(), s->expIndex().positionsIn(month),
             [](const ExpenseItem& r) { return toView(r); });
}

void TransactionScreenModel::rebuildMonth() {
    const QString month = state()->curMonth();
    // Month and version are stored first so a later refresh can tell whether to patch.
    m_builtMonth = std::make_pair(month, monthVersion());
    m_month = withMonthRecords(month, [](const auto& list, const auto& positions, auto toV) {
        return viewsAt(list, positions, toV);
    });
    collectTagGoals();
}

void TransactionScreenModel::patchMonth() {
    // The new version is stored first; the splice compares the old cards with the current records.
    m_builtMonth->second = monthVersion();
    const Splice splice = withMonthRecords(
        m_builtMonth->first, [this](const auto& list, const auto& positions, auto toV) {
            return spliceOf(m_month, list, positions, toV);
        });
    if (unfiltered() && m_list.items().size() == m_month.size()) {
        // The cards hold the month's own list: letting go of it here leaves the cards its
        // only holder, so they take the change in place and the month shares them again.
        m_month = {};
        m_list.replaceRows(splice.first, splice.removed, splice.added);
        // Sharing again makes the following applyFilters hand the list model the same data, which
        // setItems then skips.
        m_month = m_list.items();
    } else {
        // Filtered, the month list is edited on its own; the following applyFilters works out what
        // the cards show.
        m_month.remove(splice.first, splice.removed);
        m_month.insert(splice.first, splice.added.size(), ItemView{});
        std::copy(splice.added.cbegin(), splice.added.cend(), m_month.begin() + splice.first);
    }
    collectTagGoals();
}

void TransactionScreenModel::collectTagGoals() {
    m_tagGoals.clear();
    // Only net worth items link to goals; other kinds show no goal chips.
    if (*m_kind != TransactionType::NetWorth)
        return;
    // Goals named by an item of the month, in the goals' order.
    QSet<qint64> linked;
    for (const ItemView& v : std::as_const(m_month)) {
        if (v.goalId)
            linked.insert(*v.goalId);
    }
    // Linked ids with no goal in the state get no chip.
    for (const Goal& g : state()->goals()) {
        if (linked.contains(g.id)) {
            m_tagGoals.append(g);
            linked.remove(g.id); // a duplicate id shows one chip
        }
    }
}

bool TransactionScreenModel::unfiltered() const {
    return m_selectedTypes.isEmpty() && m_selectedCategories.isEmpty() && !m_efOnly &&
           m_selectedGoalIds.isEmpty();
}

void TransactionScreenModel::applyFilters() {
    // A card must match one selected type, one selected category, be an emergency fund item when
    // that filter is on, and link one selected goal; an empty group lets every card through.
    const QSet<QString> types(m_selectedTypes.cbegin(), m_selectedTypes.cend());
    const QSet<QString> cats(m_selectedCategories.cbegin(), m_selectedCategories.cend());
    const QSet<qint64> goals(m_selectedGoalIds.cbegin(), m_selectedGoalIds.cend());
    const bool unfiltered = this->unfiltered();
    // Unfiltered, the page shows the month's list itself rather than a copy of every card.
    QList<ItemView> shown;
    if (unfiltered)
        shown = m_month;
    else
        shown.reserve(m_month.size());
    // Filtered-out cards skip the sum, so the total covers only the cards shown.
    double total = 0;
    for (const ItemView& v : std::as_const(m_month)) {
        if (!unfiltered) {
            if (!types.isEmpty() && !types.contains(v.type))
                continue;
            if (!cats.isEmpty() && !cats.contains(v.category))
                continue;
            if (m_efOnly && !v.isEmergencyFund)
                continue;
            if (!goals.isEmpty() && !(v.goalId && goals.contains(*v.goalId)))
                continue;
            shown.append(v);
        }
        total += v.amount;
    }
    m_total = total;
    // m_inPlace is set only while resuming, making the list write over rather than diff.
    m_list.setItems(shown, m_inPlace);
    emit changed();
}

// ---- filters

namespace {

// Removes the first equal entry, or appends the value when there is none.
template <typename T> void toggleIn(QList<T>& list, const T& value) {
    if (!list.removeOne(value))
        list.append(value);
}

} // namespace

void TransactionScreenModel::toggleType(const QString& type) {
    toggleIn(m_selectedTypes, type);
    applyFilters();
}

void TransactionScreenModel::toggleCategory(const QString& category) {
    toggleIn(m_selectedCategories, category);
    applyFilters();
}

void TransactionScreenModel::clearFilters() {
    // Types and categories only; clearTags clears the emergency fund and goal filters.
    m_selectedTypes.clear();
    m_selectedCategories.clear();
    applyFilters();
}

void TransactionScreenModel::toggleGoal(const QString& goalId) {
    bool ok = false;
    // A goal id that does not read as a whole number is ignored.
    const qint64 id = goalId.toLongLong(&ok);
    if (!ok)
        return;
    toggleIn(m_selectedGoalIds, id);
    applyFilters();
}

void TransactionScreenModel::toggleEf() {
    m_efOnly = !m_efOnly;
    applyFilters();
}

void TransactionScreenModel::clearTags() {
    m_efOnly = false;
    m_selectedGoalIds.clear();
    applyFilters();
}

// ---- items

void TransactionScreenModel::deleteItem(qint64 id) {
    AppState* s = state();
    // Without a state or kind nothing is deleted.
    if (!s || !m_kind)
        return;
    switch (*m_kind) {
    case TransactionType::NetWorth:
        s->deleteNwItem(id);
        break;
    case TransactionType::Income:
        s->deleteIncItem(id);
        break;
    case TransactionType::Expense:
        s->deleteExpItem(id);
        break;
    }
}

QVariantMap TransactionScreenModel::itemMap(qint64 id) const {
    // Searches the shown cards, so an item hidden by a filter yields an empty map.
    for (const ItemView& v : m_list.items()) {
        if (v.id == id)
            return toItemMap(v);
    }
    return {};
}

// ---- shown texts

QStringList TransactionScreenModel::typeOptions() const {
    return m_kind ? kindInfo(*m_kind).typeOptions : QStringList();
}

QColor TransactionScreenModel::accentColor() const {
    const AppState* s = state();
    // Without a state the default accent is used.
    return QColor::fromRgba(s ? s->tweaks().accentColor : kDefaultAccentColor);
}

QVariantList TransactionScreenModel::typeOptionColors() const {
    // One colour per type option, in the same order.
    const quint32 accent = accentColor().rgba();
    QList<QColor> colors;
    for (const QString& t : typeOptions())
        colors.append(typeColor(t, accent));
    return colorList(colors);
}

QStringList TransactionScreenModel::tagGoalIds() const {
    // Ids, names and colours of the tag goals are parallel lists in m_tagGoals' order.
    QStringList out;
    for (const Goal& g : m_tagGoals)
        out.append(QString::number(g.id));
    return out;
}

QStringList TransactionScreenModel::tagGoalNames() const {
    QStringList out;
    for (const Goal& g : m_tagGoals)
        out.append(g.name);
    return out;
}

QVariantList TransactionScreenModel::tagGoalColors() const {
    QList<QColor> colors;
    for (const Goal& g : m_tagGoals)
        colors.append(QColor::fromRgba(g.colorValue));
    return colorList(colors);
}

QStringList TransactionScreenModel::selectedGoalIds() const {
    QStringList out;
    for (qint64 id : m_selectedGoalIds)
        out.append(QString::number(id));
    return out;
}

QVariantList TransactionScreenModel::typeTiles() const {
    // Sums every card of the month, filtered or not, per type in the order types first appear; the
    // linear lookup keeps that order.
    QList<std::pair<QString, double>> sums;
    for (const ItemView& v : m_month) {
        auto it = std::find_if(sums.begin(), sums.end(),
                               [&v](const auto& e) { return e.first == v.type; });
        if (it == sums.end())
            sums.append({v.type, v.amount});
        else
            it->second += v.amount;
    }
    const quint32 accent = accentColor().rgba();
    QVariantList out;
    for (const auto& [type, sum] : sums) {
        out.append(QVariantMap{{QStringLiteral("type"), type},
                               {QStringLiteral("color"), typeColor(type, accent)},
                               {QStringLiteral("total"), formatAmount(sum)},
                               {QStringLiteral("totalExact"), formatAmountExact(sum)}});
    }
    return out;
}

QString TransactionScreenModel::countText() const {
    return entriesText(count());
}

QString TransactionScreenModel::totalText() const {
    return QStringLiteral("Total: ") + formatAmount(m_total);
}

QString TransactionScreenModel::totalExact() const {
    return formatAmountExact(m_total);
}

QString TransactionScreenModel::emptyText() const {
    // The page key names the kind in the text.
    return QStringLiteral("No %1 entries found").arg(pageKey());
}

} // namespace pno
