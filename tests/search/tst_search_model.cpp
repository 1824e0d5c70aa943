/*
 * Checks SearchModel against a real AppState. A query matches item text regardless of case, and
 * hits come newest month first with formatted amounts. Totals and sums are given as text. The
 * index behind a query is built on a worker thread, so tests either wait on isPreparing with QTRY
 * or check what the model shows while it prepares. A data change drops the hits and starts a
 * rebuild, while a paused model drops its hits and waits until resumed. Choosing a hit moves the
 * state to that month's page and opens its card, or asks for the edit form when the month is not
 * among those listed.
 */
#include "app_constants.h"
#include "app_state.h"
#include "clock.h"
#include "formatters.h"
#include "search_model.h"
#include "test_support.h"
#include "transaction_screen_model.h"

#include <QSignalSpy>
#include <QTest>

using namespace pno;

namespace {

// Every expense made here is Essential with category Insurance, so a query for "insur" matches
// each one through its category, whatever the description says.
ExpenseItem expense(qint64 id, const QString& month, const QString& description, double amount) {
    return {id,   QStringLiteral("Essential"), QStringLiteral("Insurance"), description, amount,
            month};
}

// Every income made here is Active Income with category Refunds.
IncomeItem income(qint64 id, const QString& month, const QString& description, double amount) {
    return {id,   QStringLiteral("Active Income"), QStringLiteral("Refunds"), description, amount,
            month};
}

// Returns one hit as the map that QML reads, with keys such as month, kind, amountText and
// shownMonth.
QVariantMap rowAt(const SearchModel& m, int row) {
    return m.results().at(row).toMap();
}

// The index is made on a worker thread; the query's results follow it.
void searchFor(SearchModel& m, const QString& query) {
    m.setQuery(query);
    QTRY_VERIFY(!m.isPreparing());
}

} // namespace

class TstSearchModel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The fixed clock puts January 2025 at kMonths().at(0), which makes that the newest listed
        // month. INR gives the ₹ sign and the lakh grouping seen in the expected texts.
        test::fixClock(QDateTime(QDate(2025, 1, 15), QTime(10, 0)));
        setCurrentCurrency(QStringLiteral("INR"));
    }
    void cleanupTestCase() { test::releaseClock(); }

    void rowsAndTotals() {
        AppState state;
        state.addExpItems({expense(1, kMonths().at(3), QStringLiteral("Car insurance"), 9500.5),
                           expense(2, QStringLiteral("2019-06"), QStringLiteral("Home"), 4000)});
        state.addIncItem(income(3, kMonths().at(0), QStringLiteral("Insurance claim"), 150000));
        SearchModel model(&state);
        // With no query set yet, there is no count text at all.
        QCOMPARE(model.totalText(), QString());
        // Three hits: "Car insurance" by its description, "Home" only through its Insurance
        // category, and "Insurance claim". Expenses sum 9500.5 + 4000 = 13500.5, shown as ₹13.5K;
        // income 150000 is shown as ₹1.5 L.
        searchFor(model, QStringLiteral("INSUR"));
        QCOMPARE(model.total(), 3);
        QCOMPARE(model.totalText(), QStringLiteral("3 matches"));
        QCOMPARE(model.sumsText(), QStringLiteral("Expenses ₹13.5K \u00B7 Income ₹1.5 L"));
        // Rows run newest first: the income in kMonths().at(0), then the expense in
        // kMonths().at(3), then the one from 2019-06.
        const QVariantMap newest = rowAt(model, 0);
        QCOMPARE(newest.value("month").toString(), QStringLiteral("January 2025"));
        QCOMPARE(newest.value("kind").toString(), QStringLiteral("Income"));
        QCOMPARE(newest.value("category").toString(), QStringLiteral("Refunds"));
        QCOMPARE(newest.value("description").toString(), QStringLiteral("Insurance claim"));
        QCOMPARE(newest.value("amountText").toString(), QStringLiteral("₹1.5 L"));
        QCOMPARE(newest.value("amountExact").toString(), QStringLiteral("₹1,50,000"));
        QVERIFY(newest.value("shownMonth").toBool());
        QCOMPARE(rowAt(model, 1).value("amountExact").toString(), QStringLiteral("₹9,500.50"));
        QCOMPARE(rowAt(model, 2).value("month").toString(), QStringLiteral("June 2019"));
        // 2019-06 lies outside the months kMonths() lists, so shownMonth is false for that row.
        QVERIFY(!rowAt(model, 2).value("shownMonth").toBool());

        // Once the index is built, a new query is answered at once, with no waiting.
        model.setQuery(QStringLiteral("claim"));
        QCOMPARE(model.totalText(), QStringLiteral("1 match"));
        model.setQuery(QStringLiteral("mortgage"));
        QCOMPARE(model.totalText(), QStringLiteral("No matches"));
        // With no matches, the sums text is empty.
        QCOMPARE(model.sumsText(), QString());
    }

    void followsDataChanges() {
        AppState state;
        SearchModel model(&state);
        searchFor(model, QStringLiteral("rent"));
        QCOMPARE(model.total(), 0);
        QSignalSpy spy(&model, &SearchModel::resultsChanged);
        state.addExpItem(expense(5, kMonths().at(1), QStringLiteral("Rent"), 30000));
        // Shown at once: the old hits go, the index is made again.
        QCOMPARE(spy.count(), 1);
        QVERIFY(model.isPreparing());
        QCOMPARE(model.totalText(), QStringLiteral("Searching\u2026"));
        QTRY_COMPARE(model.total(), 1);
        QCOMPARE(model.totalText(), QStringLiteral("1 match"));
    }

    void queryWaitsForTheIndex() {
        AppState state;
        state.addExpItem(expense(1, kMonths().at(2), QStringLiteral("Rent"), 30000));
        state.setPage(QStringLiteral("dashboard"));
        SearchModel model(&state);
        QSignalSpy preparing(&model, &SearchModel::preparingChanged);
        QVERIFY(!model.isPreparing());
        // The first query starts the build, since the constructor started none.
        model.setQuery(QStringLiteral("rent"));
        QVERIFY(model.isPreparing());
        QCOMPARE(preparing.count(), 1);
        QCOMPARE(model.totalText(), QStringLiteral("Searching\u2026"));
        QCOMPARE(model.total(), 0);
        QVERIFY(model.results().isEmpty());
        QCOMPARE(model.sumsText(), QString());
        model.choose(0); // nothing to choose yet
        QCOMPARE(state.page(), QStringLiteral("dashboard"));
        QTRY_VERIFY(!model.isPreparing());
        // preparingChanged fires once when the build starts and once when it finishes.
        QCOMPARE(preparing.count(), 2);
        QCOMPARE(model.totalText(), QStringLiteral("1 match"));
        QCOMPARE(rowAt(model, 0).value("description").toString(), QStringLiteral("Rent"));
    }

    // A change while the index is made: what is found is of the items as they are now, not
    // of the lists the first build began with.
    void changeDuringTheBuild() {
        AppState state;
        QList<ExpenseItem> many;
        // Twenty thousand items make the build take long enough for the two changes below to land
        // while it is still running.
        for (qint64 id = 1; id <= 20000; ++id)
            many.append(expense(id, kMonths().at(3), QStringLiteral("Groceries"), 10));
        state.addExpItems(many);
        SearchModel model(&state);
        model.setQuery(QStringLiteral("rent"));
        QVERIFY(model.isPreparing());
        state.addExpItem(expense(99999, kMonths().at(1), QStringLiteral("Rent"), 30000));
        // Deleting an item is a second change made during the same build.
        state.deleteExpItem(1);
        QTRY_VERIFY(!model.isPreparing());
        QCOMPARE(model.total(), 1);
        // The one hit is the Rent item added mid-build. Choosing it moves the state to its month,
        // index 1, on the expense page.
        model.choose(0);
        QCOMPARE(state.monthIdx(), 1);
        QCOMPARE(state.page(), QStringLiteral("expense"));
    }

    // Hidden (the panel closed), the model neither follows the items nor makes an index, and
    // lets go of one the items left behind; shown again, it catches up.
    void hiddenModelCatchesUpWhenShown() {
        AppState state;
        state.addExpItem(expense(4, kMonths().at(2), QStringLiteral("Rent"), 30000));
        SearchModel model(&state);
        searchFor(model, QStringLiteral("rent"));
        // Pausing and resuming with no change in between keeps the built index and its hits.
        model.setPaused(true);
        model.setPaused(false);
        QVERIFY(!model.isPreparing()); // nothing changed: the index stands
        QCOMPARE(model.total(), 1);

        model.setPaused(true);
        // A change while paused drops the hits at once but starts no build.
        state.addExpItem(expense(5, kMonths().at(1), QStringLiteral("Rent"), 30000));
        QVERIFY(!model.isPreparing());
        QCOMPARE(model.total(), 0);
        QVERIFY(model.results().isEmpty());
        model.choose(0); // the old hits are gone
        QCOMPARE(state.monthIdx(), 0);
        model.setPaused(false);
        // Resuming after a change starts the skipped build, which then finds both Rent items.
        QVERIFY(model.isPreparing());
        QTRY_COMPARE(model.total(), 2);
    }

    void hidingGivesUpTheBuild() {
        AppState state;
        state.addExpItem(expense(5, kMonths().at(1), QStringLiteral("Rent"), 30000));
        SearchModel model(&state);
        model.setQuery(QStringLiteral("rent"));
        QVERIFY(model.isPreparing());
        QSignalSpy preparing(&model, &SearchModel::preparingChanged);
        model.setPaused(true);
        QVERIFY(!model.isPreparing());
        QCOMPARE(preparing.count(), 1);
        QTest::qWait(50); // a build that had finished meanwhile is not taken
        QCOMPARE(model.total(), 0);
        // No index has been taken, so the count text still reads Searching….
        QCOMPARE(model.totalText(), QStringLiteral("Searching\u2026"));
        // The build let go of the items' list.
        QTRY_VERIFY(state.expItems().isDetached());
        model.setPaused(false);
        model.prepare();
        QVERIFY(model.isPreparing());
        QTRY_COMPARE(model.total(), 1);
    }

    void choosingOpensMonthPageAndCard() {
        AppState state;
        state.addExpItems({expense(7, kMonths().at(5), QStringLiteral("Rent"), 30000),
                           expense(8, kMonths().at(5), QStringLiteral("Food"), 300)});
        state.setPage(QStringLiteral("dashboard"));
        SearchModel model(&state);
        searchFor(model, QStringLiteral("rent"));
        // Both items are in kMonths().at(5), so choosing moves the state to month index 5.
        model.choose(0);
        QCOMPARE(state.monthIdx(), 5);
        QCOMPARE(state.page(), QStringLiteral("expense"));
        // The page made after the choice takes the card.
        TransactionScreenModel page(&state, QStringLiteral("expense"));
        QVERIFY(page.items()->isExpanded(7));
        QVERIFY(!page.items()->isExpanded(8));
    }

    void choosingOnAShownFilteredPage() {
        AppState state;
        state.addExpItems({expense(7, kMonths().at(0), QStringLiteral("Rent"), 30000),
                           expense(8, kMonths().at(2), QStringLiteral("Rent"), 300)});
        state.setPage(QStringLiteral("expense"));
        TransactionScreenModel page(&state, QStringLiteral("expense"));
        page.toggleType(QStringLiteral("Non Essential")); // hides both
        QSignalSpy opened(&page, &TransactionScreenModel::cardOpened);
        SearchModel model(&state);
        searchFor(model, QStringLiteral("rent"));
        // Hits run newest first, so row 1 is the item in kMonths().at(2).
        model.choose(1); // the older one
        QCOMPARE(state.monthIdx(), 2);
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.first().first().toLongLong(), 8);
        // Choosing on the page already shown clears the type filter that hid the item and expands
        // its card.
        QVERIFY(page.items()->isExpanded(8));
        QVERIFY(page.selectedTypes().isEmpty());
    }

    void choosingAnOlderMonthOpensTheForm() {
        AppState state;
        state.addExpItem(expense(9, QStringLiteral("2019-06"), QStringLiteral("Rent"), 30000));
        state.setPage(QStringLiteral("dashboard"));
        SearchModel model(&state);
        QSignalSpy edit(&model, &SearchModel::editRequested);
        searchFor(model, QStringLiteral("rent"));
        // 2019-06 has no month page, so the page and month stay where they were. editRequested
        // carries 2 as its first argument and the item as a map.
        model.choose(0);
        QCOMPARE(edit.count(), 1);
        QCOMPARE(edit.first().at(0).toInt(), 2);
        const QVariantMap item = edit.first().at(1).toMap();
        QCOMPARE(item.value("id").toLongLong(), 9);
        QCOMPARE(item.value("monthYear").toString(), QStringLiteral("2019-06"));
        QCOMPARE(state.page(), QStringLiteral("dashboard"));
        QCOMPARE(state.monthIdx(), 0);
    }
};

PNO_TEST_MAIN(TstSearchModel)
#include "tst_search_model.moc"
