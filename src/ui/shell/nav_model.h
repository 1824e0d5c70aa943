#pragma once

#include "pages.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pno {

// The page table's navigation entries for the sidebar and the drawer, in table order; the
// entry kept apart at the bottom (settings) is offered as properties.
class NavModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString settingsKey READ settingsKey CONSTANT)
    Q_PROPERTY(QString settingsLabel READ settingsLabel CONSTANT)
    Q_PROPERTY(QString settingsIcon READ settingsIcon CONSTANT)
public:
    enum Role { KeyRole = Qt::UserRole + 1, LabelRole, IconNameRole, PageRole };

    explicit NavModel(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // The pages with an entry in the column, in their order.
    [[nodiscard]] static const QList<Page>& entries();
    // The page whose entry sits apart.
    [[nodiscard]] static Page apartEntry();

    [[nodiscard]] static QString settingsKey() { return pageInfo(apartEntry()).key; }
    [[nodiscard]] static QString settingsLabel() { return pageInfo(apartEntry()).title; }
    [[nodiscard]] static QString settingsIcon() { return pageInfo(apartEntry()).icon; }
};

} // namespace pno
