/*
 * Tests how page keys map to titles, body pages and navigation entries, and how the bridge follows
 * the app state. A lookup by key falls back to the dashboard for any key that does not match
 * exactly, whether by case or by surrounding spaces. The navigation model lists eight pages in a
 * fixed order and holds settings apart. The bridge reports page changes, onboarding dismissal and
 * notices through its signals, after a start with in-memory preferences and no arguments.
 */
#include "app_bridge.h"
#include "app_startup.h"
#include "app_state.h"
#include "nav_model.h"
#include "storage/csv_storage.h"
#include "storage/file_writer.h"
#include "storage/preferences.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTest>

using namespace pno;

class TstNavModel : public QObject {
    Q_OBJECT
private slots:
    void pageTitle_data();
    void pageTitle();
    void bodyPage_data();
    void bodyPage();
    void navigationOrder();
    void modelRoles();
    void bridgeFollowsState();
};

// Keys match exactly and by case: an unknown key, an empty one, or "Expense" with a capital all
// get the dashboard's title.
void TstNavModel::pageTitle_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("title");
    QTest::newRow("dashboard") << "dashboard"
                               << "Dashboard";
    QTest::newRow("networth") << "networth"
                              << "Net Worth";
    QTest::newRow("income") << "income"
                            << "Income";
    QTest::newRow("expense") << "expense"
                             << "Expenses";
    QTest::newRow("goals") << "goals"
                           << "Goals";
    QTest::newRow("accounts") << "accounts"
                              << "Accounts";
    QTest::newRow("transfers") << "transfers"
                               << "Auto Transfers";
    QTest::newRow("settings") << "settings"
                              << "Settings";
    QTest::newRow("emergency") << "emergency"
                               << "Emergency Fund";
    QTest::newRow("unknown") << "budget"
                             << "Dashboard";
    QTest::newRow("empty") << ""
                           << "Dashboard";
    QTest::newRow("case matters") << "Expense"
                                  << "Dashboard";
}

void TstNavModel::pageTitle() {
    QFETCH(QString, key);
    QFETCH(QString, title);
    QCOMPARE(pageInfo(shownPage(key)).title, title);
}

// Each real key maps to the page of the same key. A key with a leading space is not trimmed and
// falls back to the dashboard like an unknown one.
void TstNavModel::bodyPage_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("page");
    for (const char* key : {"dashboard", "networth", "income", "expense", "goals", "accounts",
                            "transfers", "emergency", "settings"})
        QTest::newRow(key) << key << key;
    QTest::newRow("unknown") << "reports"
                             << "dashboard";
    QTest::newRow("empty") << ""
                           << "dashboard";
    QTest::newRow("padded") << " goals"
                            << "dashboard";
}

void TstNavModel::bodyPage() {
    QFETCH(QString, key);
    QFETCH(QString, page);
    QCOMPARE(pageKey(shownPage(key)), page);
}

// Reads the entries in model order and checks both keys and icon names against fixed lists, so
// reordering the navigation or swapping an icon fails here.
void TstNavModel::navigationOrder() {
    QStringList keys;
    QStringList icons;
    for (const Page page : NavModel::entries()) {
        keys << pageKey(page);
        icons << pageInfo(page).icon;
    }
    // The emergency fund comes right after the goals.
    QCOMPARE(keys, QStringList({"dashboard", "networth", "income", "expense", "goals", "emergency",
                                "accounts", "transfers"}));
    QCOMPARE(icons,
             QStringList({"grid_view", "account_balance_wallet", "trending_up", "trending_down",
                          "track_changes", "shield", "account_balance", "swap_horiz"}));
    // Settings sits apart.
    QVERIFY(!keys.contains("settings"));
    QCOMPARE(NavModel::settingsIcon(), QString("settings"));
    QCOMPARE(pageKey(NavModel::apartEntry()), QString("settings"));
}

// Roles are looked up by name through roleNames(), so the test does not depend on their numbers.
// Row 3 is expense and row 5 is the emergency fund with its shield icon, as in navigationOrder.
// Row 8 is one past the last of the eight rows, so its data is an invalid variant.
void TstNavModel::modelRoles() {
    NavModel model;
    QCOMPARE(model.rowCount(), 8);
    const auto roles = model.roleNames();
    const int keyRole = roles.key("key");
    const int labelRole = roles.key("label");
    const int iconRole = roles.key("iconName");
    QCOMPARE(model.data(model.index(3), keyRole).toString(), QString("expense"));
    QCOMPARE(model.data(model.index(3), labelRole).toString(), QString("Expenses"));
    QCOMPARE(model.data(model.index(5), iconRole).toString(), QString("shield"));
    QCOMPARE(model.data(model.index(7), iconRole).toString(), QString("swap_horiz"));
    QCOMPARE(model.data(model.index(3), roles.key("page")).value<Page>(), Page::Expense);
    QVERIFY(!model.data(model.index(8), keyRole).isValid());
    QCOMPARE(model.settingsKey(), QString("settings"));
}

void TstNavModel::bridgeFollowsState() {
    auto ownPrefs = std::make_unique<MemoryPreferences>();
    MemoryPreferences& prefs = *ownPrefs;
    Startup startup(std::move(ownPrefs), std::make_shared<AtomicFileWriter>(), nullptr);
    // start reports no error here, and it leaves a state and a storage to read below.
    QVERIFY(!startup.start({}));
    AppState& state = *startup.state();
    CsvStorage& storage = *startup.storage();

    // The bridge is given only a null argument, yet the checks below show that it follows the
    // state this startup created.
    AppBridge bridge(nullptr);
    QCOMPARE(bridge.page(), QString("dashboard"));
    QVERIFY(bridge.showOnboarding());
    QSignalSpy pageChanged(&bridge, &AppBridge::pageChanged);
    QSignalSpy currencyChanged(&bridge, &AppBridge::currencyChanged);
    // One page change emits pageChanged once and leaves currencyChanged silent.
    state.setPage("transfers");
    QCOMPARE(pageChanged.count(), 1);
    QCOMPARE(currencyChanged.count(), 0);
    QCOMPARE(bridge.pageTitle(), QString("Auto Transfers"));
    QCOMPARE(bridge.bodyPage(), Page::Transfers);
    // An unknown key is kept as the page string, while the title and the body page fall back to
    // the dashboard.
    state.setPage("nowhere");
    QCOMPARE(bridge.pageTitle(), QString("Dashboard"));
    QCOMPARE(bridge.bodyPage(), Page::Dashboard);
    QCOMPARE(bridge.page(), QString("nowhere"));

    // Dismissing the slides is remembered at once and only shown once.
    QSignalSpy onboarding(&bridge, &AppBridge::showOnboardingChanged);
    // Dismissal is written to the preferences and to storage straight away, and exactly one change
    // signal fires.
    bridge.dismissOnboarding();
    QVERIFY(!bridge.showOnboarding());
    QCOMPARE(onboarding.count(), 1);
    QCOMPARE(prefs.flag(kPrefOnboardingDone), std::optional<bool>(true));
    QVERIFY(storage.onboardingDone());

    QSignalSpy notices(&bridge, &AppBridge::notice);
    // notify hands its text and colour on unchanged as the two arguments of the notice signal.
    bridge.notify("Saved", QColor("#26A69A"));
    QCOMPARE(notices.count(), 1);
    QCOMPARE(notices.at(0).at(0).toString(), QString("Saved"));
    QCOMPARE(notices.at(0).at(1).value<QColor>(), QColor("#26A69A"));
}

PNO_TEST_MAIN(TstNavModel)

#include "tst_nav_model.moc"
