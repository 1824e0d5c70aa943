#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <type_traits>

namespace pno {

// A list model whose rows carry a key (a record id, a category). syncRows turns the old list
// into the new one by removals, moves, inserts and dataChanged, so the delegates of rows that
// stayed (their focus, their open state, the scroll position) survive an update elsewhere.
class KeyedSyncListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

protected:
    // Row must compare with ==; key(row) gives a hashable key. Repeated keys are allowed:
    // the rows end equal to `next` all the same.
    template <typename Row, typename KeyFn>
    void syncRows(QList<Row>& rows, const QList<Row>& next, KeyFn key) {
        using Key = std::decay_t<std::invoke_result_t<KeyFn, const Row&>>;
        QSet<Key> nextKeys;
        for (const Row& r : next)
            nextKeys.insert(key(r));
        // Rows that are gone, in runs from the end so the indexes stay valid.
        for (qsizetype i = rows.size() - 1; i >= 0; --i) {
            if (nextKeys.contains(key(rows.at(i))))
                continue;
            qsizetype first = i;
            while (first > 0 && !nextKeys.contains(key(rows.at(first - 1))))
                --first;
            beginRemoveRows({}, static_cast<int>(first), static_cast<int>(i));
            rows.remove(first, i - first + 1);
            endRemoveRows();
            i = first;
        }
        for (qsizetype i = 0; i < next.size(); ++i) {
            const Row& want = next.at(i);
            const Key k = key(want);
            if (i >= rows.size() || !(key(rows.at(i)) == k)) {
                qsizetype from = -1;
                for (qsizetype j = i + 1; j < rows.size() && from < 0; ++j) {
                    if (key(rows.at(j)) == k)
                        from = j;
                }
                if (from < 0) {
                    beginInsertRows({}, static_cast<int>(i), static_cast<int>(i));
                    rows.insert(i, want);
                    endInsertRows();
                    continue;
                }
                beginMoveRows({}, static_cast<int>(from), static_cast<int>(from), {},
                              static_cast<int>(i));
                rows.move(from, i);
                endMoveRows();
            }
            if (!(rows.at(i) == want)) {
                rows[i] = want;
                const QModelIndex at = index(static_cast<int>(i));
                emit dataChanged(at, at);
            }
        }
        // Rows left over (a key that occurred more often before) go last.
        if (rows.size() > next.size()) {
            beginRemoveRows({}, static_cast<int>(next.size()), static_cast<int>(rows.size() - 1));
            rows.remove(next.size(), rows.size() - next.size());
            endRemoveRows();
        }
    }
};

// The common case: the model holds the rows, each with a `key` member, and answers data()
// through roleData(). Subclasses add Q_OBJECT, roleNames() and roleData().
template <typename Row> class KeyedRowsModel : public KeyedSyncListModel {
public:
    explicit KeyedRowsModel(QObject* parent = nullptr) : KeyedSyncListModel(parent) {}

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
        syncRows(m_rows, next, [](const Row& r) { return r.key; });
    }

protected:
    [[nodiscard]] virtual QVariant roleData(const Row& row, int role) const = 0;

private:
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
