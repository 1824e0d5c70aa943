#pragma once

#include <QAbstractListModel>
#include <QList>

#include <algorithm>

namespace pno {

// A list model whose rows carry a key (a record id, a category). syncRows moves the rows to
// a new list by removals, moves, inserts and dataChanged, so delegates of rows that stayed
// (their focus, their open state) survive an update.
class KeyedSyncListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

protected:
    // Row must compare with ==; key(row) gives something comparable with ==.
    template <typename Row, typename KeyFn>
    void syncRows(QList<Row>& rows, const QList<Row>& next, KeyFn key) {
        for (qsizetype i = rows.size(); i-- > 0;) {
            const auto k = key(rows.at(i));
            const bool kept =
                std::any_of(next.cbegin(), next.cend(), [&](const Row& r) { return key(r) == k; });
            if (!kept) {
                beginRemoveRows({}, static_cast<int>(i), static_cast<int>(i));
                rows.removeAt(i);
                endRemoveRows();
            }
        }
        for (qsizetype i = 0; i < next.size(); ++i) {
            const Row& want = next.at(i);
            const auto k = key(want);
            if (i < rows.size() && key(rows.at(i)) == k) {
                if (!(rows.at(i) == want)) {
                    rows[i] = want;
                    const QModelIndex at = index(static_cast<int>(i));
                    emit dataChanged(at, at);
                }
                continue;
            }
            qsizetype from = -1;
            for (qsizetype j = i + 1; j < rows.size() && from < 0; ++j) {
                if (key(rows.at(j)) == k)
                    from = j;
            }
            if (from >= 0) {
                beginMoveRows({}, static_cast<int>(from), static_cast<int>(from), {},
                              static_cast<int>(i));
                rows.move(from, i);
                endMoveRows();
                if (!(rows.at(i) == want)) {
                    rows[i] = want;
                    const QModelIndex at = index(static_cast<int>(i));
                    emit dataChanged(at, at);
                }
            } else {
                beginInsertRows({}, static_cast<int>(i), static_cast<int>(i));
                rows.insert(i, want);
                endInsertRows();
            }
        }
        // Rows left over (a key that occurred twice before) go last.
        if (rows.size() > next.size()) {
            beginRemoveRows({}, static_cast<int>(next.size()), static_cast<int>(rows.size() - 1));
            rows.remove(next.size(), rows.size() - next.size());
            endRemoveRows();
        }
    }
};

} // namespace pno
