/*
 * Checks AppState's navigation state and its derived views: the current-month item lists, the
 * category lists, the resolved goals and the goal link counts. Before each test the clock is
 * pinned to a fixed day, so month index 0 is 2025-01. Each test builds a fresh AppState, fills it
 * through the add, update and delete methods, and compares the views against literal expectations.
 * One randomized test compares them instead against a plain scan of all items. QSignalSpy on
 * changed counts which calls notify; consuming a pending filter emits nothing.
 */
#include "app_constants.h"
#include "app_state.h"
#include "clock.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using namespace pno;

namespace {

// "Today" for every test: kMonths is 2025-01 (index 0) back to 2023-02 (index 23).
const QDateTime kToday(QDate(2025, 1, 15), QTime(9, 30));

// Builds a net-worth item whose description comes from the id; the goal link is optional and the
// type defaults to Asset, so each test names only the fields it checks.
NetWorthItem nw(qint64 id, const QString& month, double amount,
                std::optional<QString> goal = std::nullopt,
                const QString& type = QStringLiteral("Asset"), const QString& category = {}) {
    NetWorthItem i;
    i.id = id;
    i.type = type;
    i.category = category;
    i.description = QStringLiteral("item %1").arg(id);
    i.amount = amount;
    i.monthYear = month;
    i.goal = std::move(goal);
    return i;
}

// Every expense has type Essential and amount 10, because these tests look at membership, order
// and categories rather than sums.
ExpenseItem expense(qint64 id, const QString& month, const QString& category = {}) {
    ExpenseItem i;
    i.id = id;
    i.type = QStringLiteral("Essential");
    i.category = category;
    i.description = QStringLiteral("expense %1").arg(id);
    i.amount = 10;
    i.monthYear = month;
    return i;
}

IncomeItem inc(qint64 id, const QString& month, const QString& category = {}) {
    IncomeItem i;
    i.id = id;
    i.type = QStringLiteral("Active Income");
    i.category = category;
    i.description = QStringLiteral("income %1").arg(id);
    i.amount = 10;
    i.monthYear = month;
    return i;
}

// The target is always 100000, and current is the stored value. resolvedGoals replaces it only
// when the selected month holds linked items.
Goal goal(qint64 id, const QString& name, double current) {
    Goal g;
    g.id = id;
    g.name = name;
    g.target = 100000;
    g.current = current;
    return g;
}

// Reduces a list to its ids in list order, so QCOMPARE checks both which items are present and
// their order.
template <typename T> QList<qint64> ids(const QList<T>& list) {
    QList<qint64> out;
    for (const T& r : list)
        out.append(r.id);
    return out;
}

} // namespace

// Qt runs each private slot as a test function, calling init before and cleanup after every one.
class TestDerivedViews : public QObject {
    Q_OBJECT
private slots:
    // Without the pinned clock, kMonths and curMonth would follow the real date and every month
    // literal below would drift.
    void init() { test::fixClock(kToday); }
    void cleanup() { test::releaseClock(); }

    void initialNavigationState() {
        AppState s;
        QCOMPARE(s.page(), QStringLiteral("dashboard"));
        QCOMPARE(s.monthIdx(), 0);
        QCOMPARE(s.curMonth(), QStringLiteral("2025-01"));
        QVERIFY(!s.isLoaded());
        QVERIFY(!s.pendingExpFilter() && !s.pendingIncFilter());
        QVERIFY(!s.pendingNwCategory() && !s.pendingNwType());
        QCOMPARE(s.folderDisplayPath(), QString());
    }

    // Valid indices are 0 to 23, one per month. Rejected rows expect 2024-10, the month at index 3
    // where the test starts, which shows that a bad index leaves the state as it was.
    void setMonthIdx_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("month");
        QTest::newRow("oldest") << 23 << true << "2023-02";
        QTest::newRow("previous") << 1 << true << "2024-12";
        QTest::newRow("current") << 0 << true << "2025-01";
        QTest::newRow("one past the end") << 24 << false << "2024-10";
        QTest::newRow("negative") << -1 << false << "2024-10";
    }
    void setMonthIdx() {
        QFETCH(int, index);
        QFETCH(bool, accepted);
        QFETCH(QString, month);
        AppState s;
        s.setMonthIdx(3); // start somewhere other than 0 so a reset would show
        QSignalSpy spy(&s, &AppState::changed);
        s.setMonthIdx(index);
        // Each accepted change emits changed exactly once; a rejected index emits nothing.
        QCOMPARE(spy.count(), accepted ? 1 : 0);
        QCOMPARE(s.monthIdx(), accepted ? index : 3);
        QCOMPARE(s.curMonth(), month);
    }

    // setPage does no validation: any string becomes the page, and each call notifies even for an
    // unknown key.
    void setPageAcceptsAnyKey() {
        AppState s;
        QSignalSpy spy(&s, &AppState::changed);
        s.setPage(QStringLiteral("goals"));
        s.setPage(QStringLiteral("no such page"));
        QCOMPARE(spy.count(), 2);
        QCOMPARE(s.page(), QStringLiteral("no such page"));
    }

    void goToFilteredSetsPageAndPendingOnce_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("expense") << "expense";
        QTest::newRow("income") << "income";
    }
    void goToFilteredSetsPageAndPendingOnce() {
        QFETCH(QString, kind);
        AppState s;
        QSignalSpy spy(&s, &AppState::changed);
        // One body covers both kinds; the two lambdas pick the expense or income variant of the
        // go-to and consume calls.
        const bool isExp = kind == QLatin1String("expense");
        auto go = [&](const QString& c) {
            isExp ? s.goToExpenseFiltered(c) : s.goToIncomeFiltered(c);
        };
        auto consume = [&] {
            return isExp ? s.consumePendingExpFilter() : s.consumePendingIncFilter();
        };
        go(QStringLiteral("Rent"));
        go(QStringLiteral("Food")); // replaces the earlier pending value
        QCOMPARE(spy.count(), 2);
        QCOMPARE(s.page(), kind);
        // The other kind's filter is not touched.
        QVERIFY(!(isExp ? s.pendingIncFilter() : s.pendingExpFilter()));
        // A pending filter is handed out once: the first consume returns the last value set, and
        // the second returns an empty optional.
        QCOMPARE(consume(), std::optional<QString>(QStringLiteral("Food")));
        QCOMPARE(consume(), std::optional<QString>());
        QCOMPARE(spy.count(), 2); // consuming does not notify
    }

    // A single call switches the page and stores both the category and the type as pending, with
    // one notification.
    void goToNetWorthFiltered() {
        AppState s;
        s.setPage(QStringLiteral("settings"));
        QSignalSpy spy(&s, &AppState::changed);
        s.goToNetWorthFiltered(QStringLiteral("Loans"), QStringLiteral("Liability"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(s.page(), QStringLiteral("networth"));
        const auto first = s.consumePendingNwFilter();
        QCOMPARE(first.first, std::optional<QString>(QStringLiteral("Loans")));
        QCOMPARE(first.second, std::optional<QString>(QStringLiteral("Liability")));
        const auto second = s.consumePendingNwFilter();
        QVERIFY(!second.first && !second.second);

        // An absent category with a type is kept as given.
        s.goToNetWorthFiltered(std::nullopt, QStringLiteral("Asset"));
        const auto third = s.consumePendingNwFilter();
        QVERIFY(!third.first);
        QCOMPARE(third.second, std::optional<QString>(QStringLiteral("Asset")));
        // Two signals in all, one per goToNetWorthFiltered; the two consumes add none.
        QCOMPARE(spy.count(), 2);
    }

    // Matching is an exact string comparison, so "2025-1" and " 2025-01" are not items of 2025-01.
    // Insertion order is kept, which gives {1, 5}.
    void currentMonthItemsMatchKeyExactly() {
        AppState s;
        s.addExpItems({expense(1, "2025-01"), expense(2, "2024-12"), expense(3, "2025-1"),
                       expense(4, " 2025-01"), expense(5, "2025-01")});
        s.addIncItems({inc(6, "2024-12"), inc(7, "2025-01")});
        s.addNwItems({nw(8, "2025-01", 1), nw(9, "2024-12", 1), nw(10, "2024-12", 1)});
        QCOMPARE(ids(s.curExpItems()), (QList<qint64>{1, 5}));
        QCOMPARE(ids(s.curIncItems()), (QList<qint64>{7}));
        QCOMPARE(ids(s.curNwItems()), (QList<qint64>{8}));
        s.setMonthIdx(1);
        QCOMPARE(ids(s.curExpItems()), (QList<qint64>{2}));
        QCOMPARE(ids(s.curIncItems()), (QList<qint64>{6}));
        QCOMPARE(ids(s.curNwItems()), (QList<qint64>{9, 10}));
    }

    // Expected lists are deduplicated, with empty strings dropped and blanks kept, and sorted by
    // UTF-16 code unit. For example, "Food" (0x46) and "Rent" (0x52) come before "food" (0x66).
    void categories_data() {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("none") << QStringList{} << QStringList{};
        QTest::newRow("case forms kept, capital first, no empty")
            << QStringList{"food", "", "Food", "Rent", "food", "", "Food"}
            << QStringList{"Food", "Rent", "food"};
        QTest::newRow("only empty") << QStringList{"", ""} << QStringList{};
        // A single space is not treated as empty, and 0x20 sorts before "a".
        QTest::newRow("blank is a category") << QStringList{" ", "a"} << QStringList{" ", "a"};
        // Code units, not code points: a surrogate pair (0xD83D...) sorts before U+FF21.
        QTest::newRow("utf-16 order")
            << QStringList{"\uFF21", "😀", "é", "z"} << QStringList{"z", "é", "😀", "\uFF21"};
    }
    void categories() {
        QFETCH(QStringList, given);
        QFETCH(QStringList, expected);
        AppState s;
        // Spread over months: the lists cover every month, not only the selected one.
        const QStringList months{"2025-01", "2024-06", "2020-01"};
        QList<ExpenseItem> e;
        QList<IncomeItem> in;
        QList<NetWorthItem> n;
        // Item k goes to month k mod 3; with seven values, months receive items 0,3,6 / 1,4 / 2,5.
        for (int k = 0; k < given.size(); ++k) {
            const QString& m = months[k % months.size()];
            e.append(expense(k, m, given[k]));
            in.append(inc(k, m, given[k]));
            n.append(nw(k, m, 1, std::nullopt, QStringLiteral("Asset"), given[k]));
        }
        s.addExpItems(e);
        s.addIncItems(in);
        s.addNwItems(n);
        QCOMPARE(s.expCategories(), expected);
        QCOMPARE(s.incCategories(), expected);
        QCOMPARE(s.nwCategories(), expected);
    }

    // Each kind's category list is built only from its own items.
    void categoriesOfOneKindOnly() {
        AppState s;
        s.addExpItem(expense(1, "2025-01", QStringLiteral("Rent")));
        QCOMPARE(s.expCategories(), QStringList{QStringLiteral("Rent")});
        QVERIFY(s.incCategories().isEmpty());
        QVERIFY(s.nwCategories().isEmpty());
    }

    // Goal links match after trimming and ignoring case, so " house" and "HOUSE" both reach House.
    // A Liability item is still added: 1000 + 2500 = 3500.
    void resolvedGoalsSumLinkedItemsOfSelectedMonth() {
        AppState s;
        s.addGoal(goal(1, QStringLiteral("House"), 777));
        s.addGoal(goal(2, QStringLiteral("Car"), 50));
        s.addNwItems({
            nw(10, "2025-01", 1000, QStringLiteral(" house")),
            nw(11, "2025-01", 2500, QStringLiteral("HOUSE"), QStringLiteral("Liability")),
            nw(12, "2024-12", 9000, QStringLiteral("House")), // other month
            nw(13, "2025-01", 40, QStringLiteral("   ")),     // blank link: no goal
            nw(14, "2025-01", 60),                            // unlinked
        });
        QList<Goal> r = s.resolvedGoals();
        QCOMPARE(r.size(), 2);
        QCOMPARE(r[0].id, qint64(1));
        QCOMPARE(r[0].current, 3500.0);
        QCOMPARE(r[0].name, QStringLiteral("House"));
        QCOMPARE(r[0].target, 100000.0);
        QCOMPARE(r[1].current, 50.0); // nothing linked: stored value
        // The stored goal itself is not changed by resolving.
        QCOMPARE(s.goals()[0].current, 777.0);

        // Index 1 is 2024-12, where only item 12 (9000) links House.
        s.setMonthIdx(1);
        r = s.resolvedGoals();
        QCOMPARE(r[0].current, 9000.0);
        s.setMonthIdx(2); // no linked items in 2024-11
        QCOMPARE(s.resolvedGoals()[0].current, 777.0);
    }

    // Any linked item in the month replaces the stored value, even when the linked amounts sum to
    // 0.
    void resolvedGoalsZeroSumStillReplacesStored() {
        AppState s;
        s.addGoal(goal(1, QStringLiteral("House"), 777));
        s.addNwItem(nw(10, "2025-01", 0, QStringLiteral("House")));
        QCOMPARE(s.resolvedGoals()[0].current, 0.0);
    }

    void resolvedGoalsAddInListOrder() {
        // 1e16 + 1 rounds back to 1e16, so only the list order gives exactly 1e16.
        AppState s;
        s.addGoal(goal(1, QStringLiteral("Big"), 0));
        s.addNwItems({nw(1, "2025-01", 1e16, QStringLiteral("Big")),
                      nw(2, "2025-01", 1, QStringLiteral("Big")),
                      nw(3, "2025-01", 1, QStringLiteral("Big"))});
        // In list order, 1e16 + 1 and then + 1 both round back to 1e16. Adding the two ones first
        // would give 2, and 2 + 1e16 is exactly 1e16 + 2, since doubles at that size step by 2.
        const double sum = s.resolvedGoals()[0].current;
        // Exact comparison: QCOMPARE on doubles would forgive the difference of 2.
        QVERIFY2(sum == 1e16, qPrintable(QString::number(sum, 'f', 0)));
    }

    // Goals 5 and 7 both normalize to "trip", so each resolves to 100 + 200 = 300, while Car keeps
    // its stored 2.
    void twoGoalsMatchingOneLink() {
        AppState s;
        s.addGoal(goal(5, QStringLiteral("Trip"), 1));
        s.addGoal(goal(6, QStringLiteral("Car"), 2));
        s.addGoal(goal(7, QStringLiteral(" TRIP "), 3));
        s.addNwItems({nw(1, "2025-01", 100, QStringLiteral("trip")),
                      nw(2, "2025-01", 200, QStringLiteral("Trip"))});
        const QList<Goal> r = s.resolvedGoals();
        QCOMPARE(r[0].current, 300.0);
        QCOMPARE(r[1].current, 2.0);
        QCOMPARE(r[2].current, 300.0);
        // Link counts credit each link only to goal 5, the first matching goal, and leave out
        // goals with no links, so Car and goal 7 are absent.
        const QList<std::pair<qint64, int>> counts = s.goalNwLinkCounts();
        QCOMPARE(counts, (QList<std::pair<qint64, int>>{{5, 2}}));
    }

    // The order follows the first item that links each goal. Item 10 ("car") reaches goal 2 before
    // item 11 reaches goal 1, giving {2,2},{1,1}. "Plane" matches no goal and is dropped.
    void linkCountsInFirstCountedOrder() {
        AppState s;
        s.addGoal(goal(1, QStringLiteral("House"), 0));
        s.addGoal(goal(2, QStringLiteral("Car"), 0));
        s.addGoal(goal(3, QStringLiteral("Boat"), 0));
        s.addNwItems({
            nw(10, "2025-01", 1, QStringLiteral("car")),
            nw(11, "2025-01", 1, QStringLiteral("House")),
            nw(12, "2024-12", 1, QStringLiteral("Boat")), // other month: not counted
            nw(13, "2025-01", 1, QStringLiteral("Car ")),
            nw(14, "2025-01", 1, QStringLiteral("Plane")), // no such goal
            nw(15, "2025-01", 1),
        });
        QCOMPARE(s.goalNwLinkCounts(), (QList<std::pair<qint64, int>>{{2, 2}, {1, 1}}));
        s.setMonthIdx(1);
        QCOMPARE(s.goalNwLinkCounts(), (QList<std::pair<qint64, int>>{{3, 1}}));
        // Index 5 is 2024-08, which has no items, so the counts are empty.
        s.setMonthIdx(5);
        QVERIFY(s.goalNwLinkCounts().isEmpty());
    }

    // The views follow every kind of change the same way a scan of all items would: a long
    // run of random adds, moves between months, category changes and deletes (ids repeat on
    // purpose), checked against a plain recomputation after each step.
    void viewsFollowEveryChange() {
        AppState s;
        // Items use indices 0, 1 and 5, while the check below walks indices 0 to 5, so months 2 to
        // 4 must always come out empty.
        const QStringList months = {kMonths().at(0), kMonths().at(1), kMonths().at(5)};
        const QStringList categories = {QStringLiteral("Rent"), QStringLiteral("rent"),
                                        QStringLiteral("Food"), QString()};
        auto naiveMonth = [](const QList<ExpenseItem>& all, const QString& month) {
            QList<ExpenseItem> out;
            for (const ExpenseItem& i : all)
                if (i.monthYear == month)
                    out.append(i);
            return out;
        };
        auto naiveCategories = [](const QList<ExpenseItem>& all) {
            QStringList out;
            for (const ExpenseItem& i : all)
                if (!i.category.isEmpty() && !out.contains(i.category))
                    out.append(i.category);
            std::sort(out.begin(), out.end());
            return out;
        };
        auto ids = [](const QList<ExpenseItem>& list) {
            QList<qint64> out;
            for (const ExpenseItem& i : list)
                out.append(i.id);
            return out;
        };
        quint32 seed = 12345;
        // A fixed-seed linear congruential step makes the 600-step run the same every time; the
        // shift takes the upper bits of the seed.
        auto next = [&seed](quint32 bound) {
            seed = seed * 1103515245U + 12345U;
            return (seed >> 16) % bound;
        };
        for (int step = 0; step < 600; ++step) {
            // Ids fall in 0 to 39, and case 2 also uses id + 1, so adds, updates and deletes keep
            // hitting ids that exist, no longer exist or never existed.
            const qint64 id = next(40);
            const QString month = months.at(next(3));
            const QString category = categories.at(next(4));
            // Five outcomes: 0 and 1 add a single item (two in five), 2 adds a pair, 3 updates and
            // 4 deletes.
            switch (next(5)) {
            case 0:
            case 1:
                s.addExpItem(expense(id, month, category));
                break;
            case 2:
                s.addExpItems({expense(id, month, category), expense(id + 1, month, category)});
                break;
            case 3:
                s.updateExpItem(expense(id, month, category));
                break;
            default:
                s.deleteExpItem(id);
                break;
            }
            for (int m = 0; m < 6; ++m) {
                s.setMonthIdx(m);
                // Comparing ids in order also requires curExpItems to keep the relative order that
                // expItems has.
                QCOMPARE(ids(s.curExpItems()), ids(naiveMonth(s.expItems(), kMonths().at(m))));
            }
            // std::sort on QString compares UTF-16 code units, the same order the categories test
            // expects.
            QCOMPARE(s.expCategories(), naiveCategories(s.expItems()));
        }
        // Ensures the run ended with items, so the checks were not all made against an empty
        // state.
        QVERIFY(!s.expItems().isEmpty());
    }

    // Lists returned earlier keep their contents after later adds and deletes, so a caller can
    // hold them as snapshots.
    void viewsHandedOutStayUnchanged() {
        AppState s;
        s.addExpItem(expense(1, "2025-01", QStringLiteral("Rent")));
        const QList<ExpenseItem> before = s.expItems();
        const QList<ExpenseItem> curBefore = s.curExpItems();
        s.addExpItem(expense(2, "2025-01", QStringLiteral("Food")));
        s.deleteExpItem(1);
        QCOMPARE(ids(before), (QList<qint64>{1}));
        QCOMPARE(ids(curBefore), (QList<qint64>{1}));
        // Only the fresh call reflects the add of 2 and the delete of 1.
        QCOMPARE(ids(s.expItems()), (QList<qint64>{2}));
    }
};

PNO_TEST_MAIN(TestDerivedViews)
#include "tst_derived_views.moc"
