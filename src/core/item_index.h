#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace pno {

// What the derived views of one kind of item need, kept up to date by each change instead of
// recomputed from every item on every read: the stored positions of each month's items, and
// the distinct non-empty categories with how many items use each.
//
// Positions, not copies, keep the index small with a lifetime of items. Every method is told
// the list as it is after the change.
//
// Each month also carries a version that moves whenever one of its items is added, dropped or
// replaced, so a screen showing one month rebuilds it only when that month changed.
template <typename T> class ItemIndex {
public:
    // Four bytes a position: a list of records never nears four billion.
    using Position = quint32;
    using Positions = QList<Position>;

    void rebuild(const QList<T>& all) {
        m_byMonth.clear();
        m_categoryCount.clear();
        m_categories.clear();
        m_monthVersion.clear();
        m_emptyCategories = 0;
        m_rebuiltAt = ++m_version;
        m_size = all.size();
        Positions* group = nullptr;
        const QString* groupMonth = nullptr;
        // Files usually keep a month's items together: look the month up only when it changes.
        for (qsizetype i = 0; i < all.size(); ++i) {
            const T& r = all.at(i);
            if (!groupMonth || *groupMonth != r.monthYear) {
                group = &m_byMonth[r.monthYear];
                groupMonth = &r.monthYear.text();
            }
            group->append(Position(i));
            if (!r.category.isEmpty())
                ++m_categoryCount[r.category];
            else
                ++m_emptyCategories;
        }
        for (Positions& g : m_byMonth)
            g.squeeze(); // grown by appending: up to half of each would be slack
        m_categories = m_categoryCount.keys();
        std::sort(m_categories.begin(), m_categories.end());
    }

    // The last `count` records of `all` were appended.
    void appended(const QList<T>& all, qsizetype count) {
        for (qsizetype i = all.size() - count; i < all.size(); ++i) {
            m_byMonth[all.at(i).monthYear].append(Position(i));
            countIn(all.at(i).category);
            touch(all.at(i).monthYear);
        }
        m_size = all.size();
    }

    // The record at `pos` replaced `old`; positions stay.
    void replaced(const T& old, const T& now, qsizetype pos) {
        countOut(old.category);
        countIn(now.category);
        touch(old.monthYear);
        touch(now.monthYear);
        if (old.monthYear == now.monthYear)
            return;
        removeFromGroup(old.monthYear, pos);
        insertInto(m_byMonth[now.monthYear], pos);
    }

    // The records `removed`, once at the ascending positions `positions`, were dropped.
    void removed(const QList<T>& removed, const QList<qsizetype>& positions) {
        if (removed.isEmpty())
            return;
        for (qsizetype k = 0; k < removed.size(); ++k) {
            countOut(removed.at(k).category);
            removeFromGroup(removed.at(k).monthYear, positions.at(k));
            touch(removed.at(k).monthYear);
        }
        // Dropped from the end (an addition taken back): no item moved.
        if (positions.constFirst() == m_size - removed.size()) {
            m_size -= removed.size();
            return;
        }
        m_size -= removed.size();
        // Every later item moved up by the number of dropped items before it.
        for (Positions& group : m_byMonth) {
            for (Position& p : group)
                p -= Position(std::lower_bound(positions.cbegin(), positions.cend(), qsizetype(p)) -
                              positions.cbegin());
        }
    }

    // Records were inserted at the ascending positions `positions` of `all` (as it is now).
    void inserted(const QList<T>& all, const QList<qsizetype>& positions) {
        if (positions.isEmpty())
            return;
        // Where each inserted record went in the list before: an item there or later moves
        // down by the inserted records up to it.
        QList<qsizetype> before;
        before.reserve(positions.size());
        for (qsizetype k = 0; k < positions.size(); ++k)
            before.append(positions.at(k) - k);
        for (Positions& group : m_byMonth) {
            for (Position& p : group)
                p += Position(std::upper_bound(before.cbegin(), before.cend(), qsizetype(p)) -
                              before.cbegin());
        }
        for (qsizetype pos : positions) {
            const T& r = all.at(pos);
            insertInto(m_byMonth[r.monthYear], pos);
            countIn(r.category);
            touch(r.monthYear);
        }
        m_size += positions.size();
    }

    [[nodiscard]] QList<T> inMonth(const QList<T>& all, const QString& month) const {
        const auto it = m_byMonth.constFind(month);
        if (it == m_byMonth.cend())
            return {};
        QList<T> out;
        out.reserve(it->size());
        for (Position p : *it)
            out.append(all.at(p));
        return out;
    }

    // The stored positions of a month's items, ascending.
    [[nodiscard]] const Positions& positionsIn(const QString& month) const {
        static const Positions none;
        const auto it = m_byMonth.constFind(month);
        return it == m_byMonth.cend() ? none : *it;
    }

    // Moves whenever an item of the month, or the whole list, is replaced, added or dropped.
    [[nodiscard]] quint64 monthVersion(const QString& month) const {
        return std::max(m_rebuiltAt, m_monthVersion.value(month));
    }

    [[nodiscard]] const QStringList& categories() const { return m_categories; }
    // Whether any item has no category (categories() leaves that out).
    [[nodiscard]] bool hasEmptyCategory() const { return m_emptyCategories > 0; }

private:
    void touch(const QString& month) { m_monthVersion[month] = ++m_version; }

    static void insertInto(Positions& group, qsizetype pos) {
        const auto at = std::lower_bound(group.begin(), group.end(), Position(pos));
        group.insert(at - group.begin(), Position(pos));
    }

    void countIn(const QString& category) {
        if (category.isEmpty()) {
            ++m_emptyCategories;
            return;
        }
        if (m_categoryCount[category]++ > 0)
            return;
        m_categories.insert(std::lower_bound(m_categories.begin(), m_categories.end(), category) -
                                m_categories.begin(),
                            category);
    }

    void countOut(const QString& category) {
        if (category.isEmpty()) {
            --m_emptyCategories;
            return;
        }
        auto it = m_categoryCount.find(category);
        if (it == m_categoryCount.end() || --*it > 0)
            return;
        m_categoryCount.erase(it);
        const auto at = std::lower_bound(m_categories.begin(), m_categories.end(), category);
        if (at != m_categories.end() && *at == category)
            m_categories.erase(at);
    }

    void removeFromGroup(const QString& month, qsizetype pos) {
        auto it = m_byMonth.find(month);
        if (it == m_byMonth.end())
            return;
        const auto at = std::lower_bound(it->begin(), it->end(), Position(pos));
        if (at != it->end() && *at == Position(pos))
            it->erase(at);
        if (it->isEmpty())
            m_byMonth.erase(it);
    }

    QHash<QString, Positions> m_byMonth;
    QHash<QString, int> m_categoryCount;
    QStringList m_categories; // ascending by code units
    qsizetype m_size = 0;     // of the list as last told
    qsizetype m_emptyCategories = 0;
    QHash<QString, quint64> m_monthVersion; // months changed since the last rebuild
    quint64 m_version = 0;
    quint64 m_rebuiltAt = 0;
};

} // namespace pno
