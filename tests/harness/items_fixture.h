#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace pno {

// Item data for the Qt Quick tests of the item pages, put straight into the run's state.
class ItemsFixture : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit ItemsFixture(QObject* parent = nullptr);

    // Appends items of a kind (0 net worth, 1 income, 2 expense) from maps with "id", "type",
    // "category", "description", "amount", "month" (an index into the 24 months) or
    // "monthKey" (any "YYYY-MM"), and for
    // net worth "isEmergencyFund" and "goal".
    Q_INVOKABLE void addItems(int kind, const QVariantList& items);
    Q_INVOKABLE void addGoal(double id, const QString& name);
    // Ids of the stored items of a kind, in stored order.
    Q_INVOKABLE QVariantList ids(int kind) const;
    Q_INVOKABLE QString monthKey(int index) const;
    // The text of a kind's data file in the current folder.
    Q_INVOKABLE QString fileText(int kind) const;
};

} // namespace pno
