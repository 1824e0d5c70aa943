/*
 * Serves a page's item cards to QML as a flat list model and turns each new list of items into the
 * fewest row signals it can find. setItems takes one of three paths: writeOver for updates in
 * place, a shared head and tail matched by id when only one block went or came, and applyByKeys
 * for anything else, which falls back to a reset when rows moved or the change is scattered.
 * takeRows is where the model adopts the caller's list, and each path drops the open and confirm
 * flags of ids it no longer shows. Card flags live in two id sets that data() reads and only
 * toggleCard, askDelete, cancelDelete and the pruning change.
 */
#include "transaction_list_model.h"

#include "formatters.h"
#include "item_kinds.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace pno {

namespace {

// Ids are not guaranteed unique: the n-th item with an id is told from the others by n.
using RowKey = std::pair<qint64, int>;

// Pairs each id with how many times it has already appeared, so ids [5, 7, 5] give (5,0), (7,0),
// (5,1), letting applyByKeys tell duplicates apart by their order.
QList<RowKey> keysOf(const QList<ItemView>& items) {
    QList<RowKey> keys;
    keys.reserve(items.size());
    QHash<qint64, int> seen;
    seen.reserve(items.size());
    for (const ItemView& item : items)
        keys.append({item.id, seen[item.id]++});
    return keys;
}

} // namespace

TransactionListModel::TransactionListModel(QObject* parent) : QAbstractListModel(parent) {}

// A flat list: only the invisible root has children.
int TransactionListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant TransactionListModel::data(const QModelIndex& index, int role) const {
    // Out-of-range or child indexes give an empty variant rather than reading past m_rows.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ItemView& item = m_rows[index.row()];
    switch (role) {
    case ItemIdRole:
        return item.id;
    case TypeRole:
        return item.type.text();
    case CategoryRole:
        return item.category.text();
    case DescriptionRole:
        return item.description.text();
    case AmountTextRole:
        return formatAmount(item.amount);
    case AmountExactRole:
        return formatAmountExact(item.amount);
    case ColorRole:
        // The colour depends on both the item's type and the current accent, which is why
        // setAccent refreshes this role on every row.
        return typeColor(item.type, m_accent);
    case EmergencyFundRole:
        return item.isEmergencyFund;
    case GoalNameRole:
        return item.goalName.value_or(QString());
    // Open and confirm flags are looked up by id, so every row sharing an id shows the same state.
    case ExpandedRole:
        return m_expanded.contains(item.id);
    case ConfirmDeleteRole:
        return m_confirming.contains(item.id);
    default:
        return {};
    }
}

QHash<int, QByteArray> TransactionListModel::roleNames() const {
    // QML sees ColorRole as typeColor; the other names follow their roles.
    return {{ItemIdRole, "itemId"},
            {TypeRole, "type"},
            {CategoryRole, "category"},
            {DescriptionRole, "description"},
            {AmountTextRole, "amountText"},
            {ColorRole, "typeColor"},
            {EmergencyFundRole, "isEmergencyFund"},
            {GoalNameRole, "goalName"},
            {ExpandedRole, "expanded"},
            {ConfirmDeleteRole, "confirmDelete"},
            {AmountExactRole, "amountExact"}};
}

void TransactionListModel::setItems(const QList<ItemView>& next, bool inPlace) {
    // The same shared data as the rows already held cannot differ, so no signal is sent.
    if (next.isSharedWith(m_rows))
        return;
    if (inPlace) {
        writeOver(next);
        forgetCardsOfGoneItems();
        return;
    }
    // A change to one item leaves the rows before and after it alone; at tens of thousands
    // of rows a month, matching those by id alone is what keeps an add within a frame.
    const qsizetype oldN = m_rows.size();
    const qsizetype newN = next.size();
    qsizetype head = 0;
    // Count the rows whose ids agree at the start, then at the end without overlapping the start.
    // Example: old ids [1,2,3,4] and new [1,2,9,3,4] give head 2, tail 2, removed 0, added 1.
    while (head < oldN && head < newN && m_rows[head].id == next[head].id)
        ++head;
    qsizetype tail = 0;
    while (tail < oldN - head && tail < newN - head &&
           m_rows[oldN - 1 - tail].id == next[newN - 1 - tail].id)
        ++tail;
    const qsizetype removed = oldN - head - tail;
    const qsizetype added = newN - head - tail;
    // Only a pure insert or pure removal of one block takes this path; a block both removed and
    // added, or lists with no matching edge, go to applyByKeys.
    if (head + tail > 0 && (removed == 0 || added == 0)) {
        // The new list is taken whole rather than copied row by row into the old one.
        const QList<ItemView> old = takeRows(next, head, removed, added);
        // Walk the new rows, skipping the inserted block, and map each to its old row: before the
        // block the index is the same, after it the index shifts by removed minus added. In the
        // example new row 3 maps to old row 2. Rows whose id matched but whose content differs get
        // a dataChanged.
        for (qsizetype r = 0; r < newN; ++r) {
            if (r == head)
                r += added;
            if (r >= newN)
                break;
            const qsizetype was = r < head ? r : r - added + removed;
            if (!(old[was] == m_rows[r]))
                emit dataChanged(index(static_cast<int>(r)), index(static_cast<int>(r)));
        }
        // A pure insert keeps every old id, so card flags need pruning only after a removal.
        if (removed > 0)
            forgetCardsOfGoneItems();
        return;
    }
    applyByKeys(next);
    forgetCardsOfGoneItems();
}

QList<ItemView> TransactionListModel::takeRows(const QList<ItemView>& next, qsizetype at,
                                               qsizetype removed, qsizetype added) {
    // A removal and an insert cannot be announced in one bracket, so callers split any other
    // change before calling.
    Q_ASSERT(removed == 0 || added == 0);
    const int first = static_cast<int>(at);
    if (removed > 0)
        beginRemoveRows({}, first, static_cast<int>(at + removed - 1));
    else if (added > 0)
        beginInsertRows({}, first, static_cast<int>(at + added - 1));
    // The swap happens between begin and end so views see the count change inside the announced
    // bracket; with both counts zero the rows are swapped with no signal.
    QList<ItemView> old = std::exchange(m_rows, next);
    if (removed > 0)
        endRemoveRows();
    else if (added > 0)
        endInsertRows();
    return old;
}

void TransactionListModel::writeOver(const QList<ItemView>& next) {
    const qsizetype oldN = m_rows.size();
    const qsizetype newN = next.size();
    const qsizetype shared = std::min(oldN, newN);
    // Since shared is the smaller size, at most one of the two counts is nonzero, as takeRows
    // requires.
    const QList<ItemView> old = takeRows(next, shared, oldN - shared, newN - shared);
    // One signal for each run of changed rows.
    for (qsizetype r = 0; r < shared;) {
        // Differences at rows 1, 2 and 4 give two signals: rows 1 to 2, then row 4.
        if (old[r] == m_rows[r]) {
            ++r;
            continue;
        }
        const qsizetype first = r;
        while (r < shared && !(old[r] == m_rows[r]))
            ++r;
        emit dataChanged(index(static_cast<int>(first)), index(static_cast<int>(r - 1)));
    }
}

void TransactionListModel::replaceRows(qsizetype first, qsizetype count,
                                       const QList<ItemView>& with) {
    // first + count must stay within the current rows.
    Q_ASSERT(first >= 0 && count >= 0 && first + count <= m_rows.size());
    const qsizetype kept = std::min(count, with.size());
    // Overlapping rows are assigned one by one, so only rows whose content differs are signalled
    // and the rest of the list is left where it lies.
    for (qsizetype i = 0; i < kept; ++i) {
        if (!(m_rows[first + i] == with[i])) {
            m_rows[first + i] = with[i];
            emit dataChanged(index(static_cast<int>(first + i)),
                             index(static_cast<int>(first + i)));
        }
    }
    // Example: count 3 with one replacement removes rows first+1 and first+2; count 0 with two
    // replacements inserts two rows at first.
    if (count > kept) {
        const int from = static_cast<int>(first + kept);
        beginRemoveRows({}, from, static_cast<int>(first + count - 1));
        m_rows.remove(first + kept, count - kept);
        endRemoveRows();
    } else if (with.size() > kept) {
        const int from = static_cast<int>(first + kept);
        beginInsertRows({}, from, static_cast<int>(first + with.size() - 1));
        // Default rows are inserted, then overwritten from with, since insert fills from a single
        // value.
        m_rows.insert(first + kept, with.size() - kept, ItemView{});
        std::copy(with.cbegin() + kept, with.cend(), m_rows.begin() + first + kept);
        endInsertRows();
    }
    // Removed or overwritten rows may have carried ids that are now gone.
    if (count > 0)
        forgetCardsOfGoneItems();
}

void TransactionListModel::applyByKeys(const QList<ItemView>& next) {
    const QList<RowKey> oldKeys = keysOf(m_rows);
    const QList<RowKey> newKeys = keysOf(next);
    const QSet<RowKey> inOld(oldKeys.cbegin(), oldKeys.cend());
    const QSet<RowKey> inNew(newKeys.cbegin(), newKeys.cend());

    // The items both lists hold, in each list's order.
    QList<RowKey> sharedOld;
    QList<RowKey> sharedNew;
    // If the shared keys come in a different order in the two lists, some row moved.
    for (const RowKey& k : oldKeys) {
        if (inNew.contains(k))
            sharedOld.append(k);
    }
    for (const RowKey& k : newKeys) {
        if (inOld.contains(k))
            sharedNew.append(k);
    }
    // Walks both lists; with apply false it only counts the runs of inserted and removed rows.
    const qsizetype oldN = oldKeys.size();
    const qsizetype newN = newKeys.size();
    // i walks the old keys, j the new keys and r the current row of m_rows as it is edited. A run
    // of old-only keys is removed at r without advancing it; a run of new-only keys is inserted at
    // r and stepped over; otherwise i and j stand on the same shared key, which the equal shared
    // orders guarantee, and that row is updated if it differs. Example: old [1,2,3] and new
    // [1,4,3] make two runs, removing 2 at row 1 and inserting 4 at row 1.
    auto walk = [&](bool apply) {
        int runs = 0;
        qsizetype i = 0;
        qsizetype j = 0;
        int r = 0;
        while (i < oldN || j < newN) {
            if (i < oldN && !inNew.contains(oldKeys[i])) {
                qsizetype k = i;
                while (k < oldN && !inNew.contains(oldKeys[k]))
                    ++k;
                const int n = static_cast<int>(k - i);
                if (apply) {
                    beginRemoveRows({}, r, r + n - 1);
                    m_rows.remove(r, n);
                    endRemoveRows();
                }
                ++runs;
                i = k;
                continue;
            }
            if (j < newN && !inOld.contains(newKeys[j])) {
                qsizetype k = j;
                while (k < newN && !inOld.contains(newKeys[k]))
                    ++k;
                const int n = static_cast<int>(k - j);
                if (apply) {
                    beginInsertRows({}, r, r + n - 1);
                    m_rows.insert(r, n, ItemView{});
                    std::copy(next.cbegin() + j, next.cbegin() + k, m_rows.begin() + r);
                    endInsertRows();
                }
                ++runs;
                r += n;
                j = k;
                continue;
            }
            // With apply false this test stops before reading m_rows, so the counting pass leaves
            // the rows untouched.
            if (apply && !(m_rows[r] == next[j])) {
                m_rows[r] = next[j];
                emit dataChanged(index(r), index(r));
            }
            ++r;
            ++i;
            ++j;
        }
        return runs;
    };
    // Rows move only by a reset; and a filter that thins a long list into many pieces is
    // cheaper to show afresh than piece by piece.
    constexpr int kMaxRuns = 16;
    // An empty shared set means the lists have nothing in common. The counting pass runs before
    // any change, so a change with too many pieces is never half applied.
    if (sharedOld.isEmpty() || sharedOld != sharedNew || walk(false) > kMaxRuns) {
        beginResetModel();
        m_rows = next;
        endResetModel();
    } else {
        walk(true);
    }
}

void TransactionListModel::forgetCardsOfGoneItems() {
    // A deleted item takes its card state with it; a later item never inherits it.
    if (m_expanded.isEmpty() && m_confirming.isEmpty())
        return;
    // Collect the ids still shown, then drop any open or confirm flag whose id is gone; with no
    // flags set the scan is skipped.
    QSet<qint64> ids;
    ids.reserve(m_rows.size());
    for (const ItemView& item : std::as_const(m_rows))
        ids.insert(item.id);
    for (auto it = m_expanded.begin(); it != m_expanded.end();)
        it = ids.contains(*it) ? std::next(it) : m_expanded.erase(it);
    for (auto it = m_confirming.begin(); it != m_confirming.end();)
        it = ids.contains(*it) ? std::next(it) : m_confirming.erase(it);
}

void TransactionListModel::setAccent(quint32 argb) {
    // An unchanged accent sends nothing; otherwise only ColorRole is signalled, leaving the other
    // roles alone.
    if (argb == m_accent)
        return;
    m_accent = argb;
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(rowCount() - 1), {ColorRole});
}

void TransactionListModel::amountsChanged() {
    // Only the two amount roles are signalled, across all rows.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(rowCount() - 1), {AmountTextRole, AmountExactRole});
}

int TransactionListModel::rowOf(qint64 id) const {
    // Linear scan returning the first row with the id, or -1 when it is not shown.
    for (int r = 0; r < m_rows.size(); ++r) {
        if (m_rows[r].id == id)
            return r;
    }
    return -1;
}

void TransactionListModel::emitRowsOf(qint64 id, const QList<int>& roles) {
    // Every row with the id is signalled, since duplicate ids share one card state.
    for (int r = 0; r < m_rows.size(); ++r) {
        if (m_rows[r].id == id)
            emit dataChanged(index(r), index(r), roles);
    }
}

// Opening or closing also clears a pending delete confirmation.
void TransactionListModel::toggleCard(qint64 id) {
    if (m_expanded.contains(id))
        m_expanded.remove(id);
    else
        m_expanded.insert(id);
    m_confirming.remove(id);
    emitRowsOf(id, {ExpandedRole, ConfirmDeleteRole});
}

void TransactionListModel::askDelete(qint64 id) {
    // Both sets are filled before the signal, so the row shows open and confirming at once.
    m_expanded.insert(id);
    m_confirming.insert(id);
    emitRowsOf(id, {ExpandedRole, ConfirmDeleteRole});
}

void TransactionListModel::cancelDelete(qint64 id) {
    // The card stays open; only the confirmation goes.
    m_confirming.remove(id);
    emitRowsOf(id, {ConfirmDeleteRole});
}

} // namespace pno
