#pragma once

#include "models.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace pno {

namespace pages {
Q_NAMESPACE
// Every page of the frame, in the order the screenshot tool walks them. QML sees it as `Page`.
enum class Page {
    Dashboard,
    NetWorth,
    Income,
    Expense,
    Goals,
    Emergency,
    Accounts,
    Transfers,
    Settings
};
Q_ENUM_NS(Page)
} // namespace pages
using pages::Page;

// Where a page's entry sits in the navigation.
enum class NavPlace {
    None, // reached from other pages only
    Main, // the column of entries, in table order
    Apart // the entry kept apart at the bottom
};

// One row of the page table: the only place that names a page.
struct PageInfo {
    Page page;
    QString key;   // the text stored and compared ("dashboard", "networth", ...)
    QString title; // the top bar's title and the navigation label
    QString icon;  // Material Icons ligature
    NavPlace nav;
    QString screen;                      // the QML file that shows it, as <folder>/<Type>
    std::optional<TransactionType> kind; // the item kind, for the item pages
};

[[nodiscard]] const QList<PageInfo>& pageTable();
[[nodiscard]] const PageInfo& pageInfo(Page page);
[[nodiscard]] QString pageKey(Page page);
// The page a key names; nothing for a key that names none.
[[nodiscard]] std::optional<Page> pageForKey(const QString& key);
// The page shown for a key: any key that names no page shows the dashboard.
[[nodiscard]] Page shownPage(const QString& key);
// The item page of a kind.
[[nodiscard]] Page itemPage(TransactionType kind);

} // namespace pno
