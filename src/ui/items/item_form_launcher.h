#pragma once

// QML singleton `ItemForm` (import Pennaro): opens the item form from anywhere.
//   openAdd(kind)             the form for a new item of kind (0 net worth, 1 income, 2 expense)
//   openEdit(kind, itemMap)   the form on an item map (as the item pages hand it around)
//   kindForPage(pageKey)      the kind of an item page key, or -1 for any other page
//   titleWord(kind)           "Net Worth", "Income", "Expense"
//   signal openRequested(kind, existing)  the page frame's form host shows the form
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace pno {

class ItemFormLauncher : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ItemForm)
    QML_SINGLETON
public:
    explicit ItemFormLauncher(QObject* parent = nullptr);

    Q_INVOKABLE void openAdd(int kind);
    Q_INVOKABLE void openEdit(int kind, const QVariantMap& item);
    Q_INVOKABLE int kindForPage(const QString& pageKey) const;
    Q_INVOKABLE QString titleWord(int kind) const;

signals:
    void openRequested(int kind, const QVariantMap& existing);
};

} // namespace pno
