#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pno {

// One navigation entry: page key, label and Material Icons ligature.
struct NavItem {
    QString key;
    QString label;
    QString icon;
};

namespace nav {

// The seven entries of the navigation, in their order.
[[nodiscard]] const QList<NavItem>& items();
// The entry kept apart at the bottom of the navigation.
[[nodiscard]] const NavItem& settingsItem();
// "Settings", "Emergency Fund", the entry's label, or "Dashboard" for any other key.
[[nodiscard]] QString pageTitle(const QString& key);
// The page the body shows for a key: the key itself when it names a page, else "dashboard".
[[nodiscard]] QString bodyPage(const QString& key);

} // namespace nav

// The seven navigation entries for the sidebar and the drawer; the settings entry, which
// sits apart at the bottom, is offered as properties.
class NavModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString settingsKey READ settingsKey CONSTANT)
    Q_PROPERTY(QString settingsLabel READ settingsLabel CONSTANT)
    Q_PROPERTY(QString settingsIcon READ settingsIcon CONSTANT)
public:
    enum Role { KeyRole = Qt::UserRole + 1, LabelRole, IconNameRole };

    explicit NavModel(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] static QString settingsKey() { return nav::settingsItem().key; }
    [[nodiscard]] static QString settingsLabel() { return nav::settingsItem().label; }
    [[nodiscard]] static QString settingsIcon() { return nav::settingsItem().icon; }
};

} // namespace pno
