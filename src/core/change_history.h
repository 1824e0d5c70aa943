#pragma once

#include "item_index.h"
#include "models.h"
#include "state_parts.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <utility>

namespace pno {

// How a change is named: `label` in the Undo and Redo controls ("delete goal “Retirement”"),
// `notice` in the notice shown after it ("Goal “Retirement” deleted · 24 items unlinked");
// an empty notice shows none (edits and additions).
struct ChangeText {
    QString label;
    QString notice = {};
};

// A change of one item list that can be applied, and then applied again to take it back:
// each application leaves the edit describing its own reverse. It holds only what changes
// (records and their positions), never the list, so the list stays unshared and the next
// in-place change copies nothing.
template <typename T> class ItemEdit {
public:
    enum class Kind { None, Insert, Remove, Replace };

    // `records` go in at the ascending `positions` of the list after the change.
    static ItemEdit insertAt(QList<qsizetype> positions, QList<T> records) {
        return ItemEdit(Kind::Insert, std::move(positions), std::move(records));
    }
    static ItemEdit append(qsizetype listSize, QList<T> records) {
        QList<qsizetype> positions;
        positions.reserve(records.size());
        for (qsizetype i = 0; i < records.size(); ++i)
            positions.append(listSize + i);
        return insertAt(std::move(positions), std::move(records));
    }
    // The records at the ascending `positions` are dropped.
    static ItemEdit removeAt(QList<qsizetype> positions) {
        return ItemEdit(Kind::Remove, std::move(positions), {});
    }
    // The records at the ascending `positions` become `records`.
    static ItemEdit replaceAt(QList<qsizetype> positions, QList<T> records) {
        return ItemEdit(Kind::Replace, std::move(positions), std::move(records));
    }

    ItemEdit() = default;

    [[nodiscard]] bool isEmpty() const { return m_positions.isEmpty(); }
    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] qsizetype count() const { return m_positions.size(); }
    // What the edit keeps, for the benchmark's accounting (the texts are shared with the list).
    [[nodiscard]] qsizetype bytes() const {
        return m_positions.capacity() * qsizetype(sizeof(qsizetype)) +
               m_records.capacity() * qsizetype(sizeof(T));
    }

    // Applies the edit to `list` and its index; afterwards the edit is its own reverse.
    void apply(QList<T>& list, ItemIndex<T>& index) {
        switch (m_kind) {
        case Kind::None:
            return;
        case Kind::Replace:
            for (qsizetype k = 0; k < m_positions.size(); ++k) {
                const qsizetype p = m_positions.at(k);
                index.replaced(list.at(p), m_records.at(k), p);
                std::swap(list[p], m_records[k]);
            }
            return;
        case Kind::Remove:
            remove(list, index);
            m_kind = Kind::Insert;
            return;
        case Kind::Insert:
            insert(list, index);
            m_kind = Kind::Remove;
            return;
        }
    }

private:
    ItemEdit(Kind kind, QList<qsizetype> positions, QList<T> records)
        : m_kind(positions.isEmpty() ? Kind::None : kind), m_positions(std::move(positions)),
          m_records(std::move(records)) {}

    void remove(QList<T>& list, ItemIndex<T>& index) {
        m_records.clear();
        m_records.reserve(m_positions.size());
        for (qsizetype p : std::as_const(m_positions))
            m_records.append(list.at(p));
        const qsizetype first = m_positions.constFirst();
        if (m_positions.size() == 1) {
            list.removeAt(first);
        } else {
            // One pass moves every kept record after the first gap to its new place.
            T* d = list.data();
            const qsizetype size = list.size();
            qsizetype write = first;
            qsizetype k = 0;
            for (qsizetype read = first; read < size; ++read) {
                if (k < m_positions.size() && m_positions.at(k) == read) {
                    ++k;
                    continue;
                }
                d[write++] = std::move(d[read]);
            }
            list.resize(write);
        }
        index.removed(m_records, m_positions);
    }

    void insert(QList<T>& list, ItemIndex<T>& index) {
        const qsizetype oldSize = list.size();
        const qsizetype n = m_positions.size();
        if (m_positions.constFirst() == oldSize && m_positions.constLast() == oldSize + n - 1) {
            list.append(m_records); // at the end: the common case of an addition
            m_records.clear();
            index.appended(list, n);
            return;
        }
        if (n == 1) {
            list.insert(m_positions.constFirst(), m_records.constFirst());
        } else {
            // From the back: each kept record moves up by the inserted records before it.
            list.resize(oldSize + n);
            T* d = list.data();
            qsizetype read = oldSize - 1;
            qsizetype k = n - 1;
            for (qsizetype write = oldSize + n - 1; write >= m_positions.constFirst(); --write) {
                if (k >= 0 && m_positions.at(k) == write)
                    d[write] = m_records.at(k--);
                else
                    d[write] = std::move(d[read--]);
            }
        }
        m_records.clear();
        index.inserted(list, m_positions);
    }

    Kind m_kind = Kind::None;
    QList<qsizetype> m_positions; // ascending
    QList<T> m_records;           // Insert: what goes in; Replace: what is swapped in
};

// One step of the history: the values a change swaps into the data set. Applying it swaps
// them with the data set's, so it then holds the values from before: the same step undoes
// and redoes. Item lists hold an ItemEdit; the small lists and values are kept whole (their
// old value is shared, which costs nothing); `whole` replaces the entire data set, for a
// restore, and keeps the other one by value.
struct Change {
    ItemEdit<ExpenseItem> exp;
    ItemEdit<IncomeItem> inc;
    ItemEdit<NetWorthItem> nw;
    std::optional<QList<Goal>> goals;
    std::optional<QList<EFEntry>> efEntries;
    std::optional<qint64> efTargetMonths;
    std::optional<AppTweaks> tweaks;
    std::optional<PlannedPct> plannedPct;
    std::optional<QList<Account>> accounts;
    std::optional<QList<TransferRule>> transferRules;
    std::shared_ptr<StorageData> whole;

    [[nodiscard]] bool isEmpty() const {
        return exp.isEmpty() && inc.isEmpty() && nw.isEmpty() && !goals && !efEntries &&
               !efTargetMonths && !tweaks && !plannedPct && !accounts && !transferRules && !whole;
    }
    // Forgets the values equal to the data set's: saving a form unchanged is no step.
    void dropUnchanged(const StorageData& data);
    // The parts whose values the change holds.
    [[nodiscard]] StateParts parts() const;
    // About what the step keeps beyond what the data set shares with it.
    [[nodiscard]] qsizetype bytes() const;
};

// The steps that can be undone and redone, newest last, with what notified and saved them.
class ChangeHistory {
public:
    static constexpr qsizetype kLimit = 100;

    struct Step {
        Change change;
        ChangeText text;
        StateParts parts;   // notified
        StateParts written; // the files the change rewrites
    };

    // A new change: the redo steps go, the oldest step beyond the limit is dropped.
    void push(Step step);
    [[nodiscard]] bool canUndo() const { return !m_undo.empty(); }
    [[nodiscard]] bool canRedo() const { return !m_redo.empty(); }
    [[nodiscard]] const Step* nextUndo() const { return m_undo.empty() ? nullptr : &m_undo.back(); }
    [[nodiscard]] const Step* nextRedo() const { return m_redo.empty() ? nullptr : &m_redo.back(); }
    // Moves the newest step across; the caller applies it. nullopt when there is none.
    std::optional<Step> takeUndo();
    std::optional<Step> takeRedo();
    void pushUndone(Step step) { m_redo.push_back(std::move(step)); }
    void pushRedone(Step step) { m_undo.push_back(std::move(step)); }
    // True when there was anything to clear.
    bool clear();
    [[nodiscard]] qsizetype size() const { return qsizetype(m_undo.size() + m_redo.size()); }
    [[nodiscard]] qsizetype bytes() const;

private:
    std::deque<Step> m_undo;
    std::deque<Step> m_redo;
};

} // namespace pno
