#pragma once

// Search across every month of the three item kinds: text is matched in the description and
// the category, without regard to case or accents. The index is prepared once per data change
// (folded texts in one byte buffer, newest item first), so a keystroke is one pass of memmem
// over that buffer, not a fold of a million QStrings.

#include "models.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pno {

// Lower case, accents removed, as UTF-8: the form both sides of a match are compared in.
[[nodiscard]] std::string foldForSearch(const QString& text);

struct SearchRef {
    TransactionType kind = TransactionType::Expense;
    qsizetype index = 0; // position in the stored list of that kind
};

struct SearchResult {
    std::vector<SearchRef> hits;      // the first `limit` matches, newest first
    qsizetype total = 0;              // every match
    std::array<qsizetype, 3> count{}; // matches per kind (TransactionType order)
    std::array<double, 3> sum{};      // amounts matched per kind
};

class SearchIndex {
public:
    // Whether it finished: `cancelled`, asked now and then, may cut it short (a build on a
    // worker thread whose lists went stale), leaving the index empty.
    bool build(const QList<NetWorthItem>& nw, const QList<IncomeItem>& inc,
               const QList<ExpenseItem>& exp, const std::function<bool()>& cancelled = {});
    [[nodiscard]] qsizetype size() const { return static_cast<qsizetype>(m_starts.size()); }

    // Matches of `query` (folded and trimmed first; empty matches nothing), newest month first
    // and within a month the newest id first.
    [[nodiscard]] SearchResult find(const QString& query, qsizetype limit) const;

private:
    // The entry holding text position `at`, searching onward from entry `from`: matches come
    // in text order and usually close together, so the search gallops from the last one.
    [[nodiscard]] size_t entryAt(std::uint32_t at, size_t from) const;

    std::string m_text; // per entry: folded description, '\x01', folded category, '\x02'
    // Per entry, in newest-first order, kept apart so a search walks small arrays.
    std::vector<std::uint32_t> m_starts; // where each entry's text begins in m_text
    std::vector<TransactionType> m_kinds;
    std::vector<qsizetype> m_indexes; // position in the stored list of that kind
    std::vector<double> m_amounts;
};

} // namespace pno
