/*
 * Turns the entries list that QML sets into rows for a category list, each with its label, value,
 * colour, formatted amount and share of the total. The total is recomputed from the same entries
 * whenever they change, so share texts always refer to the current list.
 */
#include "category_list_model.h"

#include "chart_input.h"
#include "formatters.h"

#include <QColor>

namespace pno {

CategoryListModel::CategoryListModel(QObject* parent) : QAbstractListModel(parent) {}

int CategoryListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant CategoryListModel::data(const QModelIndex& index, int role) const {
    // Rows past the end give an empty value rather than reading outside the entries.
    if (!index.isValid() || index.row() >= count())
        return {};
    const charts::DonutChartData& e = m_entries[static_cast<size_t>(index.row())];
    switch (role) {
    case LabelRole:
        return e.label;
    case ValueRole:
        return e.value;
    case ColorRole:
        return QColor::fromRgba(e.color);
    case AmountTextRole:
        return formatAmount(e.value);
    case ShareTextRole:
        return charts::shareText(e.value, m_total);
    case AmountExactRole:
        return formatAmountExact(e.value);
    default:
        return {};
    }
}

QHash<int, QByteArray> CategoryListModel::roleNames() const {
    return {{LabelRole, "label"},         {ValueRole, "value"},
            {ColorRole, "color"},         {AmountTextRole, "amountText"},
            {ShareTextRole, "shareText"}, {AmountExactRole, "amountExact"}};
}

void CategoryListModel::setEntries(const QVariantList& entries) {
    // Compared with the raw input, so setting the same list again emits nothing.
    if (entries == m_input)
        return;
    auto next = charts::readEntries(entries);
    m_input = entries;
    // Same number of rows: change them in place, so hover and delegates survive a rebuild.
    if (next.size() == m_entries.size()) {
        m_entries = std::move(next);
        m_total = charts::donutTotal(m_entries);
        // The dataChanged carries no role list, so views re-read every role of every row.
        if (!m_entries.empty())
            emit dataChanged(index(0), index(count() - 1));
    } else {
        beginResetModel();
        m_entries = std::move(next);
        m_total = charts::donutTotal(m_entries);
        endResetModel();
    }
    emit entriesChanged();
}

void CategoryListModel::setCurrency(const QString& code) {
    if (code == m_currency)
        return;
    m_currency = code;
    emit currencyChanged();
    // Only the amount roles are announced, since the currency changes how amounts are written but
    // not labels, colours or shares.
    if (!m_entries.empty())
        emit dataChanged(index(0), index(count() - 1), {AmountTextRole, AmountExactRole});
}

} // namespace pno
