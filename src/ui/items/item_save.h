#pragma once

#include "models.h"

#include <QVariantMap>

namespace pno {

class AppState;

// The save actions behind the item form: a new record from the result map appended through
// the state, or the stored item with the map's id replaced in place.
void addItemFromMap(AppState& state, TransactionType kind, const QVariantMap& map);
void updateItemFromMap(AppState& state, TransactionType kind, const QVariantMap& map);

} // namespace pno
