/*
 * Keeps the navigation entries as function-local statics, maps any page key to a title and a body
 * page, and offers the same list to QML through NavModel with key, label and icon roles. Settings
 * and "emergency" are pages outside the list, and any other unknown key falls back to the first
 * entry.
 */
#include "nav_model.h"

namespace pno {

namespace nav {

const QList<NavItem>& items() {
    // Built on the first call and shared by every later one; its order is NavModel's row order.
    static const QList<NavItem> list = {
        {QStringLiteral("dashboard"), QStringLiteral("Dashboard"), QStringLiteral("grid_view")},
        {QStringLiteral("networth"), QStringLiteral("Net Worth"),
         QStringLiteral("account_balance_wallet")},
        {QStringLiteral("income"), QStringLiteral("Income"), QStringLiteral("trending_up")},
        {QStringLiteral("expense"), QStringLiteral("Expenses"), QStringLiteral("trending_down")},
        {QStringLiteral("goals"), QStringLiteral("Goals"), QStringLiteral("track_changes")},
        {QStringLiteral("accounts"), QStringLiteral("Accounts"), QStringLiteral("account_balance")},
        {QStringLiteral("transfers"), QStringLiteral("Auto Transfers"),
         QStringLiteral("swap_horiz")},
    };
    return list;
}

const NavItem& settingsItem() {
    static const NavItem item{QStringLiteral("settings"), QStringLiteral("Settings"),
                              QStringLiteral("settings")};
    return item;
}

QString pageTitle(const QString& key) {
    if (key == settingsItem().key)
        return settingsItem().label;
    // "emergency" has no list entry, so it is named here before the list is searched.
    if (key == QLatin1String("emergency"))
        return QStringLiteral("Emergency Fund");
    for (const NavItem& item : items()) {
        if (item.key == key)
            return item.label;
    }
    // An unknown key, the empty one included, takes the first entry's label, the same page
    // bodyPage falls back to.
    return items().front().label;
}

QString bodyPage(const QString& key) {
    if (key == settingsItem().key || key == QLatin1String("emergency"))
        return key;
    for (const NavItem& item : items()) {
        if (item.key == key)
            return key;
    }
    return items().front().key;
}

} // namespace nav

NavModel::NavModel(QObject* parent) : QAbstractListModel(parent) {}

int NavModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return int(nav::items().size());
}

QVariant NavModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // checkIndex has already held the row within the list's size, so at() stays in range.
    const NavItem& item = nav::items().at(index.row());
    switch (role) {
    case KeyRole:
        return item.key;
    // Both roles return the label, so a view that uses no role names still shows it.
    case Qt::DisplayRole:
    case LabelRole:
        return item.label;
    case IconNameRole:
        return item.icon;
    default:
        return {};
    }
}

QHash<int, QByteArray> NavModel::roleNames() const {
    // Delegates read these as model.key, model.label and model.iconName.
    return {{KeyRole, "key"}, {LabelRole, "label"}, {IconNameRole, "iconName"}};
}

} // namespace pno
