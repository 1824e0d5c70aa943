/*
 * Converts records to the ItemView the list pages show, and converts between views and the
 * QVariantMap that items travel in. It also checks whether an earlier view still matches its
 * record. Net-worth views carry a resolved goal: GoalResolver folds every goal name once and keeps
 * the first index per folded name, and toView asks it for each item.
 */
#include "item_view.h"

#include "text.h"

#include <bit>

namespace pno {

GoalResolver::GoalResolver(const QList<Goal>& goals) : m_goals(goals) {
    m_names.reserve(m_goals.size());
    // Names are copied in goal order, so nameOf can index them by a goal's position in m_goals.
    for (qsizetype i = 0; i < m_goals.size(); ++i) {
        m_names.append(m_goals[i].name);
        const QString key = foldName(m_goals[i].name);
        // Only the first goal with a given folded name is kept, so duplicate names resolve to the
        // earliest goal; empty folded names are never indexed.
        if (!key.isEmpty() && !m_firstByName.contains(key))
            m_firstByName.insert(key, i);
    }
}

const Goal* GoalResolver::find(GoalLink link) const {
    // An absent link, or no indexed goals at all, returns before any folding.
    if (!link.text() || m_firstByName.isEmpty())
        return nullptr;
    const QString key = foldName(*link.text());
    if (key.isEmpty())
        return nullptr;
    const auto it = m_firstByName.constFind(key);
    // The result points into m_goals, and nameOf relies on that to work out the goal's index.
    return it == m_firstByName.cend() ? nullptr : &m_goals[*it];
}

namespace {

// Shared by the three record types, which all carry these six fields.
template <typename T> ItemView common(const T& item) {
    ItemView v;
    v.id = item.id;
    v.type = item.type;
    v.category = item.category;
    v.description = item.description;
    v.amount = item.amount;
    v.monthYear = item.monthYear;
    return v;
}

// Missing keys read as the variants' defaults: id 0, empty texts and amount 0.
template <typename T> T fromMap(const QVariantMap& map) {
    T r;
    r.id = map.value(QStringLiteral("id")).toLongLong();
    r.type = map.value(QStringLiteral("type")).toString();
    r.category = map.value(QStringLiteral("category")).toString();
    r.description = map.value(QStringLiteral("description")).toString();
    r.amount = map.value(QStringLiteral("amount")).toDouble();
    r.monthYear = map.value(QStringLiteral("monthYear")).toString();
    return r;
}

template <typename T> bool commonShows(const ItemView& v, const T& item) {
    return v.id == item.id &&
           std::bit_cast<quint64>(v.amount) == std::bit_cast<quint64>(item.amount) &&
           v.description == item.description && v.category == item.category &&
           v.type == item.type && v.monthYear == item.monthYear;
}

} // namespace

bool viewShows(const ItemView& view, const ExpenseItem& item) {
    return !view.isNetWorth && commonShows(view, item);
}

bool viewShows(const ItemView& view, const IncomeItem& item) {
    return !view.isNetWorth && commonShows(view, item);
}

bool viewShows(const ItemView& view, const NetWorthItem& item) {
    // A net-worth view must also match the emergency flag and the stored goal text; a view of the
    // other kind never matches.
    return view.isNetWorth && view.isEmergencyFund == item.isEmergencyFund &&
           commonShows(view, item) && view.goal == item.goal;
}

ItemView toView(const ExpenseItem& item) {
    return common(item);
}

ItemView toView(const IncomeItem& item) {
    return common(item);
}

ItemView toView(const NetWorthItem& item, const GoalResolver& goals) {
    ItemView v = common(item);
    v.isNetWorth = true;
    v.isEmergencyFund = item.isEmergencyFund;
    v.goal = item.goal;
    // A link that names a goal shows that goal's id and its shared name.
    if (const Goal* g = goals.find(item.goal)) {
        v.goalId = g->id;
        v.goalName = OptionalText(goals.nameOf(g));
    } else if (item.goal) {
        // A link that matches no goal is shown trimmed. Example: " House " gives goalName "House",
        // while a link that is only whitespace leaves goalName absent.
        const QStringView text = trimmedView(*item.goal);
        if (text.isEmpty())
            return v;
        // Most links need no trimming: the item's own copy serves.
        v.goalName = text.size() == item.goal->size() ? item.goal : OptionalText(text.toString());
    }
    return v;
}

QVariantMap toItemMap(const ItemView& item) {
    QVariantMap m{
        {QStringLiteral("id"), item.id},
        {QStringLiteral("type"), item.type.text()},
        {QStringLiteral("category"), item.category.text()},
        {QStringLiteral("description"), item.description.text()},
        {QStringLiteral("amount"), item.amount},
        {QStringLiteral("monthYear"), item.monthYear.text()},
    };
    // Goal keys are written only when present, so a map without "goal" reads back as an item
    // without a link.
    if (item.isNetWorth) {
        m.insert(QStringLiteral("isEmergencyFund"), item.isEmergencyFund);
        if (item.goal)
            m.insert(QStringLiteral("goal"), *item.goal);
        if (item.goalId)
            m.insert(QStringLiteral("goalId"), *item.goalId);
        if (item.goalName)
            m.insert(QStringLiteral("goalName"), *item.goalName);
    }
    return m;
}

ExpenseItem expenseFromMap(const QVariantMap& map) {
    return fromMap<ExpenseItem>(map);
}

IncomeItem incomeFromMap(const QVariantMap& map) {
    return fromMap<IncomeItem>(map);
}

NetWorthItem netWorthFromMap(const QVariantMap& map) {
    NetWorthItem r = fromMap<NetWorthItem>(map);
    r.isEmergencyFund = map.value(QStringLiteral("isEmergencyFund")).toBool();
    const auto goal = map.constFind(QStringLiteral("goal"));
    // A missing, invalid or null goal value leaves the record without a link, while an empty
    // string still sets one.
    if (goal != map.cend() && goal->isValid() && !goal->isNull())
        r.goal = goal->toString();
    return r;
}

} // namespace pno
