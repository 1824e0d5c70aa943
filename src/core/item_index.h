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
template <typename T> class ItemIndex {
public:
    void rebuild(const QList<T>& all) {
        m_byMonth.clear();
        m_categoryCount.clear();
        m_categories.clear();
        m_size = all.size();
        QList<qsizetype>* group = nullptr;
        const QString* groupMonth = nullptr;
        // Files usually keep a month's items together: look the month up only when it changes.
        for (qsizetype i = 0; i < all.size(); ++i) {
            const T& r = all.at(i);
            if (!groupMonth || *groupMonth != r.monthYear) {
                group = &m_byMonth[r.monthYear];
                groupMonth = &r.monthYear;
            }
            group->append(i);
            if (!r.category.isEmpty())
                ++m_categoryCount[r.category];
        }
        m_categories = m_categoryCount.keys();
        std::sort(m_categories.begin(), m_categories.end());
    }

    // The last `count` records of `all` were appended.
    void appended(const QList<T>& all, qsizetype count) {
        for (qsizetype i = all.size() - count; i < all.size(); ++i) {
            m_byMonth[all.at(i).monthYear].append(i);
            countIn(all.at(i).category);
        }
        m_size = all.size();
    }

    // The record at `pos` replaced `old`; positions stay.
    void replaced(const T& old, const T& now, qsizetype pos) {
        countOut(old.category);
        countIn(now.category);
        if (old.monthYear == now.monthYear)
            return;
        removeFromGroup(old.monthYear, pos);
        QList<qsizetype>& group = m_byMonth[now.monthYear];
        group.insert(std::lower_bound(group.begin(), group.end(), pos) - group.begin(), pos);
    }

    // The records `removed`, once at the ascending positions `positions`, were dropped.
    void removed(const QList<T>& removed, const QList<qsizetype>& positions) {
        if (removed.isEmpty())
            return;
        for (qsizetype k = 0; k < removed.size(); ++k) {
            countOut(removed.at(k).category);
            removeFromGroup(removed.at(k).monthYear, positions.at(k));
        }
        // Dropped from the end (an addition taken back): no item moved.
        if (positions.constFirst() == m_size - removed.size()) {
            m_size -= removed.size();
            return;
        }
        m_size -= removed.size();
        // Every later item moved up by the number of dropped items before it.
        for (QList<qsizetype>& group : m_byMonth) {
            for (qsizetype& p : group)
                p -= std::lower_bound(positions.cbegin(), positions.cend(), p) - positions.cbegin();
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
        for (QList<qsizetype>& group : m_byMonth) {
            for (qsizetype& p : group)
                p += std::upper_bound(before.cbegin(), before.cend(), p) - before.cbegin();
        }
        for (qsizetype pos : positions) {
            const T& r = all.at(pos);
            QList<qsizetype>& group = m_byMonth[r.monthYear];
            group.insert(std::lower_bound(group.begin(), group.end(), pos) - group.begin(), pos);
            countIn(r.category);
        }
        m_size += positions.size();
    }

    [[nodiscard]] QList<T> inMonth(const QList<T>& all, const QString& month) const {
        const auto it = m_byMonth.constFind(month);
        if (it == m_byMonth.cend())
            return {};
        QList<T> out;
        out.reserve(it->size());
        for (qsizetype p : *it)
            out.append(all.at(p));
        return out;
    }

    [[nodiscard]] const QStringList& categories() const { return m_categories; }

private:
    void countIn(const QString& category) {
        if (category.isEmpty() || m_categoryCount[category]++ > 0)
            return;
        m_categories.insert(std::lower_bound(m_categories.begin(), m_categories.end(), category) -
                                m_categories.begin(),
                            category);
    }

    void countOut(const QString& category) {
        if (category.isEmpty())
            return;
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
        const auto at = std::lower_bound(it->begin(), it->end(), pos);
        if (at != it->end() && *at == pos)
            it->erase(at);
        if (it->isEmpty())
            m_byMonth.erase(it);
    }

    QHash<QString, QList<qsizetype>> m_byMonth;
    QHash<QString, int> m_categoryCount;
    QStringList m_categories; // ascending by code units
    qsizetype m_size = 0;     // of the list as last told
};

} // namespace pno
