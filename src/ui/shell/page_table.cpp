/*
 * Gives QML per-page lookups from the page table: key, title, the screen's QML resource URL, the
 * properties a screen is created with, and the other pages.
 */
#include "page_table.h"

namespace pno {

PageTable::PageTable(QObject* parent) : QObject(parent) {}

QString PageTable::key(Page page) {
    return pageInfo(page).key;
}

QString PageTable::title(Page page) {
    return pageInfo(page).title;
}

QUrl PageTable::screenUrl(Page page) {
    // The screen name becomes the QML file name inside the Pennaro module's resource path.
    return QUrl(QStringLiteral("qrc:/qt/qml/Pennaro/%1.qml").arg(pageInfo(page).screen));
}

QVariantMap PageTable::screenProperties(Page page) {
    const PageInfo& info = pageInfo(page);
    QVariantMap properties{
        {QStringLiteral("objectName"), QString(info.key + QStringLiteral("Screen"))}};
    // Only pages that have a kind get the property, passed as an int.
    if (info.kind)
        properties.insert(QStringLiteral("kind"), int(*info.kind));
    return properties;
}

QList<int> PageTable::otherPages(Page shown) {
    QList<int> pages;
    for (const PageInfo& info : pageTable()) {
        if (info.page != shown)
            pages.append(int(info.page));
    }
    return pages;
}

} // namespace pno
