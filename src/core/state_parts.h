#pragma once

#include <QFlags>

namespace pno {

// What one notification of the state says changed. Screens refresh only for the parts they
// read, so a page switch does not rebuild the item lists and an item edit keeps open cards.
enum class StatePart : unsigned {
    Page = 1U << 0,     // the shown page
    Month = 1U << 1,    // the selected month
    Filters = 1U << 2,  // one-shot filters handed to an item page
    NwItems = 1U << 3,  // net-worth items
    IncItems = 1U << 4, // income items
    ExpItems = 1U << 5, // expense items
    Goals = 1U << 6,
    EfEntries = 1U << 7,
    EfTarget = 1U << 8, // emergency-fund target in months
    Accounts = 1U << 9,
    Rules = 1U << 10,    // transfer rules
    Settings = 1U << 11, // currency and accent colour
    Planned = 1U << 12,  // planned asset shares
    Loaded = 1U << 13,   // the whole data set was (re)installed or the state became loaded
};
Q_DECLARE_FLAGS(StateParts, StatePart)
Q_DECLARE_OPERATORS_FOR_FLAGS(StateParts)

inline constexpr StateParts kNavigationParts{StatePart::Page | StatePart::Month |
                                             StatePart::Filters};
inline constexpr StateParts kItemParts{StatePart::NwItems | StatePart::IncItems |
                                       StatePart::ExpItems};
inline constexpr StateParts kDataParts{kItemParts | StatePart::Goals | StatePart::EfEntries |
                                       StatePart::EfTarget | StatePart::Accounts |
                                       StatePart::Rules | StatePart::Settings | StatePart::Planned};
// A whole data set replaced: every data part and the loaded flag.
inline constexpr StateParts kAllDataParts{kDataParts | StatePart::Loaded};
inline constexpr StateParts kAllParts{kAllDataParts | kNavigationParts};

} // namespace pno
