/*
 * Keeps the bookkeeping of history steps: which state parts a Change holds values for, forgetting
 * values equal to the data set so an unchanged save records nothing, a rough memory estimate, and
 * the undo and redo stacks. Pushing a new step empties the redo stack and trims the oldest undo
 * steps beyond kLimit. Taking a step moves it out; the caller applies it and pushes it onto the
 * other stack.
 */
#include "change_history.h"

namespace pno {

StateParts Change::parts() const {
    // A whole data set touches every data part, so the single fields are not looked at.
    if (whole)
        return kAllDataParts;
    StateParts parts;
    const auto add = [&parts](bool has, StatePart part) {
        if (has)
            parts |= part;
    };
    add(!exp.isEmpty(), StatePart::ExpItems);
    add(!inc.isEmpty(), StatePart::IncItems);
    add(!nw.isEmpty(), StatePart::NwItems);
    add(goals.has_value(), StatePart::Goals);
    add(efEntries.has_value(), StatePart::EfEntries);
    add(efTargetMonths.has_value(), StatePart::EfTarget);
    add(tweaks.has_value(), StatePart::Settings);
    add(plannedPct.has_value(), StatePart::Planned);
    add(accounts.has_value(), StatePart::Accounts);
    add(transferRules.has_value(), StatePart::Rules);
    return parts;
}

void Change::dropUnchanged(const StorageData& data) {
    // Only the optional values are compared; item edits hold positions, not a value to compare.
    const auto drop = [](auto& value, const auto& current) {
        if (value && *value == current)
            value.reset();
    };
    drop(goals, data.goals);
    drop(efEntries, data.efEntries);
    drop(efTargetMonths, data.efTargetMonths);
    drop(tweaks, data.tweaks);
    drop(plannedPct, data.plannedPct);
    drop(accounts, data.accounts);
    drop(transferRules, data.transferRules);
}

qsizetype Change::bytes() const {
    qsizetype n = qsizetype(sizeof(Change)) + exp.bytes() + inc.bytes() + nw.bytes();
    // A small list kept whole is shared with nothing once the data set moved on: count it.
    const auto list = [&n](const auto& value) {
        if (value)
            n += value->capacity() * qsizetype(sizeof(value->front()));
    };
    list(goals);
    list(efEntries);
    list(accounts);
    list(transferRules);
    if (plannedPct)
        n += plannedPct->entries().capacity() * qsizetype(sizeof(PlannedPct::Entry));
    if (whole) {
        n += qsizetype(sizeof(StorageData)) +
             whole->expItems.capacity() * qsizetype(sizeof(ExpenseItem)) +
             whole->incItems.capacity() * qsizetype(sizeof(IncomeItem)) +
             whole->nwItems.capacity() * qsizetype(sizeof(NetWorthItem));
    }
    return n;
}

void ChangeHistory::push(Step step) {
    // A new step makes the redo steps unreachable, so they go first.
    m_redo.clear();
    m_undo.push_back(std::move(step));
    // With 100 steps kept, pushing a 101st drops the oldest.
    while (qsizetype(m_undo.size()) > kLimit)
        m_undo.pop_front();
}

std::optional<ChangeHistory::Step> ChangeHistory::takeUndo() {
    if (m_undo.empty())
        return std::nullopt;
    Step step = std::move(m_undo.back());
    m_undo.pop_back();
    return step;
}

std::optional<ChangeHistory::Step> ChangeHistory::takeRedo() {
    if (m_redo.empty())
        return std::nullopt;
    Step step = std::move(m_redo.back());
    m_redo.pop_back();
    return step;
}

bool ChangeHistory::clear() {
    // True when either stack held a step before clearing.
    const bool had = !m_undo.empty() || !m_redo.empty();
    m_undo.clear();
    m_redo.clear();
    return had;
}

qsizetype ChangeHistory::bytes() const {
    qsizetype n = 0;
    // Redo steps count too, each with its Step besides its change.
    for (const Step& s : m_undo)
        n += s.change.bytes() + qsizetype(sizeof(Step));
    for (const Step& s : m_redo)
        n += s.change.bytes() + qsizetype(sizeof(Step));
    return n;
}

} // namespace pno
