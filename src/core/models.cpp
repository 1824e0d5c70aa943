/*
 * Implements the planned-percentage map and goal-link matching. PlannedPct searches its list of
 * entries linearly, so set overwrites an existing category in place and keeps the order in which
 * categories were first added. Goal lookups compare names after passing both sides through
 * foldName.
 */
#include "models.h"

#include "text.h"

namespace pno {

qsizetype PlannedPct::indexOf(const QString& category) const {
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].first == category)
            return i;
    }
    return -1;
}

void PlannedPct::set(const QString& category, double pct) {
    const qsizetype i = indexOf(category);
    if (i >= 0)
        m_entries[i].second = pct;
    else
        m_entries.append({category, pct});
}

std::optional<double> PlannedPct::value(const QString& category) const {
    const qsizetype i = indexOf(category);
    if (i < 0)
        return std::nullopt;
    return m_entries[i].second;
}

// At a million net-worth items every byte of a record counts.
static_assert(sizeof(OptionalText) == sizeof(void*), "a goal link is one pointer");

namespace {
QString linkKey(GoalLink link) {
    // No link gives an empty key, which both lookups below treat as never matching.
    return link.text() ? foldName(*link.text()) : QString();
}
} // namespace

bool goalNameMatches(GoalLink link, const QString& goalName) {
    const QString a = linkKey(link);
    return !a.isEmpty() && a == foldName(goalName);
}

std::optional<Goal> goalFor(GoalLink link, const QList<Goal>& goals) {
    const QString a = linkKey(link);
    if (a.isEmpty())
        return std::nullopt;
    // Returns a copy of the first goal that matches; later goals with the same folded name are
    // never reached.
    for (const Goal& g : goals) {
        if (a == foldName(g.name))
            return g;
    }
    return std::nullopt;
}

} // namespace pno
