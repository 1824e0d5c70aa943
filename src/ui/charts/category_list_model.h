#pragma once

// QML `CategoryListModel` (import Pennaro): the rows of a category list (BarChartWidget).
//   inputs: entries (list of {label, value, color}), currency (bind to the app's currency:
//           a change rewrites the amounts)
//   roles:  label, value, color, amountText (formatAmount), shareText ("12.5%"; "0.0%" when
//           the total is not positive)

#include "donut_math.h"

#include <QAbstractListModel>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace pno {

class CategoryListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QVariantList entries READ entries WRITE setEntries NOTIFY entriesChanged)
    Q_PROPERTY(QString currency READ currency WRITE setCurrency NOTIFY currencyChanged)
    Q_PROPERTY(int count READ count NOTIFY entriesChanged)

public:
    enum Role {
        LabelRole = Qt::UserRole + 1,
        ValueRole,
        ColorRole,
        AmountTextRole,
        ShareTextRole,
        AmountExactRole,
    };

    explicit CategoryListModel(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] QVariantList entries() const { return m_input; }
    void setEntries(const QVariantList& entries);
    [[nodiscard]] QString currency() const { return m_currency; }
    void setCurrency(const QString& code);
    [[nodiscard]] int count() const { return static_cast<int>(m_entries.size()); }

signals:
    void entriesChanged();
    void currencyChanged();

private:
    QVariantList m_input;
    std::vector<charts::DonutChartData> m_entries;
    double m_total = 0;
    QString m_currency;
};

} // namespace pno
