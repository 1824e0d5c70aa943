/*
 * Feeds the automatic transfers page. On each watched change, refresh rebuilds the flow groups
 * from the current accounts and rules, hands them to the list model, and recomputes whether adding
 * is allowed and which placeholder to show. FlowGroupListModel turns each group into roles,
 * flattening its rules into a list of maps that QML reads by name. Deleting passes the decoded id
 * straight to AppState.
 */
#include "transfers_model.h"

#include "app_state.h"
#include "record_key.h"

#include <QVariantMap>

namespace pno {

FlowGroupListModel::FlowGroupListModel(QObject* parent) : KeyedRowsModel<FlowGroup>(parent) {}

QVariant FlowGroupListModel::roleData(const FlowGroup& g, int role) const {
    switch (role) {
    case KeyRole:
        // Ids reach QML as text keys through idKey; deleteRule and the form's startEdit turn them
        // back with keyId.
        return idKey(g.key);
    case NameRole:
        return g.name;
    case GroupColorRole:
        return g.color;
    case TotalTextRole:
        return g.totalText;
    case TotalExactRole:
        return g.totalExact;
    // Each rule becomes a map whose keys must match what the QML delegate reads; rule ids are
    // keyed the same way as the group's.
    case RulesRole: {
        QVariantList list;
        for (const FlowRuleRow& r : g.rules)
            list.append(QVariantMap{{QStringLiteral("ruleKey"), idKey(r.key)},
                                    {QStringLiteral("toName"), r.toName},
                                    {QStringLiteral("amountText"), r.amountText},
                                    {QStringLiteral("amountExact"), r.amountExact}});
        return list;
    }
    default:
        return {};
    }
}

// KeyRole is exposed as groupKey, distinct from each rule's ruleKey.
QHash<int, QByteArray> FlowGroupListModel::roleNames() const {
    return {{KeyRole, "groupKey"},          {NameRole, "name"},
            {GroupColorRole, "groupColor"}, {TotalTextRole, "totalText"},
            {TotalExactRole, "totalExact"}, {RulesRole, "rules"}};
}

TransfersModel::TransfersModel(QObject* parent)
    : ViewModel(StatePart::Accounts | StatePart::Rules | StatePart::Settings | StatePart::Loaded,
                parent) {
    refresh(watchedParts());
}

TransfersModel::TransfersModel(AppState* state, QObject* parent)
    : ViewModel(state,
                StatePart::Accounts | StatePart::Rules | StatePart::Settings | StatePart::Loaded,
                parent) {
    refresh(watchedParts());
}

// The parts argument is ignored: any watched change rebuilds everything, with empty lists when no
// state is attached.
void TransfersModel::refresh(StateParts) {
    const QList<Account> accounts = state() ? state()->accounts() : QList<Account>{};
    const QList<TransferRule> rules = state() ? state()->transferRules() : QList<TransferRule>{};
    m_groups.setGroups(buildFlowGroups(accounts, rules));
    // Example: one account and no rules give canAdd false and the no-accounts text; two accounts
    // and no rules give the no-rules text; any rule empties the text.
    const bool canAdd = accounts.size() >= 2;
    QString emptyText;
    if (rules.isEmpty())
        emptyText = canAdd ? kNoRulesText : kNoAccountsText;
    // changed is emitted only when the flag or the text really moves.
    if (canAdd != m_canAdd || emptyText != m_emptyText) {
        m_canAdd = canAdd;
        m_emptyText = emptyText;
        emit changed();
    }
}

void TransfersModel::deleteRule(const QString& key) {
    // An unparsable key or a missing state does nothing.
    const auto id = keyId(key);
    if (id && state())
        state()->deleteTransferRule(*id);
}

} // namespace pno
