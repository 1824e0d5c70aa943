#pragma once

#include "data_set_io.h"

#include <QString>

namespace pno {

// What a save would do to cells that could not be read as written, for the notice that holds
// saves until the user decides: the first file with such cells, its first two cells
// ("expense_x.csv line 14, amount "1,5" would be saved as 0") and how many there are in all.
// Empty when every cell was read as written. Short rows count: their missing cells would be
// written empty.
[[nodiscard]] QString fallbackNoticeText(const LoadReport& report);

} // namespace pno
