/*
 * Turns the item form's result map into a record of the chosen kind and hands it to the state. A
 * new item is appended, and an edited item is updated. The kind picks both the map reader and the
 * state call.
 */
#include "item_save.h"

#include "app_state.h"
#include "item_view.h"

namespace pno {

void addItemFromMap(AppState& state, TransactionType kind, const QVariantMap& map) {
    switch (kind) {
    case TransactionType::NetWorth:
        state.addNwItem(netWorthFromMap(map));
        break;
    case TransactionType::Income:
        state.addIncItem(incomeFromMap(map));
        break;
    case TransactionType::Expense:
        state.addExpItem(expenseFromMap(map));
        break;
    }
}

// The record's id is read from the map, so the map must carry the id of the stored item being
// replaced.
void updateItemFromMap(AppState& state, TransactionType kind, const QVariantMap& map) {
    switch (kind) {
    case TransactionType::NetWorth:
        state.updateNwItem(netWorthFromMap(map));
        break;
    case TransactionType::Income:
        state.updateIncItem(incomeFromMap(map));
        break;
    case TransactionType::Expense:
        state.updateExpItem(expenseFromMap(map));
        break;
    }
}

} // namespace pno
