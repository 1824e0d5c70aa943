/*
 * Turns a map of item fields from QML into a net-worth, income or expense item and hands it to
 * AppState's add or update call for that kind. A kind matching none of the three cases does
 * nothing.
 */
#include "item_save.h"

#include "app_state.h"
#include "item_view.h"

namespace pno {

void addItemFromMap(AppState& state, TransactionType kind, const QVariantMap& map) {
    switch (kind) {
    case TransactionType::networth:
        state.addNwItem(netWorthFromMap(map));
        break;
    case TransactionType::income:
        state.addIncItem(incomeFromMap(map));
        break;
    case TransactionType::expense:
        state.addExpItem(expenseFromMap(map));
        break;
    }
}

// The map is converted the same way as for adding. Which item gets replaced is left to AppState's
// update call.
void updateItemFromMap(AppState& state, TransactionType kind, const QVariantMap& map) {
    switch (kind) {
    case TransactionType::networth:
        state.updateNwItem(netWorthFromMap(map));
        break;
    case TransactionType::income:
        state.updateIncItem(incomeFromMap(map));
        break;
    case TransactionType::expense:
        state.updateExpItem(expenseFromMap(map));
        break;
    }
}

} // namespace pno
