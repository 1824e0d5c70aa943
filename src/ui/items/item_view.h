#pragma once

#include "models.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace pno {

// One item as the list pages show and hand it around: the record's fields plus, for a
// net-worth item, its goal link resolved against the goals. The texts are the record's own
// shared copies, so a month of cards costs pointers, not strings.
struct ItemView {
    qint64 id = 0;
    SharedText type;
    SharedText category;
    SharedText description;
    double amount = 0;
    SharedText monthYear;
    bool isNetWorth = false;
    bool isEmergencyFund = false;
    OptionalText goal;            // the stored text
    std::optional<qint64> goalId; // the goal it names, if any
    OptionalText goalName;        // the goal's name, else the trimmed text, else absent

    friend bool operator==(const ItemView&, const ItemView&) = default;
};

} // namespace pno

// Its members hold no pointers into themselves, so a row inserted into a long month moves
// the rows after it by memmove.
Q_DECLARE_TYPEINFO(pno::ItemView, Q_RELOCATABLE_TYPE);

namespace pno {

// Finds the goal a link names (first goal whose folded name equals the folded link), with
// the goal names folded once rather than per item.
class GoalResolver {
public:
    explicit GoalResolver(const QList<Goal>& goals);
    [[nodiscard]] const Goal* find(GoalLink link) const;
    // The name of a goal `find` gave, one copy for every item that names it.
    [[nodiscard]] const SharedText& nameOf(const Goal* goal) const {
        return m_names.at(goal - m_goals.constData());
    }

private:
    QList<Goal> m_goals;
    QList<SharedText> m_names;
    QHash<QString, qsizetype> m_firstByName;
};

[[nodiscard]] ItemView toView(const ExpenseItem& item);
[[nodiscard]] ItemView toView(const IncomeItem& item);
[[nodiscard]] ItemView toView(const NetWorthItem& item, const GoalResolver& goals);

// Whether a card made earlier still shows the record as it stands, with the goals unchanged.
// Amounts compare bit for bit, since -0 and 0 or two NaNs may be written differently.
[[nodiscard]] bool viewShows(const ItemView& view, const ExpenseItem& item);
[[nodiscard]] bool viewShows(const ItemView& view, const IncomeItem& item);
[[nodiscard]] bool viewShows(const ItemView& view, const NetWorthItem& item);

// The item map: "id", "type", "category", "description", "amount", "monthYear", and for net
// worth "isEmergencyFund", "goal", "goalId", "goalName" where present.
[[nodiscard]] QVariantMap toItemMap(const ItemView& item);

// Records from a result map; "goalId" and "goalName" are ignored.
[[nodiscard]] ExpenseItem expenseFromMap(const QVariantMap& map);
[[nodiscard]] IncomeItem incomeFromMap(const QVariantMap& map);
[[nodiscard]] NetWorthItem netWorthFromMap(const QVariantMap& map);

} // namespace pno
