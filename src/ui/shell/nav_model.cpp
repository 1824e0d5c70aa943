/*
 * Lists the page table's main navigation pages as a flat QML list model with key, label, icon and
 * page roles; the entry list and the apart page are each computed once from the table and cached.
 */
#include "nav_model.h"

namespace pno {

NavModel::NavModel(QObject* parent) : QAbstractListModel(parent) {}

const QList<Page>& NavModel::entries() {
    // Built on the first call and kept for the process, so rows keep their positions.
    static const QList<Page> list = [] {
        QList<Page> pages;
        for (const PageInfo& info : pageTable()) {
            if (info.nav == NavPlace::Main)
                pages << info.page;
        }
        return pages;
    }();
    return list;
}

Page NavModel::apartEntry() {
    static const Page page = [] {
        for (const PageInfo& info : pageTable()) {
            if (info.nav == NavPlace::Apart)
                return info.page;
        }
        // If no page is marked apart, Settings is returned.
        return Page::Settings;
    }();
    return page;
}

int NavModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return int(entries().size());
}

QVariant NavModel::data(const QModelIndex& index, int role) const {
    // Rejects invalid indexes and any index with a parent, since the list is flat.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PageInfo& info = pageInfo(entries().at(index.row()));
    switch (role) {
    case KeyRole:
        return info.key;
    case Qt::DisplayRole:
    case LabelRole:
        return info.title;
    case IconNameRole:
        return info.icon;
    case PageRole:
        return QVariant::fromValue(info.page);
    default:
        return {};
    }
}

QHash<int, QByteArray> NavModel::roleNames() const {
    return {{KeyRole, "key"}, {LabelRole, "label"}, {IconNameRole, "iconName"}, {PageRole, "page"}};
}

} // namespace pno
