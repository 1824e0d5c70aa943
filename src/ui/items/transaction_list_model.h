#pragma once

#include "item_view.h"

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QtQml/qqmlregistration.h>

namespace pno {

// The cards of an item page. A new list is applied by rows (removed, inserted and changed
// ranges), so cards of unchanged items keep their delegates; a month switch, which shares no
// item, resets. Whether a card is open or asks to confirm a delete belongs to the item's id.
class TransactionListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role {
        ItemIdRole = Qt::UserRole + 1,
        TypeRole,
        CategoryRole,
        DescriptionRole,
        AmountTextRole,
        ColorRole,
        EmergencyFundRole,
        GoalNameRole,
        ExpandedRole,
        ConfirmDeleteRole,
        AmountExactRole,
    };

    explicit TransactionListModel(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // The model keeps (shares) the list it is given, so a caller that holds the same list
    // and hands it again costs nothing. In place, the rows are written over one by one
    // instead (see writeOver).
    void setItems(const QList<ItemView>& items, bool inPlace = false);
    // Rows first..first+count-1 become `with`. Rows the model alone holds are edited where
    // they lie, without copying the rest of a long month.
    void replaceRows(qsizetype first, qsizetype count, const QList<ItemView>& with);
    [[nodiscard]] const QList<ItemView>& items() const { return m_rows; }
    void setAccent(quint32 argb);
    // The currency changed: every amount text is redrawn.
    void amountsChanged();

    // Card state, by item id. Toggling closes the confirmation; asking to delete opens the card.
    void toggleCard(qint64 id);
    void askDelete(qint64 id);
    void cancelDelete(qint64 id);
    [[nodiscard]] bool isExpanded(qint64 id) const { return m_expanded.contains(id); }
    [[nodiscard]] bool isConfirming(qint64 id) const { return m_confirming.contains(id); }
    [[nodiscard]] int rowOf(qint64 id) const;

private:
    void applyByKeys(const QList<ItemView>& next);
    // Row i shows next[i]: the rows both lists have are changed, the rest inserted or removed
    // at the end. Never a reset, so a list nobody sees yet keeps its delegates for the
    // moment it is shown, where a reset would destroy and make them all again.
    void writeOver(const QList<ItemView>& next);
    // Takes `next` as the rows, telling the views that `removed` rows went or `added` came
    // at `at` (never both); returns the rows it had.
    QList<ItemView> takeRows(const QList<ItemView>& next, qsizetype at, qsizetype removed,
                             qsizetype added);
    void forgetCardsOfGoneItems();
    void emitRowsOf(qint64 id, const QList<int>& roles);

    QList<ItemView> m_rows;
    quint32 m_accent = 0;
    QSet<qint64> m_expanded;
    QSet<qint64> m_confirming;
};

} // namespace pno
