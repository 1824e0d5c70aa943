/*
 * Exercises TransactionScreenModel, the per-page view (expense, income or networth) that an
 * AppState feeds with the month shown, and checks it through its TransactionListModel of ItemView
 * cards and its chips, tiles and texts. Each test fills a fresh AppState through the fixtures,
 * builds one or more models on it, then changes the state or the filters and reads back ids,
 * roles, map entries or emitted signals. Most change tests end by comparing against a model built
 * afresh on the same state, so incremental updates must land exactly where a full rebuild would. A
 * filter handed over from the dashboard is stored on the AppState as pending and is taken by the
 * first model of that page that is not paused.
 */
#include "app_state.h"
#include "formatters.h"
#include "item_fixtures.h"
#include "test_support.h"
#include "transaction_screen_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using namespace pno;
using namespace Qt::Literals::StringLiterals;
using pno::test::goal;
using pno::test::month;
using pno::test::nw;
using pno::test::plain;

namespace {

// Goal ids, kept apart from the item ids 1 to 9 used in these tests so a goal id never matches an
// item id.
constexpr qint64 kHouse = 900;
constexpr qint64 kCar = 901;

// Net-worth items of the newest month (ids 1-5) and one of the month before (6).
void fillNetWorth(AppState& s) {
    // Car gets an explicit colour while House takes whatever goal() gives by default; Car is
    // linked only from month 1 (item 6), which the goal filters rely on.
    s.addGoal(goal(kCar, QStringLiteral("Car"), 0xFF7E57C2));
    s.addGoal(goal(kHouse, QStringLiteral("House")));
    // Argument order in nw is id, type, category, amount, month index, emergency-fund flag, goal
    // text. Item 2 links "  house " and item 4 links " Boat ", so they test case folding and
    // trimming against the goal names.
    s.addNwItems({
        nw(1, u"Asset"_s, u"Bank"_s, 100, 0, true, u"House"_s),
        nw(2, u"Asset"_s, u"Stocks"_s, 200, 0, false, u"  house "_s),
        nw(3, u"Liability"_s, u"Loan"_s, 40, 0),
        nw(4, u"Asset"_s, u"Bank"_s, 50, 0, false, u" Boat "_s),
        nw(5, u"Liability"_s, u"Bank"_s, 10, 0),
        nw(6, u"Asset"_s, u"Gold"_s, 70, 1, false, u"Car"_s),
    });
}

// items() is not const, so the const model is cast to reach the list; the ids come back in row
// order, which is what every expected list in this file compares against.
QList<qint64> listedIds(const TransactionScreenModel& m) {
    QList<qint64> ids;
    for (const ItemView& v : const_cast<TransactionScreenModel&>(m).items()->items())
        ids.append(v.id);
    return ids;
}

// Reads one role of one row, the way a view would, through the public model API rather than the
// ItemView structs.
QVariant roleOf(TransactionListModel* list, int row, int role) {
    return list->data(list->index(row), role);
}

// What the dashboard does on a tap: the page is opened with a filter handed to it.
void handOverFilter(AppState& s, const QString& page, const QStringList& types,
                    const QStringList& categories) {
    // Expense and income take only a category, net worth takes a category and a type, and each
    // reads first(), so the lists passed for that page must not be empty.
    if (page == u"expense"_s)
        s.goToExpenseFiltered(categories.first());
    else if (page == u"income"_s)
        s.goToIncomeFiltered(categories.first());
    else
        s.goToNetWorthFiltered(categories.first(), types.first());
}

} // namespace

// Each slot builds its own AppState and models, so no test depends on another's state; the _data
// slots feed the matching test once per row.
class TstTransactionScreenModel : public QObject {
    Q_OBJECT

private slots:
    // initTestCase runs once before the first test function, so test::fixMonths is in place for
    // every test and data row below.
    void initTestCase() { test::fixMonths(); }

    void filters_data();
    void filters();
    void itemMapsResolveGoals_data();
    void itemMapsResolveGoals();
    void cardsShareTheRecordsTexts();
    void totalsAddAssetsAndLiabilitiesAlike();
    void countText_data();
    void countText();
    void categoriesOfAllMonthsSortedByCodeUnits();
    void tagGoalsAreLinkedGoalsInGoalOrder();
    void selectedGoalStaysInForceWhenItsChipIsGone();
    void pendingFilterTakenOnce_data();
    void pendingFilterTakenOnce();
    void pausedModelTakesAFilterOnlyOnResume_data();
    void pausedModelTakesAFilterOnlyOnResume();
    void cardStateFollowsTheItem();
    void deleteChangesRowsNotTheWholeList();
    void editKeepsPlaceAndMonthMoveLeaves();
    void monthStepKeepsFilters();
    void currencyChangeRedrawsAmounts();
    void typeWithoutColourTakesAccent();
    void changesMatchAFreshModel_data();
    void changesMatchAFreshModel();
    void netWorthChangesMatchAFreshModel_data();
    void netWorthChangesMatchAFreshModel();
    void changeToAnotherMonthLeavesTheCards();
};

// Every row filters the networth page of fillNetWorth, month 0 holding items 1 to 5, and lists the
// ids that should remain in row order.
void TstTransactionScreenModel::filters_data() {
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QStringList>("categories");
    QTest::addColumn<bool>("ef");
    QTest::addColumn<QList<qint64>>("goals");
    QTest::addColumn<QList<qint64>>("expected");

    const QStringList none;
    const QList<qint64> noGoals;
    // With nothing selected every item of the month shown is listed, but item 6 of month 1 is not.
    QTest::newRow("nothing selected")
        << none << none << false << noGoals << QList<qint64>{1, 2, 3, 4, 5};
    QTest::newRow("one type") << QStringList{u"Asset"_s} << none << false << noGoals
                              << QList<qint64>{1, 2, 4};
    // Selecting every type of a group matches every item, the same as selecting none.
    QTest::newRow("both types equal none") << QStringList{u"Asset"_s, u"Liability"_s} << none
                                           << false << noGoals << QList<qint64>{1, 2, 3, 4, 5};
    // Bank is the category of items 1, 4 and 5, whatever their type.
    QTest::newRow("one category") << none << QStringList{u"Bank"_s} << false << noGoals
                                  << QList<qint64>{1, 4, 5};
    // Within the categories group the choices widen: Bank or Stocks gives 1, 2, 4 and 5.
    QTest::newRow("categories widen") << none << QStringList{u"Bank"_s, u"Stocks"_s} << false
                                      << noGoals << QList<qint64>{1, 2, 4, 5};
    // Across groups the choices narrow: Asset and Bank keeps only items 1 and 4.
    QTest::newRow("groups narrow") << QStringList{u"Asset"_s} << QStringList{u"Bank"_s} << false
                                   << noGoals << QList<qint64>{1, 4};
    QTest::newRow("groups with no common item")
        << QStringList{u"Liability"_s} << QStringList{u"Stocks"_s} << false << noGoals
        << QList<qint64>{};
    // Gold exists only on item 6 in month 1, so the filter empties the list rather than reaching
    // into another month.
    QTest::newRow("category of another month only")
        << none << QStringList{u"Gold"_s} << false << noGoals << QList<qint64>{};
    // Only item 1 has its emergency-fund flag set.
    QTest::newRow("emergency fund") << none << none << true << noGoals << QList<qint64>{1};
    // Item 1 links "House" and item 2 links "  house "; both resolve to goal kHouse once trimmed
    // and case-folded.
    QTest::newRow("goal by folded name")
        << none << none << false << QList<qint64>{kHouse} << QList<qint64>{1, 2};
    QTest::newRow("goal and emergency fund")
        << none << none << true << QList<qint64>{kHouse} << QList<qint64>{1};
    // The goal gives 1 and 2, Stocks gives only 2, and the two together narrow to 2.
    QTest::newRow("goal and category")
        << none << QStringList{u"Stocks"_s} << false << QList<qint64>{kHouse} << QList<qint64>{2};
    // Car is linked only by item 6 in month 1, so no item of the month shown matches it.
    QTest::newRow("goal linked in another month only")
        << none << none << false << QList<qint64>{kCar} << QList<qint64>{};
}

// Types, categories, the emergency-fund flag and goals are toggled in that order; goal ids are
// passed as decimal strings, the same form tagGoalIds returns.
void TstTransactionScreenModel::filters() {
    QFETCH(QStringList, types);
    QFETCH(QStringList, categories);
    QFETCH(bool, ef);
    QFETCH(QList<qint64>, goals);
    QFETCH(QList<qint64>, expected);

    AppState s;
    fillNetWorth(s);
    TransactionScreenModel m(&s, u"networth"_s);
    for (const QString& t : types)
        m.toggleType(t);
    for (const QString& c : categories)
        m.toggleCategory(c);
    if (ef)
        m.toggleEf();
    for (qint64 g : goals)
        m.toggleGoal(QString::number(g));

    QCOMPARE(listedIds(m), expected);
    // count must agree with the rows listed, not with the whole month.
    QCOMPARE(m.count(), expected.size());
    // The tiles never follow the filters.
    QCOMPARE(m.typeTiles().size(), 2);
}

// Rows cover an exact goal name, a folded one, text naming no goal with and without padding, a
// null link, an empty string and a blank string.
void TstTransactionScreenModel::itemMapsResolveGoals_data() {
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QVariant>("goal");
    QTest::addColumn<QVariant>("goalId");
    QTest::addColumn<QVariant>("goalName");

    QTest::newRow("exact name") << qint64(1) << QVariant(u"House"_s) << QVariant(kHouse)
                                << QVariant(u"House"_s);
    QTest::newRow("case and spaces")
        << qint64(2) << QVariant(u"  house "_s) << QVariant(kHouse) << QVariant(u"House"_s);
    // A link that resolves to no goal carries no goalId, and its goalName is its own text trimmed.
    QTest::newRow("names no goal: own trimmed text, no id")
        << qint64(4) << QVariant(u" Boat "_s) << QVariant() << QVariant(u"Boat"_s);
    QTest::newRow("names no goal, untrimmed: its own text")
        << qint64(7) << QVariant(u"Boat"_s) << QVariant() << QVariant(u"Boat"_s);
    QTest::newRow("no link") << qint64(3) << QVariant() << QVariant() << QVariant();
    // An empty or all-space link gives no goalName at all, unlike " Boat ", which still names
    // itself.
    QTest::newRow("empty link: no name")
        << qint64(8) << QVariant(u""_s) << QVariant() << QVariant();
    QTest::newRow("blank link: no name")
        << qint64(9) << QVariant(u"   "_s) << QVariant() << QVariant();
}

void TstTransactionScreenModel::itemMapsResolveGoals() {
    QFETCH(qint64, id);
    QFETCH(QVariant, goal);
    QFETCH(QVariant, goalId);
    QFETCH(QVariant, goalName);

    AppState s;
    fillNetWorth(s);
    // Items 7 to 9 join month 0 so that the untrimmed, empty and blank link rows have items of
    // their own.
    s.addNwItems({nw(7, u"Asset"_s, u"Bank"_s, 5, 0, false, u"Boat"_s),
                  nw(8, u"Asset"_s, u"Bank"_s, 6, 0, false, u""_s),
                  nw(9, u"Asset"_s, u"Bank"_s, 7, 0, false, u"   "_s)});
    TransactionScreenModel m(&s, u"networth"_s);
    const QVariantMap map = m.itemMap(id);
    QCOMPARE(map.value(u"id"_s).toLongLong(), id);
    // The key must exist for every item, whether or not its flag is set.
    QVERIFY(map.contains(u"isEmergencyFund"_s));
    QCOMPARE(map.value(u"goal"_s), goal);
    // goalId is absent from the map, not null, when the link resolves to no goal.
    QCOMPARE(map.contains(u"goalId"_s), goalId.isValid());
    if (goalId.isValid())
        QCOMPARE(map.value(u"goalId"_s).toLongLong(), goalId.toLongLong());
    QCOMPARE(map.value(u"goalName"_s), goalName);

    // The list role must carry the same name the map gives; an invalid goalName turns into an
    // empty string on both sides.
    const int row = m.rowOfItem(id);
    QCOMPARE(roleOf(m.items(), row, TransactionListModel::GoalNameRole).toString(),
             goalName.toString());
}

// A month of cards at a million items must cost pointers, not a copy of every text.
void TstTransactionScreenModel::cardsShareTheRecordsTexts() {
    AppState s;
    fillNetWorth(s);
    TransactionScreenModel m(&s, u"networth"_s);
    const QList<ItemView>& cards = m.items()->items();
    const auto cardOf = [&cards](qint64 id) {
        return *std::find_if(cards.cbegin(), cards.cend(),
                             [id](const ItemView& v) { return v.id == id; });
    };
    const auto recordOf = [&s](qint64 id) {
        return *std::find_if(s.nwItems().cbegin(), s.nwItems().cend(),
                             [id](const NetWorthItem& r) { return r.id == id; });
    };
    const ItemView bank = cardOf(1);
    const NetWorthItem bankRecord = recordOf(1);
    QVERIFY(bank.type.sharesWith(bankRecord.type));
    QVERIFY(bank.category.sharesWith(bankRecord.category));
    QVERIFY(bank.description.sharesWith(bankRecord.description));
    QVERIFY(bank.monthYear.sharesWith(bankRecord.monthYear));
    // goal is reached through shared(), the underlying shared string of the wrapped value.
    QVERIFY(bank.goal.shared().sharesWith(bankRecord.goal.shared()));
    // Two links to one goal, written differently, name it with one copy.
    QVERIFY(bank.goalName.shared().sharesWith(cardOf(2).goalName.shared()));
    // A link to no goal that needs no trimming names itself with the item's copy.
    s.addNwItems({nw(7, u"Asset"_s, u"Bank"_s, 5, 0, false, u"Boat"_s)});
    QVERIFY(m.rowOfItem(7) >= 0);
    QVERIFY(cardOf(7).goalName.shared().sharesWith(recordOf(7).goal.shared()));
}

// total sums every amount regardless of type: 100 + 40 + 1234.5 = 1374.5, liabilities added rather
// than subtracted.
void TstTransactionScreenModel::totalsAddAssetsAndLiabilitiesAlike() {
    AppState s;
    s.addNwItems({nw(1, u"Asset"_s, u"Bank"_s, 100), nw(2, u"Liability"_s, u"Loan"_s, 40),
                  nw(3, u"Asset"_s, u"Bank"_s, 1234.5)});
    TransactionScreenModel m(&s, u"networth"_s);
    QCOMPARE(m.total(), 1374.5);
    QCOMPARE(m.totalText(), u"Total: "_s + formatAmount(1374.5));
    // Tiles come Asset then Liability; Asset is 100 + 1234.5 = 1334.5 and Liability 40.
    const QVariantList tiles = m.typeTiles();
    QCOMPARE(tiles.size(), 2);
    QCOMPARE(tiles[0].toMap().value(u"type"_s).toString(), u"Asset"_s);
    QCOMPARE(tiles[0].toMap().value(u"total"_s).toString(), formatAmount(1334.5));
    // totalExact is pinned to a literal rather than to formatAmount, so this row holds only under
    // the default tweaks of a fresh AppState.
    QCOMPARE(tiles[0].toMap().value(u"totalExact"_s).toString(), u"₹1,334.50"_s);
    QCOMPARE(tiles[1].toMap().value(u"type"_s).toString(), u"Liability"_s);
    QCOMPARE(tiles[1].toMap().value(u"total"_s).toString(), formatAmount(40));

    // Filtering away every item keeps the tiles and empties the list.
    m.toggleCategory(u"Nothing"_s);
    QCOMPARE(m.count(), 0);
    QCOMPARE(m.typeTiles().size(), 2);
    // The empty text is built from the page name, here networth.
    QCOMPARE(m.emptyText(), u"No networth entries found"_s);
}

// Checks the singular for one entry and the plural for two.
void TstTransactionScreenModel::countText_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one") << 1 << u"1 entry"_s;
    QTest::newRow("two") << 2 << u"2 entries"_s;
}

void TstTransactionScreenModel::countText() {
    QFETCH(int, n);
    QFETCH(QString, expected);
    AppState s;
    // Ids start at 1 and every item uses plain's default month, the one shown.
    for (int i = 0; i < n; ++i)
        s.addExpItem(plain<ExpenseItem>(i + 1, u"Essential"_s, u"Food"_s, 5));
    TransactionScreenModel m(&s, u"expense"_s);
    QCOMPARE(m.countText(), expected);
}

// Items sit in months 0, 3 and 23, and the chips gather categories from all of them, not just the
// month shown.
void TstTransactionScreenModel::categoriesOfAllMonthsSortedByCodeUnits() {
    AppState s;
    s.addIncItems({plain<IncomeItem>(1, u"Active Income"_s, u"salary"_s, 1, 0),
                   plain<IncomeItem>(2, u"Active Income"_s, u"Salary"_s, 1, 3),
                   plain<IncomeItem>(3, u"Passive Income"_s, u"Rent"_s, 1, 23),
                   plain<IncomeItem>(4, u"Passive Income"_s, u"Salary"_s, 1, 0)});
    TransactionScreenModel m(&s, u"income"_s);
    // Sorted by UTF-16 code units, capitals come before lower case, giving Rent, Salary, salary;
    // Salary, used by two types, appears once.
    QCOMPARE(m.categories(), (QStringList{u"Rent"_s, u"Salary"_s, u"salary"_s}));
    // A new category appears at once; a deleted last use takes it away.
    s.addIncItem(plain<IncomeItem>(5, u"Active Income"_s, u"Bonus"_s, 1, 0));
    // Bonus sorts before Rent, so it lands first.
    QCOMPARE(m.categories().first(), u"Bonus"_s);
    // Item 3 was the only use of Rent, so deleting it removes the chip.
    s.deleteIncItem(3);
    QVERIFY(!m.categories().contains(u"Rent"_s));
}

// Goals are added Alpha, Beta, Gamma; item 1 links "gamma", item 2 "Alpha", and item 3 links Beta
// but sits in month 1.
void TstTransactionScreenModel::tagGoalsAreLinkedGoalsInGoalOrder() {
    AppState s;
    s.addGoal(goal(10, u"Alpha"_s));
    s.addGoal(goal(11, u"Beta"_s));
    s.addGoal(goal(12, u"Gamma"_s));
    s.addNwItems({nw(1, u"Asset"_s, u"Bank"_s, 1, 0, false, u"gamma"_s),
                  nw(2, u"Asset"_s, u"Bank"_s, 1, 0, false, u"Alpha"_s),
                  nw(3, u"Asset"_s, u"Bank"_s, 1, 1, false, u"Beta"_s)});
    TransactionScreenModel m(&s, u"networth"_s);
    // Only goals linked in the month shown become tags, in goal order rather than item order, so
    // Alpha precedes Gamma although item 1 links Gamma.
    QCOMPARE(m.tagGoalNames(), (QStringList{u"Alpha"_s, u"Gamma"_s}));
    // Ids are returned as decimal strings, matching what toggleGoal takes.
    QCOMPARE(m.tagGoalIds(), (QStringList{u"10"_s, u"12"_s}));
    // Other pages have no tags.
    TransactionScreenModel e(&s, u"expense"_s);
    QVERIFY(e.tagGoalNames().isEmpty());
}

// Month 1 holds only item 6, linked to Car, so the House chip disappears there while the House
// selection still filters everything out.
void TstTransactionScreenModel::selectedGoalStaysInForceWhenItsChipIsGone() {
    AppState s;
    fillNetWorth(s);
    TransactionScreenModel m(&s, u"networth"_s);
    m.toggleGoal(QString::number(kHouse));
    QVERIFY(m.canClearTags());
    s.setMonthIdx(1);
    QVERIFY(!m.tagGoalIds().contains(QString::number(kHouse)));
    QCOMPARE(m.count(), 0);
    // canClearTags stays true because a selected goal remains even though no chip shows it.
    QVERIFY(m.canClearTags());
    m.clearTags();
    // Clearing the hidden selection brings item 6 back.
    QCOMPARE(listedIds(m), QList<qint64>{6});
    QVERIFY(!m.canClearTags());
}

// Each row hands one filter to its page; the net worth row also hands a type.
void TstTransactionScreenModel::pendingFilterTakenOnce_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QStringList>("categories");
    QTest::newRow("expense") << u"expense"_s << QStringList{} << QStringList{u"Food"_s};
    QTest::newRow("income") << u"income"_s << QStringList{} << QStringList{u"Salary"_s};
    QTest::newRow("net worth") << u"networth"_s << QStringList{u"Liability"_s}
                               << QStringList{u"Loan"_s};
}

// handOverFilter runs before any model exists, so the filter waits on the AppState as pending.
void TstTransactionScreenModel::pendingFilterTakenOnce() {
    QFETCH(QString, page);
    QFETCH(QStringList, types);
    QFETCH(QStringList, categories);
    AppState s;
    handOverFilter(s, page, types, categories);

    {
        TransactionScreenModel first(&s, page);
        QCOMPARE(first.selectedTypes(), types);
        QCOMPARE(first.selectedCategories(), categories);
    }
    // The pending filter was taken by the first model, so a second model of the same page starts
    // unfiltered.
    TransactionScreenModel again(&s, page);
    QVERIFY(again.selectedTypes().isEmpty());
    QVERIFY(again.selectedCategories().isEmpty());
}

// listed is what the page should show once the handed-over filter applies: Food gives expenses 1
// and 3, Salary gives income 11, Liability with Loan gives item 3.
void TstTransactionScreenModel::pausedModelTakesAFilterOnlyOnResume_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("otherPage");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QStringList>("categories");
    QTest::addColumn<QList<qint64>>("listed");
    QTest::newRow("expense") << u"expense"_s << u"income"_s << QStringList{}
                             << QStringList{u"Food"_s} << QList<qint64>{1, 3};
    QTest::newRow("income") << u"income"_s << u"expense"_s << QStringList{}
                            << QStringList{u"Salary"_s} << QList<qint64>{11};
    QTest::newRow("net worth") << u"networth"_s << u"expense"_s << QStringList{u"Liability"_s}
                               << QStringList{u"Loan"_s} << QList<qint64>{3};
}

// Screens made ahead wait hidden (paused) while the dashboard is shown; the filter it hands
// over belongs to the page shown next, which takes it only as it is resumed.
void TstTransactionScreenModel::pausedModelTakesAFilterOnlyOnResume() {
    QFETCH(QString, page);
    QFETCH(QString, otherPage);
    QFETCH(QStringList, types);
    QFETCH(QStringList, categories);
    QFETCH(QList<qint64>, listed);
    AppState s;
    // The dashboard is the page shown, so the models built below stand for screens made ahead.
    s.setPage(u"dashboard"_s);
    fillNetWorth(s);
    s.addExpItems({plain<ExpenseItem>(1, u"Essential"_s, u"Food"_s, 10),
                   plain<ExpenseItem>(2, u"Essential"_s, u"Rent"_s, 20),
                   plain<ExpenseItem>(3, u"Essential"_s, u"Food"_s, 30)});
    s.addIncItems({plain<IncomeItem>(11, u"Salary"_s, u"Salary"_s, 100),
                   plain<IncomeItem>(12, u"Other"_s, u"Gift"_s, 20)});
    // Both models are paused right after construction, before any filter is handed over.
    TransactionScreenModel ahead(&s, page);
    ahead.setPaused(true);
    TransactionScreenModel other(&s, otherPage);
    other.setPaused(true);
    const QList<qint64> wholeMonth = listedIds(ahead);
    // The handed-over filter must remove some rows, or the later checks could not tell a filtered
    // list from the whole month.
    QVERIFY(wholeMonth.size() > listed.size());
    // True while any of the four pending filters is still held by the AppState.
    const auto pending = [&s] {
        return s.pendingExpFilter() || s.pendingIncFilter() || s.pendingNwCategory() ||
               s.pendingNwType();
    };

    handOverFilter(s, page, types, categories);
    // A paused model leaves the filter pending and its rows untouched.
    QVERIFY(ahead.selectedCategories().isEmpty());
    QCOMPARE(listedIds(ahead), wholeMonth);
    QVERIFY(pending());

    // Another page resumed while this one is shown takes nothing.
    other.setPaused(false);
    QVERIFY(other.selectedCategories().isEmpty());
    QVERIFY(pending());

    // The tester watches the list's signals from here on and fails the test on any inconsistent
    // notification during resume.
    QAbstractItemModelTester tester(ahead.items(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(ahead.items(), &QAbstractItemModel::modelReset);
    ahead.setPaused(false);
    QCOMPARE(ahead.selectedTypes(), types);
    QCOMPARE(ahead.selectedCategories(), categories);
    QCOMPARE(listedIds(ahead), listed);
    // Applying the filter on resume removes rows instead of resetting the whole list.
    QCOMPARE(resets.size(), 0);
    // Taking the filter clears every pending value, so no later model of any page takes it again.
    QVERIFY(!pending());

    // Taken once: hidden and shown again, the page keeps what the person sees.
    ahead.clearFilters();
    ahead.setPaused(true);
    ahead.setPaused(false);
    QVERIFY(ahead.selectedCategories().isEmpty());
    QCOMPARE(listedIds(ahead), wholeMonth);
}

// Card state is the expanded and delete-confirmation flags the list keeps per item, read back
// through roles by row or through isExpanded and isConfirming by id.
void TstTransactionScreenModel::cardStateFollowsTheItem() {
    AppState s;
    fillNetWorth(s);
    TransactionScreenModel m(&s, u"networth"_s);
    TransactionListModel* list = m.items();

    // The first card confirming, the third open.
    m.askDelete(1);
    m.toggleCard(3);
    QVERIFY(list->isConfirming(1));
    // Deleting item 1 shifts every row up one: 2 moves to row 0 and 3 to row 1.
    m.deleteItem(1);
    QCOMPARE(listedIds(m), (QList<qint64>{2, 3, 4, 5}));
    // The card that moved into the deleted one's place is closed.
    QCOMPARE(roleOf(list, 0, TransactionListModel::ExpandedRole).toBool(), false);
    QCOMPARE(roleOf(list, 0, TransactionListModel::ConfirmDeleteRole).toBool(), false);
    // The open card moved up a row and is still open.
    QCOMPARE(roleOf(list, 1, TransactionListModel::ItemIdRole).toLongLong(), 3);
    QCOMPARE(roleOf(list, 1, TransactionListModel::ExpandedRole).toBool(), true);

    // A filter that hides it hands its state to no other card; shown again it starts closed.
    m.toggleType(u"Asset"_s);
    QCOMPARE(roleOf(list, 1, TransactionListModel::ItemIdRole).toLongLong(), 4);
    QCOMPARE(roleOf(list, 1, TransactionListModel::ExpandedRole).toBool(), false);
    // Turning the filter off brings item 3 back, closed, since hiding it dropped its state.
    m.toggleType(u"Asset"_s);
    for (int row = 0; row < list->rowCount(); ++row)
        QCOMPARE(roleOf(list, row, TransactionListModel::ExpandedRole).toBool(), false);

    // Tapping an open confirming card closes it and drops the confirmation.
    m.askDelete(4);
    m.toggleCard(4);
    QVERIFY(!list->isExpanded(4));
    QVERIFY(!list->isConfirming(4));
}

// Spies count resets, removals and insertions on the list itself.
void TstTransactionScreenModel::deleteChangesRowsNotTheWholeList() {
    AppState s;
    fillNetWorth(s);
    TransactionScreenModel m(&s, u"networth"_s);
    TransactionListModel* list = m.items();
    QSignalSpy resets(list, &QAbstractItemModel::modelReset);
    QSignalSpy removed(list, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(list, &QAbstractItemModel::rowsInserted);

    // Item 2 is in row 1 of 1 to 5, so one removal starts at row 1; rowsRemoved's second argument
    // is the first row removed.
    m.deleteItem(2);
    QCOMPARE(resets.size(), 0);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.first().at(1).toInt(), 1);

    // nw's default month is the one shown, so item 7 joins the list.
    s.addNwItem(nw(7, u"Asset"_s, u"Bank"_s, 5));
    QCOMPARE(resets.size(), 0);
    QCOMPARE(inserted.size(), 1);
    // After the deletion the rows are 1, 3, 4, 5, so item 7 is inserted at row 4, the end.
    QCOMPARE(inserted.first().at(1).toInt(), 4);
    QCOMPARE(listedIds(m), (QList<qint64>{1, 3, 4, 5, 7}));

    // A category filter removes ranges of rows.
    m.toggleCategory(u"Bank"_s);
    QCOMPARE(resets.size(), 0);
    QCOMPARE(listedIds(m), (QList<qint64>{1, 4, 5, 7}));
}

void TstTransactionScreenModel::editKeepsPlaceAndMonthMoveLeaves() {
    AppState s;
    fillNetWorth(s);
    TransactionScreenModel m(&s, u"networth"_s);
    // Only the amount and description change and the month stays the same, so the item keeps its
    // row.
    NetWorthItem edited = nw(3, u"Liability"_s, u"Loan"_s, 45);
    edited.description = u"Car loan"_s;
    s.updateNwItem(edited);
    QCOMPARE(listedIds(m), (QList<qint64>{1, 2, 3, 4, 5}));
    // Item 3 is still in row 2 and its row now shows the new description.
    QCOMPARE(roleOf(m.items(), 2, TransactionListModel::DescriptionRole).toString(), u"Car loan"_s);

    // Moving item 3 to month 1 drops it from the list shown.
    edited.monthYear = month(1);
    s.updateNwItem(edited);
    QCOMPARE(listedIds(m), (QList<qint64>{1, 2, 4, 5}));
    s.setMonthIdx(1);
    // In month 1 item 3 is listed ahead of item 6.
    QCOMPARE(listedIds(m), (QList<qint64>{3, 6}));
}

// Selections live on the model, not on the month, so they survive stepping between months.
void TstTransactionScreenModel::monthStepKeepsFilters() {
    AppState s;
    fillNetWorth(s);
    TransactionScreenModel m(&s, u"networth"_s);
    m.toggleType(u"Asset"_s);
    s.setMonthIdx(1);
    QCOMPARE(m.selectedTypes(), QStringList{u"Asset"_s});
    QCOMPARE(listedIds(m), QList<qint64>{6});
    // Month 5 has no items, and with an empty month the tiles disappear too, unlike a filter that
    // hides every item.
    s.setMonthIdx(5);
    QCOMPARE(m.count(), 0);
    QVERIFY(m.typeTiles().isEmpty());
}

void TstTransactionScreenModel::currencyChangeRedrawsAmounts() {
    AppState s;
    s.addExpItem(plain<ExpenseItem>(1, u"Essential"_s, u"Food"_s, 1500));
    TransactionScreenModel m(&s, u"expense"_s);
    const QString before = roleOf(m.items(), 0, TransactionListModel::AmountTextRole).toString();
    QSignalSpy changed(m.items(), &QAbstractItemModel::dataChanged);
    // copyWith leaves its first setting unchanged through std::nullopt and sets the currency to
    // USD.
    s.setTweaks(s.tweaks().copyWith(std::nullopt, u"USD"_s));
    // A currency change has to reach the view as dataChanged, since the amount texts are cached
    // per row.
    QVERIFY(!changed.isEmpty());
    const QString after = roleOf(m.items(), 0, TransactionListModel::AmountTextRole).toString();
    QVERIFY2(before != after, qPrintable(after));
    // formatAmount follows the current tweaks, so after the change it gives the same text as the
    // card.
    QCOMPARE(after, formatAmount(1500));
    QCOMPARE(m.totalText(), u"Total: "_s + formatAmount(1500));
}

void TstTransactionScreenModel::typeWithoutColourTakesAccent() {
    AppState s;
    // The accent colour is set through the tweaks before any item or model exists.
    s.setTweaks(s.tweaks().copyWith(0xFF7E57C2));
    s.addExpItems({plain<ExpenseItem>(1, u"Leisure"_s, u"Fun"_s, 5),
                   plain<ExpenseItem>(2, u"Essential"_s, u"Food"_s, 5)});
    TransactionScreenModel m(&s, u"expense"_s);
    // Row 0, Leisure, is expected in the accent set above.
    QCOMPARE(roleOf(m.items(), 0, TransactionListModel::ColorRole).value<QColor>(),
             QColor::fromRgba(0xFF7E57C2));
    // Row 1, Essential, is expected in a fixed colour that differs from the accent.
    QCOMPARE(roleOf(m.items(), 1, TransactionListModel::ColorRole).value<QColor>(),
             QColor::fromRgba(0xFF78909C));
    // The first tile is expected in the same accent colour as row 0.
    QCOMPARE(m.typeTiles().first().toMap().value(u"color"_s).value<QColor>(),
             QColor::fromRgba(0xFF7E57C2));
}

// Each step changes the expense items while the newest month is shown (with a category
// filter when asked); afterwards the page must show what a page made afresh shows.
void TstTransactionScreenModel::changesMatchAFreshModel_data() {
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<bool>("paused");
    // Nineteen steps, each run plain, filtered, paused, and both, giving 76 rows.
    const QStringList steps{
        u"add here"_s,    u"add elsewhere"_s, u"add several"_s,      u"edit here"_s,
        u"edit first"_s,  u"edit text"_s,     u"move away"_s,        u"move here"_s,
        u"delete here"_s, u"delete last"_s,   u"delete elsewhere"_s, u"undo add"_s,
        u"undo delete"_s, u"undo move"_s,     u"redo move"_s,        u"no category"_s,
        u"restore"_s,     u"repeated id"_s,   u"add then edit"_s};
    for (const QString& step : steps) {
        // The row name carries the step and its variant, so a failure names the case.
        QTest::addRow("%s", qPrintable(step)) << step << false << false;
        QTest::addRow("%s, filtered", qPrintable(step)) << step << true << false;
        // Hidden through the change, the model catches up as it is shown.
        QTest::addRow("%s, paused", qPrintable(step)) << step << false << true;
        QTest::addRow("%s, filtered, paused", qPrintable(step)) << step << true << true;
    }
}

// Month 0 holds items 1, 3 and 5; month 1 holds 2 and 6; month 2 holds 4. The filtered variants
// select Food, which keeps 1 and 3.
void TstTransactionScreenModel::changesMatchAFreshModel() {
    QFETCH(QString, step);
    QFETCH(bool, filtered);
    QFETCH(bool, paused);
    const auto e = [](qint64 id, const QString& category, double amount, int monthIndex) {
        return plain<ExpenseItem>(id, u"Essential"_s, category, amount, monthIndex);
    };
    AppState s;
    s.addExpItems({e(1, u"Food"_s, 10, 0), e(2, u"Rent"_s, 20, 1), e(3, u"Food"_s, 30, 0),
                   e(4, u"Fun"_s, 40, 2), e(5, u"Rent"_s, 50, 0), e(6, u"Food"_s, 60, 1)});
    TransactionScreenModel m(&s, u"expense"_s);
    if (filtered)
        m.toggleCategory(u"Food"_s);
    // The tester is attached before pausing so it also checks the signals sent when the paused
    // model catches up.
    QAbstractItemModelTester tester(m.items(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    m.setPaused(paused);

    // Item 3 moved to month 2, shared by the move steps and their undo and redo.
    ExpenseItem moved = e(3, u"Food"_s, 30, 2);
    if (step == u"add here")
        s.addExpItem(e(7, u"Food"_s, 70, 0));
    else if (step == u"add elsewhere")
        s.addExpItem(e(7, u"Food"_s, 70, 1));
    else if (step == u"add several")
        s.addExpItems({e(7, u"Food"_s, 70, 1), e(8, u"Food"_s, 80, 0), e(9, u"Rent"_s, 9, 0)});
    else if (step == u"edit here")
        s.updateExpItem(e(3, u"Food"_s, 33, 0));
    else if (step == u"edit first")
        s.updateExpItem(e(1, u"Food"_s, 11, 0));
    else if (step == u"edit text") {
        ExpenseItem renamed = e(5, u"Rent"_s, 50, 0);
        renamed.description = u"item 5, renamed"_s;
        s.updateExpItem(renamed);
    } else if (step == u"add then edit") {
        s.addExpItem(e(7, u"Food"_s, 70, 0));
        s.updateExpItem(e(7, u"Fun"_s, 70, 0));
        // Item 7 is edited right after its insertion, and item 1 is then edited as well.
        s.updateExpItem(e(1, u"Food"_s, 12, 0));
    } else if (step == u"move away")
        s.updateExpItem(moved);
    else if (step == u"move here")
        s.updateExpItem(e(6, u"Food"_s, 60, 0));
    else if (step == u"delete here")
        s.deleteExpItem(3);
    else if (step == u"delete last")
        s.deleteExpItem(5);
    else if (step == u"delete elsewhere")
        s.deleteExpItem(2);
    else if (step == u"undo add") {
        s.addExpItem(e(7, u"Food"_s, 70, 0));
        s.undo();
    } else if (step == u"undo delete") {
        s.deleteExpItem(1);
        s.undo();
    } else if (step == u"undo move" || step == u"redo move") {
        s.updateExpItem(moved);
        s.undo();
        if (step == u"redo move")
            s.redo();
    } else if (step == u"no category") {
        // An item with a null category goes into month 2, outside the month shown.
        s.addExpItem(e(7, QString(), 70, 2));
        if (!paused) {
            // A null category still makes a chip, and it sorts first.
            QCOMPARE(m.categories().first(), QString());
            s.deleteExpItem(7);
            QVERIFY(!m.categories().contains(QString()));
        } else {
            s.deleteExpItem(7);
        }
        // A second null-category item in the month shown ends the step, so the fresh comparison
        // covers an uncategorised row.
        s.addExpItem(e(8, QString(), 80, 0));
    } else if (step == u"restore") {
        // The whole data set is swapped for a snapshot with new expense items: an edited item 3
        // and a new item 9.
        StorageData data = s._snapshot();
        data.expItems = {e(3, u"Food"_s, 31, 0), e(9, u"Food"_s, 90, 0)};
        s.replaceDataSet(data, {u"restore"_s});
    } else if (step == u"repeated id") {
        // Item 1 is added again under an id already present, then deleted once.
        s.addExpItem(e(1, u"Food"_s, 11, 0));
        s.deleteExpItem(1);
    } else {
        QFAIL(qPrintable(step));
    }

    // Resuming lets a paused model catch up; for unpaused rows it changes nothing.
    m.setPaused(false);
    TransactionScreenModel fresh(&s, u"expense"_s);
    if (filtered)
        fresh.toggleCategory(u"Food"_s);
    // The fresh model, filtered the same way, is the reference for every output the page shows.
    QCOMPARE(m.items()->items(), fresh.items()->items());
    QCOMPARE(m.monthItems(), fresh.monthItems());
    QCOMPARE(m.categories(), fresh.categories());
    QCOMPARE(m.totalText(), fresh.totalText());
    QCOMPARE(m.typeTiles(), fresh.typeTiles());
    QCOMPARE(m.countText(), fresh.countText());
}

void TstTransactionScreenModel::netWorthChangesMatchAFreshModel_data() {
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("filtered");
    const QStringList steps{u"link"_s,       u"unlink"_s,        u"empty link"_s,
                            u"fund on"_s,    u"fund off"_s,      u"rename goal"_s,
                            u"add linked"_s, u"delete linked"_s, u"delete goal"_s};
    for (const QString& step : steps) {
        QTest::addRow("%s", qPrintable(step)) << step << false;
        QTest::addRow("%s, filtered", qPrintable(step)) << step << true;
    }
}

// The filtered variants select goal House, which keeps items 1 and 2 before any step.
void TstTransactionScreenModel::netWorthChangesMatchAFreshModel() {
    QFETCH(QString, step);
    QFETCH(bool, filtered);
    AppState s;
    fillNetWorth(s);
    TransactionScreenModel m(&s, u"networth"_s);
    if (filtered)
        m.toggleGoal(QString::number(kHouse));
    QAbstractItemModelTester tester(m.items(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);

    // Item 3 gains the link "car", which folds to the Car goal.
    if (step == u"link")
        s.updateNwItem(nw(3, u"Liability"_s, u"Loan"_s, 40, 0, false, u"car"_s));
    else if (step == u"unlink")
        s.updateNwItem(nw(2, u"Asset"_s, u"Stocks"_s, 200, 0));
    else if (step == u"empty link")
        s.updateNwItem(nw(2, u"Asset"_s, u"Stocks"_s, 200, 0, false, QString()));
    else if (step == u"fund on")
        s.updateNwItem(nw(3, u"Liability"_s, u"Loan"_s, 40, 0, true));
    else if (step == u"fund off")
        s.updateNwItem(nw(1, u"Asset"_s, u"Bank"_s, 100, 0, false, u"House"_s));
    else if (step == u"rename goal") {
        Goal home = goal(kHouse, u"Home"_s);
        // Goal House is renamed Home under the same id, while items still link by the text
        // "House".
        s.updateGoal(home);
    } else if (step == u"add linked")
        s.addNwItem(nw(7, u"Asset"_s, u"Gold"_s, 5, 0, false, u"HOUSE"_s));
    else if (step == u"delete linked")
        s.deleteNwItem(1);
    else if (step == u"delete goal")
        s.deleteGoal(kHouse);
    else
        QFAIL(qPrintable(step));

    TransactionScreenModel fresh(&s, u"networth"_s);
    if (filtered)
        fresh.toggleGoal(QString::number(kHouse));
    QCOMPARE(m.items()->items(), fresh.items()->items());
    QCOMPARE(m.monthItems(), fresh.monthItems());
    QCOMPARE(m.tagGoalIds(), fresh.tagGoalIds());
    QCOMPARE(m.tagGoalNames(), fresh.tagGoalNames());
    QCOMPARE(m.totalText(), fresh.totalText());
    QCOMPARE(m.typeTiles(), fresh.typeTiles());
}

// Month 0 holds item 1, Food, and month 1 holds item 2, Rent.
void TstTransactionScreenModel::changeToAnotherMonthLeavesTheCards() {
    AppState s;
    s.addExpItems({plain<ExpenseItem>(1, u"Essential"_s, u"Food"_s, 10, 0),
                   plain<ExpenseItem>(2, u"Essential"_s, u"Rent"_s, 20, 1)});
    TransactionScreenModel m(&s, u"expense"_s);
    TransactionListModel* list = m.items();
    QSignalSpy resets(list, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(list, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(list, &QAbstractItemModel::rowsRemoved);
    QSignalSpy edited(list, &QAbstractItemModel::dataChanged);
    QSignalSpy changed(&m, &TransactionScreenModel::changed);

    s.addExpItem(plain<ExpenseItem>(3, u"Essential"_s, u"Gifts"_s, 30, 1));
    s.deleteExpItem(2);
    // Adding and deleting items of another month sends no row signal of any kind.
    QCOMPARE(resets.size() + inserted.size() + removed.size() + edited.size(), 0);
    // The chips still follow: a category first used in another month is offered at once.
    QVERIFY(m.categories().contains(u"Gifts"_s));
    QVERIFY(!m.categories().contains(u"Rent"_s));
    // Each of the two changes emits changed once, since the categories moved although the rows did
    // not.
    QCOMPARE(changed.size(), 2);

    // An item added to the month shown comes in as one row, without a reset.
    s.addExpItem(plain<ExpenseItem>(4, u"Essential"_s, u"Food"_s, 40, 0));
    QCOMPARE(resets.size(), 0);
    QCOMPARE(inserted.size(), 1);
    // Item 4 in month 0 is inserted after item 1, without a reset.
    QCOMPARE(listedIds(m), (QList<qint64>{1, 4}));
}

// Supplies main for this test class; the moc include after it is needed because the Q_OBJECT class
// is declared in this .cpp file.
PNO_TEST_MAIN(TstTransactionScreenModel)

#include "tst_transaction_screen_model.moc"
