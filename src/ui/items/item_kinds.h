#pragma once

#include "models.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

namespace pno {

// What the three item pages differ in. The kind is TransactionType's number in QML:
// 0 net worth, 1 income, 2 expense.
struct ItemKindInfo {
    TransactionType kind;
    QString titleWord; // "Net Worth", "Income", "Expense"
    QStringList typeOptions;
};

[[nodiscard]] const ItemKindInfo& kindInfo(TransactionType kind);
// The kind an item page key stands for (the page table's kind); nothing for any other page.
[[nodiscard]] std::optional<TransactionType> kindForPage(const QString& pageKey);
// Out-of-range numbers are refused rather than read as some kind.
[[nodiscard]] std::optional<TransactionType> kindFromInt(int value);

// The colour of an item type; a type outside the fixed table is shown in the accent colour.
[[nodiscard]] QColor typeColor(const QString& type, quint32 accentArgb);

// "1 entry", "2 entries".
[[nodiscard]] QString entriesText(qsizetype n);
// The month list's entry: "Mar 2026". The year tells the two Marches of the 24 months apart.
[[nodiscard]] QString monthShortWithYear(const QString& key);

} // namespace pno
