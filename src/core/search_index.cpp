#include "search_index.h"

#include <QChar>

#include <algorithm>
#include <cstring>
#include <string.h>
#include <tuple>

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
        const void* found =
            memmem(from, static_cast<size_t>(end - from), needle.data(), needle.size());
        if (!found)
            break;
        entry = entryAt(static_cast<std::uint32_t>(static_cast<const char*>(found) - base), entry);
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
