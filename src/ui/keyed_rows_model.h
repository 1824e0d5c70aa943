#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace pno {

// A list model whose rows carry a unique text key (Row::key) and compare with ==. setRows()
// turns the old list into the new one by removing, moving, inserting and updating rows, so
// the delegates of rows that merely changed (and their open state, scroll position) survive.
// Subclasses add Q_OBJECT, roleNames() and roleData().
template <typename Row> class KeyedRowsModel : public QAbstractListModel {
public:
    explicit KeyedRowsModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        return roleData(m_rows.at(index.row()), role);
    }

    [[nodiscard]] const QList<Row>& rows() const { return m_rows; }

    void setRows(const QList<Row>& next) {
        QSet<QString> nextKeys;
        for (const Row& r : next)
            nextKeys.insert(r.key);
        // Rows that are gone, in runs from the end so the indexes stay valid.
        for (auto i = m_rows.size() - 1; i >= 0; --i) {
            if (nextKeys.contains(m_rows.at(i).key))
                continue;
            auto first = i;
            while (first > 0 && !nextKeys.contains(m_rows.at(first - 1).key))
                --first;
            beginRemoveRows({}, static_cast<int>(first), static_cast<int>(i));
            m_rows.remove(first, i - first + 1);
            endRemoveRows();
            i = first;
        }
        for (qsizetype i = 0; i < next.size(); ++i) {
            const Row& want = next.at(i);
            if (i < m_rows.size() && m_rows.at(i).key == want.key) {
                update(i, want);
                continue;
            }
            qsizetype from = -1;
            for (qsizetype j = i + 1; j < m_rows.size(); ++j) {
                if (m_rows.at(j).key == want.key) {
                    from = j;
                    break;
                }
            }
            if (from >= 0) {
                beginMoveRows({}, static_cast<int>(from), static_cast<int>(from), {},
                              static_cast<int>(i));
                m_rows.move(from, i);
                endMoveRows();
                update(i, want);
            } else {
                beginInsertRows({}, static_cast<int>(i), static_cast<int>(i));
                m_rows.insert(i, want);
                endInsertRows();
            }
        }
    }

protected:
    [[nodiscard]] virtual QVariant roleData(const Row& row, int role) const = 0;

private:
    void update(qsizetype i, const Row& want) {
        if (m_rows.at(i) == want)
            return;
        m_rows[i] = want;
        const QModelIndex at = index(static_cast<int>(i));
        emit dataChanged(at, at);
    }

    QList<Row> m_rows;
};

// Row keys for records matched by id: the id, and "#n" for its n-th repeat in the list (ids are
// not guaranteed unique in a hand-edited file).
template <typename Record> [[nodiscard]] QList<QString> idKeys(const QList<Record>& records) {
    QList<QString> keys;
    keys.reserve(records.size());
    QHash<qint64, int> seen;
    for (const Record& r : records) {
        const int n = seen.value(r.id, 0);
        seen.insert(r.id, n + 1);
        QString key = QString::number(r.id);
        if (n > 0)
            key += QLatin1Char('#') + QString::number(n);
        keys.append(key);
    }
    return keys;
}

} // namespace pno
