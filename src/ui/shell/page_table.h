#pragma once

// QML singleton `PageTable` (import Pennaro): the page table as the frame reads it.
//   invokables: key(page), title(page), screenUrl(page), screenProperties(page),
//               otherPages(page)

#include "pages.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace pno {

class PageTable : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit PageTable(QObject* parent = nullptr);

    Q_INVOKABLE static QString key(pno::pages::Page page);
    Q_INVOKABLE static QString title(pno::pages::Page page);
    // The QML file of the page's screen.
    Q_INVOKABLE static QUrl screenUrl(pno::pages::Page page);
    // What the screen is created with: its object name ("<key>Screen") and, for the item
    // pages, its `kind` (a TransactionType).
    Q_INVOKABLE static QVariantMap screenProperties(pno::pages::Page page);
    // Every page but the shown one, in table order: the screens worth making ahead of time.
    Q_INVOKABLE static QList<int> otherPages(pno::pages::Page shown);
};

} // namespace pno
