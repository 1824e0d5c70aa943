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
        out.push_back(
            {item.monthYear, item.id, kind, i, &item.description, &item.category, item.amount});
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

void SearchIndex::build(const QList<NetWorthItem>& nw, const QList<IncomeItem>& inc,
                        const QList<ExpenseItem>& exp) {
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
    m_entries.clear();
    m_entries.reserve(all.size());
    for (const Pending& p : all) {
        m_entries.push_back({static_cast<std::uint32_t>(m_text.size()), p.kind, p.index, p.amount});
        m_text += foldForSearch(*p.description);
        m_text += '\x01';
        m_text += foldForSearch(*p.category);
        m_text += '\x02';
    }
}

SearchResult SearchIndex::find(const QString& query, qsizetype limit) const {
    SearchResult r;
    std::string needle = foldForSearch(query.trimmed());
    // The field separators never match.
    std::erase_if(needle, [](char c) { return c == '\x01' || c == '\x02'; });
    if (needle.empty() || m_entries.empty())
        return r;
    const char* const base = m_text.data();
    const char* const end = base + m_text.size();
    const char* from = base;
    size_t entry = 0;
    while (from < end) {
        const void* found =
            memmem(from, static_cast<size_t>(end - from), needle.data(), needle.size());
        if (!found)
            break;
        const auto at = static_cast<std::uint32_t>(static_cast<const char*>(found) - base);
        // The entry holding the match: entries are in text order, so search onward only.
        const auto next = std::upper_bound(
            m_entries.begin() + static_cast<std::ptrdiff_t>(entry), m_entries.end(), at,
            [](std::uint32_t pos, const Entry& e) { return pos < e.start; });
        entry = static_cast<size_t>(next - m_entries.begin()) - 1;
        const Entry& e = m_entries[entry];
        const auto k = static_cast<size_t>(e.kind);
        ++r.total;
        ++r.count[k];
        r.sum[k] += e.amount;
        if (static_cast<qsizetype>(r.hits.size()) < limit)
            r.hits.push_back({e.kind, e.index});
        // One match per entry: go on from the next entry.
        ++entry;
        if (entry >= m_entries.size())
            break;
        from = base + m_entries[entry].start;
    }
    return r;
}

} // namespace pno
