/*
 * Holds the single table of pages and the lookups built on it: by enum value, by stored key, and
 * from a transaction kind to its item page. The table is built once, on first use, and every
 * lookup reads it. pageInfo indexes the table by the enum's value, so the rows must stay in enum
 * order.
 */
#include "pages.h"

namespace pno {

const QList<PageInfo>& pageTable() {
    // This is a function-local static, built on the first call and kept for the life of the
    // program, so callers may hold references into it. The {} in the last column leaves the kind
    // empty for pages that list no items.
    static const QList<PageInfo> table = {
        {Page::Dashboard,
         QStringLiteral("dashboard"),
         QStringLiteral("Dashboard"),
         QStringLiteral("grid_view"),
         NavPlace::Main,
         QStringLiteral("dashboard/DashboardScreen"),
         {}},
        {Page::NetWorth, QStringLiteral("networth"), QStringLiteral("Net Worth"),
         QStringLiteral("account_balance_wallet"), NavPlace::Main,
         QStringLiteral("items/TransactionScreen"), TransactionType::NetWorth},
        {Page::Income, QStringLiteral("income"), QStringLiteral("Income"),
         QStringLiteral("trending_up"), NavPlace::Main, QStringLiteral("items/TransactionScreen"),
         TransactionType::Income},
        {Page::Expense, QStringLiteral("expense"), QStringLiteral("Expenses"),
         QStringLiteral("trending_down"), NavPlace::Main, QStringLiteral("items/TransactionScreen"),
         TransactionType::Expense},
        {Page::Goals,
         QStringLiteral("goals"),
         QStringLiteral("Goals"),
         QStringLiteral("track_changes"),
         NavPlace::Main,
         QStringLiteral("goals/GoalsScreen"),
         {}},
        {Page::Emergency,
         QStringLiteral("emergency"),
         QStringLiteral("Emergency Fund"),
         QStringLiteral("shield"),
         NavPlace::Main,
         QStringLiteral("emergency/EmergencyFundScreen"),
         {}},
        {Page::Accounts,
         QStringLiteral("accounts"),
         QStringLiteral("Accounts"),
         QStringLiteral("account_balance"),
         NavPlace::Main,
         QStringLiteral("accounts/AccountsScreen"),
         {}},
        {Page::Transfers,
         QStringLiteral("transfers"),
         QStringLiteral("Auto Transfers"),
         QStringLiteral("swap_horiz"),
         NavPlace::Main,
         QStringLiteral("transfers/AutoTransfersScreen"),
         {}},
        {Page::Settings,
         QStringLiteral("settings"),
         QStringLiteral("Settings"),
         QStringLiteral("settings"),
         NavPlace::Apart,
         QStringLiteral("settings/SettingsScreen"),
         {}},
    };
    return table;
}

const PageInfo& pageInfo(Page page) {
    // The table lists the pages in enum order.
    return pageTable().at(qsizetype(page));
}

QString pageKey(Page page) {
    return pageInfo(page).key;
}

std::optional<Page> pageForKey(const QString& key) {
    // This is a linear scan of the nine rows, and keys compare exactly, so case matters:
    // "Dashboard" names no page.
    for (const PageInfo& info : pageTable()) {
        if (info.key == key)
            return info.page;
    }
    return std::nullopt;
}

Page shownPage(const QString& key) {
    // An empty or unknown key gives Page::Dashboard.
    return pageForKey(key).value_or(Page::Dashboard);
}

Page itemPage(TransactionType kind) {
    switch (kind) {
    case TransactionType::NetWorth:
        return Page::NetWorth;
    case TransactionType::Income:
        return Page::Income;
    case TransactionType::Expense:
        // Expense breaks out to the return below, which also takes any value outside the enum's
        // three names.
        break;
    }
    return Page::Expense;
}

} // namespace pno
