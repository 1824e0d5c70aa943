/*
 * Checks the asset allocation table that a DashboardModel exposes for the selected month. Each row
 * shows a category's actual share of the month's assets and a planned share, which comes from the
 * stored map or, without a stored value, from the actual share rounded to a whole percent. It also
 * shows an editable field and the difference in money. A Fixture stores planned shares, adds the
 * month's assets and reads whole columns back; editing tests run startEditing, then setFieldText
 * per row, then save or cancel. Other tests cover validation, field texts across rebuilds and
 * month changes, and row changes reported as moves and inserts rather than resets.
 */
#include "app_constants.h"
#include "app_state.h"
#include "asset_allocation_model.h"
#include "clock.h"
#include "dashboard_model.h"
#include "formatters.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTest>

using namespace pno;

namespace {

// Builds an asset of the month `back` months before the current one, where 0 is the current month.
// The static counter gives each item made here its own id across all tests.
NetWorthItem asset(const QString& category, double amount, int back = 0) {
    static qint64 id = 1;
    return {id++,   QStringLiteral("Asset"), category, QStringLiteral("d"),
            amount, kMonths().at(back),      false,    std::nullopt};
}

// A state with assets in the current month, in the given order and amounts.
struct Fixture {
    // Must stay the first member: members are built in declaration order, so the state exists
    // before the dashboard takes its address, and the dashboard exists before the allocation
    // reference is bound.
    AppState state;
    DashboardModel dashboard{&state};
    // Refers into the dashboard, so it is only valid while this Fixture lives.
    AssetAllocationModel& model = *dashboard.allocation();

    // All assets go in through a single addNwItems call after the stored shares are set.
    explicit Fixture(const QList<std::pair<QString, double>>& assets,
                     const QList<std::pair<QString, double>>& planned = {}) {
        // Stored shares first, as after a load: a field text is made when its category first
        // appears and is not refreshed by later stored changes.
        for (const auto& [category, pct] : planned)
            state.setAssetPlannedPct(category, pct);
        QList<NetWorthItem> items;
        for (const auto& [category, amount] : assets)
            items.append(asset(category, amount));
        state.addNwItems(items);
    }

    // Gathers one text field of every row, top to bottom, through a pointer to member, so one
    // helper serves the category, actual, planned, field and difference columns.
    [[nodiscard]] QStringList column(QString AllocationRow::*field) const {
        QStringList out;
        for (const AllocationRow& row : model.rows())
            out.append(row.*field);
        return out;
    }
    // Types texts[i] into the i-th row's field, looked up by that row's category at the moment of
    // typing. The list must not be longer than the row count, since rows().at would fail. An empty
    // list types nothing and leaves the fields as built.
    void type(const QStringList& texts) {
        for (qsizetype i = 0; i < texts.size(); ++i)
            model.setFieldText(model.rows().at(i).category, texts.at(i));
    }
};

using Shares = QList<std::pair<QString, double>>;

} // namespace

class TstAssetAllocationModel : public QObject {
    Q_OBJECT
private slots:
    // The clock and currency are fixed so that the month keys and the "$" texts expected below do
    // not depend on when the tests run.
    void initTestCase() {
        test::fixClock(QDateTime(QDate(2025, 1, 15), QTime(10, 0)));
        setCurrentCurrency(QStringLiteral("USD"));
    }
    void cleanupTestCase() { test::releaseClock(); }

    // Each row gives the month's assets (category, amount) and the stored planned shares. It then
    // gives the expected texts per row, in row order: actual share with one decimal, planned share
    // as a whole percent, field text, and difference as compact and exact amounts.
    void shownShares_data() {
        QTest::addColumn<Shares>("assets");
        QTest::addColumn<Shares>("planned");
        QTest::addColumn<QStringList>("actual");
        QTest::addColumn<QStringList>("plannedTexts");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("differences");
        QTest::addColumn<QStringList>("differencesExact");

        // 600 of 1000 is 60.0%. Without a stored share the planned share is the actual one
        // rounded, so the plan matches and both differences are $0.
        QTest::newRow("nothing stored: planned follows actual")
            << Shares{{QStringLiteral("Stocks"), 600}, {QStringLiteral("Cash"), 400}} << Shares{}
            << QStringList{QStringLiteral("60.0%"), QStringLiteral("40.0%")}
            << QStringList{QStringLiteral("60%"), QStringLiteral("40%")}
            << QStringList{QStringLiteral("60"), QStringLiteral("40")}
            << QStringList{QStringLiteral("$0"), QStringLiteral("$0")}
            << QStringList{QStringLiteral("$0"), QStringLiteral("$0")};
        // Gold is 100 of 400 (25%), planned at the stored 12.5%. 12.5% of 400 is 50, and 100 − 50
        // gives +$50: the difference is the amount minus the planned amount.
        QTest::newRow("stored 12.5 shows as 13")
            << Shares{{QStringLiteral("Stocks"), 300}, {QStringLiteral("Gold"), 100}}
            << Shares{{QStringLiteral("Gold"), 12.5}}
            << QStringList{QStringLiteral("75.0%"), QStringLiteral("25.0%")}
            << QStringList{QStringLiteral("75%"), QStringLiteral("13%")}
            << QStringList{QStringLiteral("75"), QStringLiteral("13")}
            // The difference follows the stored share, not its rounded text.
            << QStringList{QStringLiteral("$0"), QStringLiteral("+$50")}
            << QStringList{QStringLiteral("$0"), QStringLiteral("+$50")};
        // 62.5 rounds to 63 and 37.5 to 38, so the defaults sum to 101. The differences use the
        // rounded shares: 625 − 630 = −5 and 375 − 380 = −5.
        QTest::newRow("default rounds half away from zero")
            << Shares{{QStringLiteral("A"), 625}, {QStringLiteral("B"), 375}} << Shares{}
            << QStringList{QStringLiteral("62.5%"), QStringLiteral("37.5%")}
            << QStringList{QStringLiteral("63%"), QStringLiteral("38%")}
            << QStringList{QStringLiteral("63"), QStringLiteral("38")}
            << QStringList{QStringLiteral("-$5"), QStringLiteral("-$5")}
            << QStringList{QStringLiteral("-$5"), QStringLiteral("-$5")};
        // The total is 2,000,000 with both shares planned at 50%, or 1,000,000 each. Stocks is
        // 234,567.50 over and Cash as much under. The compact text keeps one decimal of thousands
        // and the exact one keeps cents.
        QTest::newRow("off plan both ways")
            << Shares{{QStringLiteral("Stocks"), 1234567.5}, {QStringLiteral("Cash"), 765432.5}}
            << Shares{{QStringLiteral("Stocks"), 50}, {QStringLiteral("Cash"), 50}}
            << QStringList{QStringLiteral("61.7%"), QStringLiteral("38.3%")}
            << QStringList{QStringLiteral("50%"), QStringLiteral("50%")}
            << QStringList{QStringLiteral("50"), QStringLiteral("50")}
            << QStringList{QStringLiteral("+$234.6K"), QStringLiteral("-$234.6K")}
            << QStringList{QStringLiteral("+$234,567.50"), QStringLiteral("-$234,567.50")};
        // With a zero total the shares come out as 0.0% and every difference as $0.
        QTest::newRow("assets totalling 0")
            << Shares{{QStringLiteral("A"), 0}, {QStringLiteral("B"), 0}} << Shares{}
            << QStringList{QStringLiteral("0.0%"), QStringLiteral("0.0%")}
            << QStringList{QStringLiteral("0%"), QStringLiteral("0%")}
            << QStringList{QStringLiteral("0"), QStringLiteral("0")}
            << QStringList{QStringLiteral("$0"), QStringLiteral("$0")}
            << QStringList{QStringLiteral("$0"), QStringLiteral("$0")};
    }
    // Compares every column of the Fixture in row order. The total text must be the dashboard's
    // asset figure run through formatAmount.
    void shownShares() {
        QFETCH(Shares, assets);
        QFETCH(Shares, planned);
        Fixture f(assets, planned);
        QTEST(f.column(&AllocationRow::actualText), "actual");
        QTEST(f.column(&AllocationRow::plannedText), "plannedTexts");
        QTEST(f.column(&AllocationRow::fieldText), "fields");
        QTEST(f.column(&AllocationRow::differenceText), "differences");
        QTEST(f.column(&AllocationRow::differenceExact), "differencesExact");
        QCOMPARE(f.model.totalText(), formatAmount(f.dashboard.assets()));
    }

    // Each row gives the month's assets, the stored shares, the texts typed into the fields in row
    // order, whether save succeeds and the running total shown before saving. It also gives the
    // error message, the categories marked invalid in row order, and the stored map afterwards,
    // which is only checked on success.
    void save_data() {
        QTest::addColumn<Shares>("assets");
        QTest::addColumn<Shares>("planned");
        QTest::addColumn<QStringList>("typed"); // empty: save what the fields hold
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("runningTotal");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("invalid");
        QTest::addColumn<Shares>("afterwards"); // the planned map after the save

        // Shared by several rows. The rows list Stocks, Bonds and Cash, largest amount first, and
        // typed texts go into them in that order.
        const Shares three{{QStringLiteral("Stocks"), 500},
                           {QStringLiteral("Bonds"), 300},
                           {QStringLiteral("Cash"), 200}};
        // Nothing is typed, so the fields hold the defaults 60 and 40. These sum to 100 and are
        // stored as new entries in row order.
        QTest::newRow("defaults save unchanged, in list order")
            << Shares{{QStringLiteral("Stocks"), 600}, {QStringLiteral("Cash"), 400}} << Shares{}
            << QStringList{} << true << QStringLiteral("Total: 100%") << QString() << QStringList{}
            << Shares{{QStringLiteral("Stocks"), 60}, {QStringLiteral("Cash"), 40}};
        // Every field is a valid number but 50 + 30 + 15 = 95, so only the sum message appears and
        // no row is marked.
        QTest::newRow("95 in all: the sum message")
            << three << Shares{}
            << QStringList{QStringLiteral("50"), QStringLiteral("30"), QStringLiteral("15")}
            << false << QStringLiteral("Total: 95%")
            << QStringLiteral("Planned % must add up to 100% — currently 95%.") << QStringList{}
            << Shares{};
        // 120 is above range, "word" is not a number and −5 is below range. The running total
        // counts the word as 0 and the others as typed (120 + 0 − 5 = 115). The list message names
        // every bad field in row order and takes precedence over the wrong sum.
        QTest::newRow("out of range, a word and a negative: the list message")
            << three << Shares{}
            << QStringList{QStringLiteral("120"), QStringLiteral("word"), QStringLiteral("-5")}
            << false << QStringLiteral("Total: 115%")
            << QStringLiteral("Enter a number from 0-100 for Stocks, Bonds, Cash.")
            << QStringList{QStringLiteral("Stocks"), QStringLiteral("Bonds"),
                           QStringLiteral("Cash")}
            << Shares{};
        // The blank Bonds field adds 0, so the total is exactly 100, yet the field is still
        // rejected as not a number.
        QTest::newRow("an empty field counts 0 and is invalid")
            << three << Shares{}
            << QStringList{QStringLiteral("50"), QString(), QStringLiteral("50")} << false
            << QStringLiteral("Total: 100%")
            << QStringLiteral("Enter a number from 0-100 for Bonds.")
            << QStringList{QStringLiteral("Bonds")} << Shares{};
        // 33.33 + 33.33 + 33.34 makes 100 up to floating-point error, so the save passes. The
        // spaces around the second value are ignored and the stored shares keep their decimals.
        QTest::newRow("thirds within the tolerance")
            << three << Shares{}
            << QStringList{QStringLiteral("33.33"), QStringLiteral(" 33.33 "),
                           QStringLiteral("33.34")}
            << true << QStringLiteral("Total: 100%") << QString() << QStringList{}
            << Shares{{QStringLiteral("Stocks"), 33.33},
                      {QStringLiteral("Bonds"), 33.33},
                      {QStringLiteral("Cash"), 33.34}};
        // 99.99 misses 100 by 0.01, which is outside the tolerance. The running total and the
        // message show the two decimals instead of rounding to 100%.
        QTest::newRow("thirds outside the tolerance: the sum with its decimals")
            << three << Shares{}
            << QStringList{QStringLiteral("33.33"), QStringLiteral("33.33"),
                           QStringLiteral("33.33")}
            << false << QStringLiteral("Total: 99.99%")
            << QStringLiteral("Planned % must add up to 100% — currently 99.99%.") << QStringList{}
            << Shares{};
        // "inf" and "nan" are rejected like words and count 0 toward the total, so only Cash's 100
        // is summed.
        QTest::newRow("not a finite number")
            << three << Shares{}
            << QStringList{QStringLiteral("inf"), QStringLiteral("nan"), QStringLiteral("100")}
            << false << QStringLiteral("Total: 100%")
            << QStringLiteral("Enter a number from 0-100 for Stocks, Bonds.")
            << QStringList{QStringLiteral("Stocks"), QStringLiteral("Bonds")} << Shares{};
        // Gold's field was made from the stored 12.5 as "13" and Stocks' field from the stored 87,
        // so saving the untouched fields stores 13 and 87 (sum 100). Land has no row this month
        // and keeps its entry. Updated entries stay in their existing order.
        QTest::newRow("stored 12.5 saves as 13; other stored categories stay")
            << Shares{{QStringLiteral("Stocks"), 300}, {QStringLiteral("Gold"), 100}}
            << Shares{{QStringLiteral("Land"), 40},
                      {QStringLiteral("Gold"), 12.5},
                      {QStringLiteral("Stocks"), 87}}
            << QStringList{} << true << QStringLiteral("Total: 100%") << QString() << QStringList{}
            << Shares{{QStringLiteral("Land"), 40},
                      {QStringLiteral("Gold"), 13},
                      {QStringLiteral("Stocks"), 87}};
    }
    // Runs one save scenario: edit, type and check the running total. It then counts only those
    // changed signals that carry the Planned part, and snapshots the stored entries before saving
    // so a failed save can be shown to change nothing.
    void save() {
        QFETCH(Shares, assets);
        QFETCH(Shares, planned);
        QFETCH(QStringList, typed);
        QFETCH(bool, stored);
        QFETCH(QStringList, invalid);
        Fixture f(assets, planned);
        f.model.startEditing();
        f.type(typed);
        QTEST(f.model.runningTotalText(), "runningTotal");

        int notifications = 0;
        connect(&f.state, &AppState::changed, this, [&](StateParts parts) {
            if (parts & StatePart::Planned)
                ++notifications;
        });
        const QList<PlannedPct::Entry> before = f.state.plannedPct().entries();

        QCOMPARE(f.model.save(), stored);
        QTEST(f.model.errorMessage(), "message");
        QCOMPARE(f.model.invalidCategories(), invalid);
        // A successful save ends editing; a failed one keeps the editor open.
        QCOMPARE(f.model.editing(), !stored);
        // The per-row invalid flags must name the same categories, in the same order, as
        // invalidCategories.
        QStringList marked;
        for (const AllocationRow& row : f.model.rows()) {
            if (row.invalid)
                marked.append(row.category);
        }
        QCOMPARE(marked, invalid);
        // On failure the stored map is untouched and no Planned notification was sent.
        if (!stored) {
            QCOMPARE(f.state.plannedPct().entries(), before);
            QCOMPARE(notifications, 0);
            // Every field keeps what was typed.
            if (!typed.isEmpty())
                QCOMPARE(f.column(&AllocationRow::fieldText), typed);
            return;
        }
        QFETCH(Shares, afterwards);
        QCOMPARE(f.state.plannedPct().entries(), afterwards);
        // One notification (and save) per category of the month; new categories were added in
        // list order (see the planned map above).
        QCOMPARE(notifications, f.model.count());
    }

    // Equal assets give rows A, B, C. After saving 33.33, 33.33 and 33.34, each planned text
    // rounds to 33%, while the fields keep the typed decimals.
    void savedSharesShowRounded() {
        Fixture f({{QStringLiteral("A"), 1}, {QStringLiteral("B"), 1}, {QStringLiteral("C"), 1}});
        f.model.startEditing();
        f.type({QStringLiteral("33.33"), QStringLiteral("33.33"), QStringLiteral("33.34")});
        QVERIFY(f.model.save());
        QCOMPARE(
            f.column(&AllocationRow::plannedText),
            (QStringList{QStringLiteral("33%"), QStringLiteral("33%"), QStringLiteral("33%")}));
        // The fields keep the typed texts for the next edit.
        QCOMPARE(f.column(&AllocationRow::fieldText),
                 (QStringList{QStringLiteral("33.33"), QStringLiteral("33.33"),
                              QStringLiteral("33.34")}));
    }

    // After a failed save marks all three rows, typing into B clears the error message with
    // exactly one errorMessageChanged and unmarks only B. A and C stay marked and editing
    // continues. "wor" is still not a number, so the unmarking comes from typing, not from a new
    // check.
    void typingUnmarksOneField() {
        Fixture f({{QStringLiteral("A"), 5}, {QStringLiteral("B"), 3}, {QStringLiteral("C"), 2}});
        f.model.startEditing();
        f.type({QStringLiteral("120"), QStringLiteral("word"), QStringLiteral("-5")});
        QVERIFY(!f.model.save());
        QSignalSpy message(&f.model, &AssetAllocationModel::errorMessageChanged);
        f.model.setFieldText(QStringLiteral("B"), QStringLiteral("wor"));
        QCOMPARE(message.count(), 1);
        QCOMPARE(f.model.errorMessage(), QString());
        QCOMPARE(f.model.invalidCategories(),
                 (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
        QVERIFY(f.model.rows().at(0).invalid);
        QVERIFY(!f.model.rows().at(1).invalid);
        QVERIFY(f.model.editing());
    }

    // Each row gives the texts typed for A and then B, the expected running total text, and
    // whether that total counts as 100.
    void runningTotal_data() {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::newRow("exactly 100") << QStringList{QStringLiteral("70"), QStringLiteral("30")}
                                     << QStringLiteral("Total: 100%") << true;
        // 70 + 30.02 makes 100.02, which is past the tolerance, and the text shows the decimals.
        QTest::newRow("off by more than the tolerance")
            << QStringList{QStringLiteral("70"), QStringLiteral("30.02")}
            << QStringLiteral("Total: 100.02%") << false;
        // "abc" adds 0 and 150 is summed even though it is out of range, so the total shows 150%.
        QTest::newRow("words count 0, out of range counts as typed")
            << QStringList{QStringLiteral("abc"), QStringLiteral("150")}
            << QStringLiteral("Total: 150%") << false;
        // An empty field adds 0, leaving a negative total that is shown with its sign.
        QTest::newRow("negative total") << QStringList{QStringLiteral("-80"), QStringLiteral("")}
                                        << QStringLiteral("Total: -80%") << false;
    }
    // The spy starts after startEditing, so it counts only emissions caused by typing. At least
    // one is required; the exact count is not fixed.
    void runningTotal() {
        QFETCH(QStringList, typed);
        Fixture f({{QStringLiteral("A"), 5}, {QStringLiteral("B"), 3}});
        f.model.startEditing();
        QSignalSpy spy(&f.model, &AssetAllocationModel::runningTotalChanged);
        f.type(typed);
        QTEST(f.model.runningTotalText(), "text");
        QTEST(f.model.runningTotalOk(), "ok");
        QVERIFY(spy.count() >= 1);
    }

    // B's stored 12.5 gives the field "13". A has no stored share, so 5 of 8 is 62.5% and its
    // field is "63". Cancel after a failed save puts both fields back to those texts, leaves
    // editing, and clears the message and the marks. The stored map still holds only B.
    void cancelRestoresPlannedValues() {
        Fixture f({{QStringLiteral("A"), 5}, {QStringLiteral("B"), 3}},
                  {{QStringLiteral("B"), 12.5}});
        f.model.startEditing();
        f.type({QStringLiteral("x"), QStringLiteral("99")});
        QVERIFY(!f.model.save());
        f.model.cancel();
        QCOMPARE(f.column(&AllocationRow::fieldText),
                 (QStringList{QStringLiteral("63"), QStringLiteral("13")}));
        QVERIFY(!f.model.editing());
        QCOMPARE(f.model.errorMessage(), QString());
        QVERIFY(f.model.invalidCategories().isEmpty());
        QCOMPARE(f.state.plannedPct().size(), 1);
    }

    // The current month holds Stocks 600 and Cash 400; the previous month holds Gold 50 and Cash
    // 50. A field keeps its typed text while its category stays in the rows. A category that
    // dropped out gets a fresh field from its planned default when it returns.
    void textsSurviveRebuildsAndMonthChanges() {
        Fixture f({{QStringLiteral("Stocks"), 600}, {QStringLiteral("Cash"), 400}});
        f.state.addNwItems(
            {asset(QStringLiteral("Gold"), 50, 1), asset(QStringLiteral("Cash"), 50, 1)});
        f.model.startEditing();
        f.type({QStringLiteral("70"), QStringLiteral("2")});

        // An unrelated change keeps the edit in progress.
        f.state.addExpItem({99, QStringLiteral("Essential"), QStringLiteral("Food"),
                            QStringLiteral("x"), 10, kMonths().at(0)});
        QCOMPARE(f.column(&AllocationRow::fieldText),
                 (QStringList{QStringLiteral("70"), QStringLiteral("2")}));

        // Another month: Cash keeps its text, Gold is new, Stocks is dropped.
        f.state.setMonthIdx(1);
        // The edit stays open across the month change. Gold is new there and starts at its default
        // 50, which is 50 of 100.
        QVERIFY(f.model.editing());
        QCOMPARE(f.column(&AllocationRow::category),
                 (QStringList{QStringLiteral("Gold"), QStringLiteral("Cash")}));
        QCOMPARE(f.column(&AllocationRow::fieldText),
                 (QStringList{QStringLiteral("50"), QStringLiteral("2")}));

        // A month without assets, then back: Stocks starts again from its planned value.
        f.state.setMonthIdx(5);
        // Month 5 has no assets, so every row is dropped, but editing stays on.
        QCOMPARE(f.model.count(), 0);
        QVERIFY(f.model.editing());
        f.state.setMonthIdx(0);
        QVERIFY(f.model.editing());
        // Both categories were dropped in the empty month, so coming back rebuilds both fields
        // from the defaults 60 and 40. Cash's typed "2" is lost as well.
        QCOMPARE(f.column(&AllocationRow::fieldText),
                 (QStringList{QStringLiteral("60"), QStringLiteral("40")}));
    }

    // Typed field texts survive a stored change to A and a second startEditing.
    void enteringEditModeKeepsTexts() {
        Fixture f({{QStringLiteral("A"), 5}, {QStringLiteral("B"), 5}});
        f.model.startEditing();
        f.type({QStringLiteral("10"), QStringLiteral("20")});
        // Leaving through a stored change elsewhere does not refresh the fields either.
        f.state.setAssetPlannedPct(QStringLiteral("A"), 77);
        f.model.startEditing();
        QCOMPARE(f.column(&AllocationRow::fieldText),
                 (QStringList{QStringLiteral("10"), QStringLiteral("20")}));
        // The planned column does follow the new stored 77, unlike the field.
        QCOMPARE(f.model.rows().at(0).plannedText, QStringLiteral("77%"));
    }

    // Rows stay ordered by descending amount. Adding 10 to B makes it 13 against A's 5, which must
    // arrive as one row move. A new category must arrive as one insert, with no removals and no
    // model reset.
    void rowsChangeInPlace() {
        Fixture f({{QStringLiteral("A"), 5}, {QStringLiteral("B"), 3}});
        QSignalSpy reset(&f.model, &QAbstractItemModel::modelReset);
        QSignalSpy removed(&f.model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&f.model, &QAbstractItemModel::rowsInserted);
        QSignalSpy moved(&f.model, &QAbstractItemModel::rowsMoved);
        f.state.addNwItem(asset(QStringLiteral("B"), 10)); // B overtakes A
        QCOMPARE(f.column(&AllocationRow::category),
                 (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
        QCOMPARE(moved.count(), 1);
        f.state.addNwItem(asset(QStringLiteral("C"), 1));
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(removed.count(), 0);
        QCOMPARE(reset.count(), 0);
    }
};

PNO_TEST_MAIN(TstAssetAllocationModel)
#include "tst_asset_allocation_model.moc"
