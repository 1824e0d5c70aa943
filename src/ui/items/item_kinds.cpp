/*
 * Holds the fixed facts the three item pages differ in, plus small text and colour helpers they
 * share. kindInfo indexes a table by the kind's number, kindFromInt guards that number when it
 * comes from QML, and kindForPage reads the kind from the page table.
 */
#include "item_kinds.h"

#include "formatters.h"
#include "pages.h"

#include <array>

namespace pno {

const ItemKindInfo& kindInfo(TransactionType kind) {
    static const std::array<ItemKindInfo, 3> infos = {{
        {TransactionType::NetWorth,
         QStringLiteral("Net Worth"),
         {QStringLiteral("Asset"), QStringLiteral("Liability")}},
        {TransactionType::Income,
         QStringLiteral("Income"),
         {QStringLiteral("Active Income"), QStringLiteral("Passive Income")}},
        {TransactionType::Expense,
         QStringLiteral("Expense"),
         {QStringLiteral("Essential"), QStringLiteral("Non Essential")}},
    }};
    // The table is ordered by the enum's numbers 0, 1 and 2, so the kind serves directly as the
    // index.
    return infos[static_cast<size_t>(kind)];
}

std::optional<TransactionType> kindForPage(const QString& pageKey) {
    const std::optional<Page> page = pageForKey(pageKey);
    return page ? pageInfo(*page).kind : std::nullopt;
}

std::optional<TransactionType> kindFromInt(int value) {
    // Only 0, 1 and 2 pass, matching the three entries of the kindInfo table.
    if (value < 0 || value > 2)
        return std::nullopt;
    return static_cast<TransactionType>(value);
}

QColor typeColor(const QString& type, quint32 accentArgb) {
    struct Entry {
        const char16_t* type;
        quint32 argb;
    };
    static constexpr std::array<Entry, 6> table = {{
        {u"Asset", 0xFF26A69A},
        {u"Liability", 0xFFEF5350},
        {u"Active Income", 0xFF039BE5},
        {u"Passive Income", 0xFF66BB6A},
        {u"Essential", 0xFF78909C},
        {u"Non Essential", 0xFFFFA726},
    }};
    // Matching is exact and case-sensitive against the table's type names; any other text falls
    // through to the accent.
    for (const Entry& e : table) {
        if (type == QStringView(e.type))
            return QColor::fromRgba(e.argb);
    }
    return QColor::fromRgba(accentArgb);
}

QString entriesText(qsizetype n) {
    // Example: 1 gives "1 entry", while 0 and 2 give "0 entries" and "2 entries".
    return QString::number(n) + (n == 1 ? QStringLiteral(" entry") : QStringLiteral(" entries"));
}

QString monthShortWithYear(const QString& key) {
    const QString name = monthShort(key);
    if (name == key) // not a month key: shown as it is
        return key;
    // The year is the text before the first hyphen of the key, so "2026-03" gives the short name
    // followed by " 2026".
    return name + QLatin1Char(' ') + key.section(QLatin1Char('-'), 0, 0);
}

} // namespace pno
