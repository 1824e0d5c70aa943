#pragma once

#include "keyed_rows_model.h"
#include "transfer_flow.h"
#include "view_model.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pno {

// The groups of the flow diagram, one row per source account.
class FlowGroupListModel : public KeyedRowsModel<FlowGroup> {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role {
        KeyRole = Qt::UserRole + 1,
        NameRole,
        GroupColorRole,
        TotalTextRole, // empty when not shown
        RulesRole,     // list of {ruleKey, toName, amountText, amountExact}
        TotalExactRole,
    };

    explicit FlowGroupListModel(QObject* parent = nullptr);

    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setGroups(const QList<FlowGroup>& groups) { setRows(groups); }

protected:
    [[nodiscard]] QVariant roleData(const FlowGroup& row, int role) const override;
};

// The automatic transfers page: the diagram, which placeholder to show, and the add button.
class TransfersModel : public pno::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pno::FlowGroupListModel* groups READ groups CONSTANT)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
public:
    explicit TransfersModel(QObject* parent = nullptr);
    explicit TransfersModel(AppState* state, QObject* parent = nullptr);

    [[nodiscard]] FlowGroupListModel* groups() { return &m_groups; }
    // Rules need two accounts, so adding needs them too.
    [[nodiscard]] bool canAdd() const { return m_canAdd; }
    // The placeholder, or empty when there are rules to draw.
    [[nodiscard]] QString emptyText() const { return m_emptyText; }

    // Deletes the rule at once.
    Q_INVOKABLE void deleteRule(const QString& key);

    static inline const QString kNoRulesText =
        QStringLiteral("No transfer rules yet. Add your first one!");
    static inline const QString kNoAccountsText =
        QStringLiteral("Add at least two accounts to set up a transfer rule");

signals:
    void changed();

protected:
    void refresh(StateParts parts) override;

private:
    FlowGroupListModel m_groups;
    bool m_canAdd = false;
    QString m_emptyText;
};

} // namespace pno
