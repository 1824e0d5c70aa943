/*
 * Checks the page table against the Page enum and against the screens built from it. Every enum
 * value has one row, and each row has a unique, non-empty key that round-trips through the key
 * lookups. Each row's screen file must exist in the resources. The other-pages list must drop the
 * shown page, and item pages must carry their transaction kind. Finally, the bridge must emit just
 * the change signals that fit each kind of state change.
 */
#include "app_bridge.h"
#include "app_startup.h"
#include "app_state.h"
#include "page_table.h"
#include "pages.h"
#include "storage/csv_storage.h"
#include "storage/file_writer.h"
#include "storage/preferences.h"
#include "test_support.h"

#include <QFile>
#include <QMetaEnum>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace pno;

class TstPageTable : public QObject {
    Q_OBJECT
private slots:
    void everyPageHasOneRow();
    void keysRoundTrip();
    void screensExist();
    void otherPagesLeaveOutTheShownOne_data();
    void otherPagesLeaveOutTheShownOne();
    void itemPagesCarryTheirKind_data();
    void itemPagesCarryTheirKind();
    void bridgeNotifiesWhatChanged_data();
    void bridgeNotifiesWhatChanged();
};

// The row count must equal the enum's key count, and each value must find its own row, so adding a
// Page without a row fails here.
void TstPageTable::everyPageHasOneRow() {
    const QMetaEnum pages = QMetaEnum::fromType<Page>();
    QCOMPARE(pageTable().size(), pages.keyCount());
    for (int i = 0; i < pages.keyCount(); ++i) {
        const auto page = Page(pages.value(i));
        QCOMPARE(pageInfo(page).page, page);
    }
}

// Each key must be unique and non-empty and must lead back to its own page through both lookups.
void TstPageTable::keysRoundTrip() {
    QSet<QString> keys;
    for (const PageInfo& info : pageTable()) {
        QVERIFY(!info.key.isEmpty());
        QVERIFY2(!keys.contains(info.key), qPrintable(info.key));
        keys.insert(info.key);
        QCOMPARE(pageForKey(info.key), std::optional<Page>(info.page));
        QCOMPARE(shownPage(info.key), info.page);
    }
    // Lookup is exact: "Goals" with a capital is unknown, giving nullopt from pageForKey and the
    // dashboard from shownPage.
    QCOMPARE(pageForKey(QStringLiteral("Goals")), std::nullopt);
    QCOMPARE(shownPage(QStringLiteral("Goals")), Page::Dashboard);
}

void TstPageTable::screensExist() {
    for (const PageInfo& info : pageTable()) {
        // screenUrl gives a qrc URL, and dropping its first three characters leaves the resource
        // path QFile reads; for example "qrc:/x.qml" becomes ":/x.qml".
        const QString file = PageTable::screenUrl(info.page).toString().mid(3); // "qrc" -> ":"
        QVERIFY2(QFile::exists(file), qPrintable(file));
    }
}

// The expected values are indexes into the nine rows. Showing expense, at index 3, drops 3;
// showing settings, the last row, drops 8.
void TstPageTable::otherPagesLeaveOutTheShownOne_data() {
    QTest::addColumn<Page>("shown");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("dashboard") << Page::Dashboard << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
    QTest::newRow("expense") << Page::Expense << QList<int>{0, 1, 2, 4, 5, 6, 7, 8};
    QTest::newRow("settings, the last") << Page::Settings << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
}

void TstPageTable::otherPagesLeaveOutTheShownOne() {
    QFETCH(Page, shown);
    QFETCH(QList<int>, expected);
    QCOMPARE(pageTable().size(), 9);
    QCOMPARE(PageTable::otherPages(shown), expected);
}

// The three item pages give their TransactionType as an int. Goals has no kind, so its "kind"
// property is an invalid variant.
void TstPageTable::itemPagesCarryTheirKind_data() {
    QTest::addColumn<Page>("page");
    QTest::addColumn<QVariant>("kind");
    QTest::addColumn<QString>("objectName");
    QTest::newRow("net worth") << Page::NetWorth << QVariant(int(TransactionType::NetWorth))
                               << "networthScreen";
    QTest::newRow("income") << Page::Income << QVariant(int(TransactionType::Income))
                            << "incomeScreen";
    QTest::newRow("expense") << Page::Expense << QVariant(int(TransactionType::Expense))
                             << "expenseScreen";
    QTest::newRow("goals") << Page::Goals << QVariant() << "goalsScreen";
}

void TstPageTable::itemPagesCarryTheirKind() {
    QFETCH(Page, page);
    QFETCH(QVariant, kind);
    QFETCH(QString, objectName);
    const QVariantMap properties = PageTable::screenProperties(page);
    QCOMPARE(properties.value(QStringLiteral("objectName")).toString(), objectName);
    QCOMPARE(properties.value(QStringLiteral("kind")), kind);
    // Where a row has a kind, itemPage maps that kind back to the same page.
    if (pageInfo(page).kind)
        QCOMPARE(itemPage(*pageInfo(page).kind), page);
}

// Operations are 0 page, 1 month, 2 currency, 3 adding an expense item and 4 loading a folder
// after start. Expected names are in sorted order to match the sorted list of spies that fired.
// Adding an item fires none of the watched signals.
void TstPageTable::bridgeNotifiesWhatChanged_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<QStringList>("signalsSeen");
    QTest::newRow("page") << 0 << QStringList{"pageChanged"};
    QTest::newRow("month") << 1 << QStringList{"monthChanged"};
    QTest::newRow("currency") << 2 << QStringList{"accentColorChanged", "currencyChanged"};
    QTest::newRow("item") << 3 << QStringList{};
    QTest::newRow("loaded")
        << 4 << QStringList{"accentColorChanged", "currencyChanged", "folderDisplayPathChanged",
                            "isLoadedChanged",    "monthChanged",    "pageChanged",
                            "saveStatusChanged"};
}

void TstPageTable::bridgeNotifiesWhatChanged() {
    QFETCH(int, operation);
    QFETCH(QStringList, signalsSeen);
    QTemporaryDir dir;
    auto prefs = std::make_unique<MemoryPreferences>();
    // The loaded case starts with no folder, so that setting one later loads it; every other case
    // starts with the temporary folder already set.
    if (operation != 4)
        prefs->setText(kPrefDataFolder, dir.path());
    Startup startup(std::move(prefs), std::make_shared<AtomicFileWriter>(), nullptr);
    QVERIFY(!startup.start({}));
    AppState& state = *startup.state();
    CsvStorage& storage = *startup.storage();
    AppBridge bridge(nullptr);

    const QStringList names = {
        "pageChanged",  "isLoadedChanged",   "accentColorChanged",    "currencyChanged",
        "monthChanged", "saveStatusChanged", "showOnboardingChanged", "folderDisplayPathChanged"};
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const QString& name : names) {
        // The "2" prefix is what Qt's SIGNAL() macro puts before a signature, so each spy connects
        // by name to a signal that takes no arguments.
        const QByteArray signature = "2" + name.toLatin1() + "()";
        spies.push_back(std::make_unique<QSignalSpy>(&bridge, signature.constData()));
    }
    switch (operation) {
    case 0:
        state.setPage(pageKey(Page::Goals));
        break;
    case 1:
        state.setMonthIdx(3);
        break;
    // Changing the currency through the tweaks also fires accentColorChanged, as the expected list
    // shows.
    case 2: {
        AppTweaks tweaks = state.tweaks();
        tweaks.currency = QStringLiteral("EUR");
        state.setTweaks(tweaks);
        break;
    }
    case 3: {
        ExpenseItem item;
        item.id = 1;
        item.amount = 5;
        state.addExpItem(item);
        break;
    }
    case 4:
        // Both calls must report no error: the folder is set on the storage first, then the state
        // is initialised from it.
        QVERIFY(!storage.setFolder(dir.path()));
        QVERIFY(!state.init(&storage));
        break;
    }
    QStringList seen;
    for (std::size_t i = 0; i < spies.size(); ++i) {
        if (!spies[i]->isEmpty())
            seen << names.at(int(i));
    }
    seen.sort();
    QCOMPARE(seen, signalsSeen);
    // Lets the saves queued by the operation finish before the test returns and its objects, the
    // temporary folder among them, are destroyed.
    state.waitForSaves();
}

PNO_TEST_MAIN(TstPageTable)

#include "tst_page_table.moc"
