#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QSet>

namespace pno {

// A list model whose rows are records matched by a key (the record id). setRows() turns a new
// list into removals, insertions and changes of single rows, so the delegates of unchanged rows
// (an open card, a hovered row) survive an edit elsewhere. Row needs a `key` member and ==.
template <typename Row> class KeyedListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    [[nodiscard]] const QList<Row>& rows() const { return m_rows; }

protected:
    void setRows(const QList<Row>& next) {
        QHash<decltype(Row::key), qsizetype> nextPos;
        for (qsizetype i = 0; i < next.size(); ++i)
            nextPos.insert(next[i].key, i);
        QSet<decltype(Row::key)> currentKeys;
        for (const Row& r : m_rows)
            currentKeys.insert(r.key);
        // Repeated keys cannot be followed row by row.
        if (nextPos.size() != next.size() || currentKeys.size() != m_rows.size()) {
            resetRows(next);
            return;
        }
        for (qsizetype i = m_rows.size() - 1; i >= 0; --i) {
            if (nextPos.contains(m_rows[i].key))
                continue;
            beginRemoveRows({}, int(i), int(i));
            m_rows.removeAt(i);
            endRemoveRows();
        }
        // What is left must keep its order, or rows moved: then start over.
        for (qsizetype i = 1; i < m_rows.size(); ++i) {
            if (nextPos.value(m_rows[i - 1].key) > nextPos.value(m_rows[i].key)) {
                resetRows(next);
                return;
            }
        }
        for (qsizetype i = 0; i < next.size(); ++i) {
            if (i < m_rows.size() && m_rows[i].key == next[i].key) {
                if (!(m_rows[i] == next[i])) {
                    m_rows[i] = next[i];
                    const QModelIndex at = index(int(i));
                    emit dataChanged(at, at);
                }
                continue;
            }
            beginInsertRows({}, int(i), int(i));
            m_rows.insert(i, next[i]);
            endInsertRows();
        }
    }

private:
    void resetRows(const QList<Row>& next) {
        beginResetModel();
        m_rows = next;
        endResetModel();
    }

    QList<Row> m_rows;
};

} // namespace pno
