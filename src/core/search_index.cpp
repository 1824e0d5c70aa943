#include "search_index.h"

#include <QChar>

#include <algorithm>
#include <cstring>
#include <string.h>
#include <string_view>
#include <tuple>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pno {

namespace {

bool isAscii(const QString& text) {
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

struct Pending {
    QString month;
    qint64 id;
    TransactionType kind;
    qsizetype index;
    const QString* description;
    const QString* category;
    double amount;
};

template <typename Item>
void collect(std::vector<Pending>& out, const QList<Item>& items, TransactionType kind) {
    for (qsizetype i = 0; i < items.size(); ++i) {
        const Item& item = items.at(i);
        out.push_back({item.monthYear, item.id, kind, i, &item.description.text(),
                       &item.category.text(), item.amount});
    }
}

// Where `needle` (not empty) first occurs in [from, end), or null. A keystroke scans every
// entry's text, tens of megabytes at a million items: compared 16 bytes at a time on the
// needle's first and last byte, with the rest checked only where both agree, that takes a
// fraction of memmem's time.
const char* findText(const char* from, const char* end, std::string_view needle) {
    const size_t n = needle.size();
    if (static_cast<size_t>(end - from) < n)
        return nullptr;
    if (n == 1)
        return static_cast<const char*>(
            std::memchr(from, needle[0], static_cast<size_t>(end - from)));
    const char* p = from;
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(needle.front());
    const __m128i last = _mm_set1_epi8(needle.back());
    // Every start in the block, p to p + 15, ends inside the text.
    for (; static_cast<size_t>(end - p) >= 16 + n - 1; p += 16) {
        const __m128i starts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i ends = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 1));
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpeq_epi8(starts, first), _mm_cmpeq_epi8(ends, last))));
        while (mask != 0) {
            const int at = __builtin_ctz(mask);
            if (std::memcmp(p + at + 1, needle.data() + 1, n - 2) == 0)
                return p + at;
            mask &= mask - 1;
        }
    }
#endif
    return static_cast<const char*>(memmem(p, static_cast<size_t>(end - p), needle.data(), n));
}

} // namespace

std::string foldForSearch(const QString& text) {
    // Most texts are plain ASCII: lower-case them byte by byte.
    if (isAscii(text)) {
        std::string out(static_cast<size_t>(text.size()), '\0');
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char c = static_cast<char>(text.at(i).unicode());
            out[static_cast<size_t>(i)] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
        }
        return out;
    }
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString kept;
    kept.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            kept.append(c);
    }
    // Qt folds one character to one: the sharp s, which folds to two, is done by hand.
    return kept.toCaseFolded()
        .replace(QChar(0x00DF), QStringLiteral("ss"))
        .replace(QChar(0x1E9E), QStringLiteral("ss"))
        .toStdString();
}

bool SearchIndex::build(const QList<NetWorthItem>& nw, const QList<IncomeItem>& inc,
                        const QList<ExpenseItem>& exp, const std::function<bool()>& cancelled) {
    std::vector<Pending> all;
    all.reserve(static_cast<size_t>(nw.size() + inc.size() + exp.size()));
    collect(all, nw, TransactionType::NetWorth);
    collect(all, inc, TransactionType::Income);
    collect(all, exp, TransactionType::Expense);
    // Newest first: month keys compare as text ("2026-03" after "2025-12"); then the newer id
    // (ids are creation times), then kind and position for a fixed order.
    std::sort(all.begin(), all.end(), [](const Pending& a, const Pending& b) {
        if (a.month != b.month)
            return a.month > b.month;
        return std::tie(b.id, a.kind, b.index) < std::tie(a.id, b.kind, a.index);
    });

    m_text.clear();
    m_starts.clear();
    m_kinds.clear();
    m_indexes.clear();
    m_amounts.clear();
    m_starts.reserve(all.size());
    m_kinds.reserve(all.size());
    m_indexes.reserve(all.size());
    m_amounts.reserve(all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        if (cancelled && i % 4096 == 0 && cancelled()) {
            *this = SearchIndex();
            return false;
        }
        const Pending& p = all[i];
        m_starts.push_back(static_cast<std::uint32_t>(m_text.size()));
        m_kinds.push_back(p.kind);
        m_indexes.push_back(p.index);
        m_amounts.push_back(p.amount);
        m_text += foldForSearch(*p.description);
        m_text += '\x01';
        m_text += foldForSearch(*p.category);
        m_text += '\x02';
    }
    return true;
}

size_t SearchIndex::entryAt(std::uint32_t at, size_t from) const {
    // Gallop: the first entry starting after `at` lies in (from + step / 2, from + step].
    const size_t n = m_starts.size();
    size_t low = from;
    size_t step = 1;
    while (low + step < n && m_starts[low + step] <= at) {
        low += step;
        step *= 2;
    }
    const auto first = m_starts.begin() + static_cast<std::ptrdiff_t>(low);
    const auto last = m_starts.begin() + static_cast<std::ptrdiff_t>(std::min(n, low + step));
    return static_cast<size_t>(std::upper_bound(first, last, at) - m_starts.begin()) - 1;
}

SearchResult SearchIndex::find(const QString& query, qsizetype limit) const {
    SearchResult r;
    std::string needle = foldForSearch(query.trimmed());
    // The field separators never match.
    std::erase_if(needle, [](char c) { return c == '\x01' || c == '\x02'; });
    if (needle.empty() || m_starts.empty())
        return r;
    const char* const base = m_text.data();
    const char* const end = base + m_text.size();
    const size_t n = m_starts.size();
    size_t entry = 0;
    const char* from = base;
    while (from < end) {
        const char* found = findText(from, end, needle);
        if (!found)
            break;
        entry = entryAt(static_cast<std::uint32_t>(found - base), entry);
        const auto k = static_cast<size_t>(m_kinds[entry]);
        ++r.total;
        ++r.count[k];
        r.sum[k] += m_amounts[entry];
        if (static_cast<qsizetype>(r.hits.size()) < limit)
            r.hits.push_back({m_kinds[entry], m_indexes[entry]});
        // One match per entry: go on from the next entry.
        if (++entry >= n)
            break;
        from = base + m_starts[entry];
    }
    return r;
}

} // namespace pno
