/*
 * Exercises the goals feature with the clock pinned by init() and released by cleanup(). It covers
 * the free figure functions that turn one goal, or a list of goals, into fill, percent, remaining,
 * months-left and per-month texts. It covers the GoalsModel page model, which splits an AppState's
 * goals into active and completed list models and follows changes to goals, item links, the
 * selected month and the currency. It covers the GoalFormModel editor, which checks typed text on
 * save, writes new or edited goals back into the state and rewrites item links on rename. Each
 * data-driven slot pairs a _data table with a body that fetches the columns by name, so the names
 * and types must match between the two.
 */
#include "app_constants.h"
#include "app_state.h"
#include "clock.h"
#include "formatters.h"
#include "goal_figures.h"
#include "goal_form_model.h"
#include "goals_model.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

using namespace pno;

namespace {

// Shared not-a-number and infinity values for rows that check how figures, summaries and lists
// treat amounts that are not finite.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Builds a goal with the fields the tests vary. Every goal gets the first palette colour, so a
// form opened on it starts at swatch 0 unless a test overrides colorValue.
Goal goal(qint64 id, const QString& name, double target, double current,
          std::optional<QString> deadline = std::nullopt) {
    Goal g;
    g.id = id;
    g.name = name;
    g.target = target;
    g.current = current;
    g.deadline = std::move(deadline);
    g.colorValue = kPalette[0];
    return g;
}

// Builds a net-worth item of a fixed type and category for the given month. The link is the goal
// name the item points at; tests pass it in mixed case and with blanks to show that matching
// ignores both.
NetWorthItem nwItem(qint64 id, const QString& month, double amount, std::optional<QString> link) {
    NetWorthItem item;
    item.id = id;
    item.type = QStringLiteral("Asset");
    item.category = QStringLiteral("Savings");
    item.amount = amount;
    item.monthYear = month;
    item.goal = std::move(link);
    return item;
}

// Collects the names of a list model's rows in row order, so a whole partition can be compared as
// one string list.
QStringList rowNames(const GoalListModel& model) {
    QStringList names;
    for (const GoalRow& r : model.rows())
        names.append(r.name);
    return names;
}

} // namespace

// Each slot builds its own AppState and models. The clock pinned in init() lets ids, months left
// and picker defaults be compared as fixed values.
class TstGoalsModel : public QObject {
    Q_OBJECT
private slots:
    // Wednesday 10 March 2026, mid-morning.
    void init() { test::fixClock(QDateTime(QDate(2026, 3, 10), QTime(10, 0))); }
    // Runs after every test function and after each data row, so no later code reads the fixed
    // time.
    void cleanup() { test::releaseClock(); }

    // ---- figures of one goal

    void cardFigures_data() {
        // Columns are the stored target and current, then the expected group as an int, the bar
        // fill from 0 to 1, the rounded percent and the remaining text.
        QTest::addColumn<double>("target");
        QTest::addColumn<double>("current");
        QTest::addColumn<int>("group");
        QTest::addColumn<double>("fill");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("remaining");
        // Enum values are held as int so the table column and the QCOMPARE in cardFigures use the
        // same plain type.
        const int active = int(GoalGroup::active);
        const int completed = int(GoalGroup::completed);
        const int neither = int(GoalGroup::neither);
        const QString reached = QStringLiteral("\U0001F389 Goal reached!");
        // 50,000 of 200,000 fills a quarter; the 150,000 still needed is shown in lakhs as 1.5 L.
        QTest::newRow("part way") << 200000.0 << 50000.0 << active << 0.25 << 25
                                  << QStringLiteral("₹1.5 L to go");
        // 125 of 1,000 is 12.5%, shown as 13, while the fill keeps the unrounded 0.125 and 875
        // remains.
        QTest::newRow("percent rounds half up")
            << 1000.0 << 125.0 << active << 0.125 << 13 << QStringLiteral("₹875 to go");
        QTest::newRow("just reached") << 5000.0 << 5000.0 << completed << 1.0 << 100 << reached;
        QTest::newRow("overfunded card stays at 100%")
            << 5000.0 << 9000.0 << completed << 1.0 << 100 << reached;
        // The percent is rounded for display, but the group comes from the amounts: 996 is below
        // 1,000, so the goal stays active with 4 to go.
        QTest::newRow("99.6% reads 100% but is still active")
            << 1000.0 << 996.0 << active << 0.996 << 100 << QStringLiteral("₹4 to go");
        // With a target of 0, any amount at or above it counts as reached and fills the bar. Only
        // a negative amount leaves the goal active, with the debt shown as the amount to go.
        QTest::newRow("target 0, nothing saved")
            << 0.0 << 0.0 << completed << 1.0 << 100 << reached;
        QTest::newRow("target 0, some saved") << 0.0 << 10.0 << completed << 1.0 << 100 << reached;
        QTest::newRow("target 0, in debt")
            << 0.0 << -10.0 << active << 0.0 << 0 << QStringLiteral("₹10 to go");
        // The bar and percent clamp at 0, while the remaining text counts the full 1,500 between
        // -500 and 1,000.
        QTest::newRow("negative current")
            << 1000.0 << -500.0 << active << 0.0 << 0 << QStringLiteral("₹1.5K to go");
        // A not-a-number amount on either side puts the goal in neither group, yet its card reads
        // as full and reached.
        QTest::newRow("current not a number") << 1000.0 << kNaN << neither << 1.0 << 100 << reached;
        QTest::newRow("target not a number") << kNaN << 10.0 << neither << 1.0 << 100 << reached;
    }
    // Builds one goal from the row and checks the group, fill, percent and remaining text the card
    // figures give for it.
    void cardFigures() {
        QFETCH(double, target);
        QFETCH(double, current);
        QFETCH(int, group);
        QFETCH(double, fill);
        QFETCH(int, percent);
        QFETCH(QString, remaining);
        const Goal g = goal(1, QStringLiteral("G"), target, current);
        QCOMPARE(int(goalGroup(g)), group);
        QCOMPARE(goalFill(g), fill);
        QCOMPARE(goalPercent(g), percent);
        QCOMPARE(goalRemainingText(g), remaining);
    }

    // Columns are the goals to summarise, then the expected percent text, bar fill and goal count.
    void summary_data() {
        QTest::addColumn<QList<Goal>>("goals");
        QTest::addColumn<QString>("percentText");
        QTest::addColumn<double>("barFill");
        QTest::addColumn<int>("count");
        QTest::newRow("no goals") << QList<Goal>{} << QStringLiteral("0%") << 0.0 << 0;
        // 250 + 750 saved against targets of 1,000 + 1,000 gives 50% and a half-full bar.
        QTest::newRow("half") << QList<Goal>{goal(1, QStringLiteral("A"), 1000, 250),
                                             goal(2, QStringLiteral("B"), 1000, 750)}
                              << QStringLiteral("50%") << 0.5 << 2;
        // Totals above the targets: the text goes past 100%, the bar stops at full.
        QTest::newRow("over 100%") << QList<Goal>{goal(1, QStringLiteral("A"), 1000, 1500),
                                                  goal(2, QStringLiteral("B"), 1000, 900)}
                                   << QStringLiteral("120%") << 1.0 << 2;
        // 1 of 200 is 0.5%, shown as 1%, while the bar keeps the exact 0.005.
        QTest::newRow("rounds half away from zero")
            << QList<Goal>{goal(1, QStringLiteral("A"), 200, 1)} << QStringLiteral("1%") << 0.005
            << 1;
        // Targets summing to 0 give 0% and an empty bar even with 50 saved.
        QTest::newRow("all targets 0")
            << QList<Goal>{goal(1, QStringLiteral("A"), 0, 50)} << QStringLiteral("0%") << 0.0 << 1;
        // -30 of 100 reads -30%, but the bar clamps at empty.
        QTest::newRow("negative total") << QList<Goal>{goal(1, QStringLiteral("A"), 100, -30)}
                                        << QStringLiteral("-30%") << 0.0 << 1;
        // A goal whose amount is not a number is in neither list but still counted.
        QTest::newRow("amount not a number") << QList<Goal>{goal(1, QStringLiteral("A"), 100, kNaN),
                                                            goal(2, QStringLiteral("B"), 100, 50)}
                                             << QStringLiteral("\u2014%") << 0.0 << 2;
        // An infinite total reads as an infinite percent and fills the bar.
        QTest::newRow("infinite current") << QList<Goal>{goal(1, QStringLiteral("A"), 100, kInf)}
                                          << QStringLiteral("\u221e%") << 1.0 << 1;
    }
    // Summarises the row's goals in one call and compares the three reported fields.
    void summary() {
        QFETCH(QList<Goal>, goals);
        QFETCH(QString, percentText);
        QFETCH(double, barFill);
        QFETCH(int, count);
        const GoalsSummary s = summarizeGoals(goals);
        QCOMPARE(s.percentText, percentText);
        QCOMPARE(s.barFill, barFill);
        QCOMPARE(s.count, count);
    }

    // Columns are the moment to measure from, the stored year-month deadline and the expected
    // label. An empty label means the deadline could not be read.
    void monthsLeft_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("deadline");
        QTest::addColumn<QString>("text");
        const QDateTime midMorning(QDate(2026, 3, 10), QTime(10, 0));
        // Summer dates, so no clock change falls between now and the deadline.
        // 1 July 2026 is 14.5 days after noon on 16 June: 14 whole days, 0 months.
        QTest::newRow("14 days") << QDateTime(QDate(2026, 6, 16), QTime(12, 0))
                                 << QStringLiteral("2026-07") << QStringLiteral("Overdue");
        // These four rows pin the boundaries: 14 days read Overdue, 15 read 1m, 74 read 2m and 75
        // read 3m. That matches whole days over 30 rounded half up, with 0 shown as Overdue.
        QTest::newRow("15 days") << QDateTime(QDate(2026, 6, 16), QTime(0, 0))
                                 << QStringLiteral("2026-07") << QStringLiteral("1m left");
        // 1 September is 75 days after midnight on 18 June, and 75 / 30 = 2.5 rounds to 3. From
        // the 19th it is 74 days, 2.47, shown as 2.
        QTest::newRow("75 days") << QDateTime(QDate(2026, 6, 18), QTime(0, 0))
                                 << QStringLiteral("2026-09") << QStringLiteral("3m left");
        QTest::newRow("74 days") << QDateTime(QDate(2026, 6, 19), QTime(0, 0))
                                 << QStringLiteral("2026-09") << QStringLiteral("2m left");
        // A deadline in the current month counts from its first day, which is already past on the
        // 10th, so the goal is overdue rather than a fraction of a month away.
        QTest::newRow("month has begun")
            << midMorning << QStringLiteral("2026-03") << QStringLiteral("Overdue");
        QTest::newRow("long past")
            << midMorning << QStringLiteral("2024-11") << QStringLiteral("Overdue");
        // From 10:00 on 10 March 2026 to 1 March 2031 is 1,816 whole days, about 60.5 months,
        // shown as 61.
        QTest::newRow("years ahead")
            << midMorning << QStringLiteral("2031-03") << QStringLiteral("61m left");
        // Month 13 is read as January 2027: 296 whole days from now, which rounds to 10 months.
        QTest::newRow("month 13 rolls into the next year")
            << midMorning << QStringLiteral("2026-13") << QStringLiteral("10m left");
        // A deadline must split at one dash into two numbers. Anything else gives an empty label
        // rather than Overdue.
        QTest::newRow("no dash") << midMorning << QStringLiteral("202604") << QString();
        QTest::newRow("three parts") << midMorning << QStringLiteral("2026-04-01") << QString();
        QTest::newRow("not numbers") << midMorning << QStringLiteral("next-year") << QString();
        QTest::newRow("empty") << midMorning << QString() << QString();
    }
    // Passes now explicitly, so these rows do not depend on the clock pinned in init().
    void monthsLeft() {
        QFETCH(QDateTime, now);
        QFETCH(QString, deadline);
        QFETCH(QString, text);
        QCOMPARE(goalMonthsLeftText(deadline, now), text);
    }

    // Columns are target, current and deadline, then the short and exact per-month texts and the
    // overdue flag. QTEST in perMonthNeed reads the last three by name.
    void perMonthNeed_data() {
        QTest::addColumn<double>("target");
        QTest::addColumn<double>("current");
        QTest::addColumn<QString>("deadline"); // empty: none
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("exact");
        QTest::addColumn<bool>("overdue");
        // Now is 10 March 2026: June 2026 is 3 months away, March itself has begun.
        QTest::newRow("three months") << 100000.0 << 10000.0 << "2026-06"
                                      << "₹30K per month to reach by June 2026"
                                      << "₹30,000 per month to reach by June 2026" << false;
        // 1,000 over three months is 333.33 a month. The short text drops the cents; the exact
        // text keeps two decimals.
        QTest::newRow("cents in the exact amount")
            << 1000.0 << 0.0 << "2026-06"
            << "₹333 per month to reach by June 2026"
            << "₹333.33 per month to reach by June 2026" << false;
        // A current of -200 leaves 1,200 to find, which over three months is 400.
        QTest::newRow("negative current adds to the need")
            << 1000.0 << -200.0 << "2026-06"
            << "₹400 per month to reach by June 2026"
            << "₹400 per month to reach by June 2026" << false;
        // January 2027 is 10 months after March 2026, so 1,000 is spread as 100 a month, and the
        // label names the rolled-over month.
        QTest::newRow("month 13 is January") << 1000.0 << 0.0 << "2026-13"
                                             << "₹100 per month to reach by January 2027"
                                             << "₹100 per month to reach by January 2027" << false;
        // Once the deadline month has begun, an unreached goal shows no per-month text and is
        // flagged overdue.
        QTest::newRow("overdue") << 1000.0 << 100.0 << "2026-03"
                                 << ""
                                 << "" << true;
        QTest::newRow("long overdue") << 1000.0 << 100.0 << "2024-11"
                                      << ""
                                      << "" << true;
        // A reached goal is not overdue and shows no per-month text, whether its deadline has
        // passed or lies ahead.
        QTest::newRow("reached after its deadline") << 1000.0 << 1000.0 << "2026-03"
                                                    << ""
                                                    << "" << false;
        QTest::newRow("reached before its deadline") << 1000.0 << 1500.0 << "2026-09"
                                                     << ""
                                                     << "" << false;
        // Without a readable deadline the text is empty and the goal is not overdue.
        QTest::newRow("no deadline") << 1000.0 << 100.0 << ""
                                     << ""
                                     << "" << false;
        QTest::newRow("unreadable deadline") << 1000.0 << 100.0 << "soon"
                                             << ""
                                             << "" << false;
    }
    // Checks the free functions first, then that a page built on a state holding the same goal
    // copies the short text and the overdue flag onto its card.
    void perMonthNeed() {
        QFETCH(double, target);
        QFETCH(double, current);
        QFETCH(QString, deadline);
        // Sets the currency to INR before formatting, since the expected texts carry the rupee
        // sign.
        setCurrentCurrency(QStringLiteral("INR"));
        // An empty deadline column becomes an absent deadline, not an empty string.
        const Goal g = goal(1, QStringLiteral("Car"), target, current,
                            deadline.isEmpty() ? std::nullopt : std::optional<QString>(deadline));
        QTEST(goalPerMonthText(g, Clock::now()), "text");
        // The third argument asks for the exact form with cents and grouping.
        QTEST(goalPerMonthText(g, Clock::now(), true), "exact");
        QTEST(goalOverdue(g, Clock::now()), "overdue");
        // The page's card carries the same.
        AppState state;
        state.addGoal(g);
        GoalsModel model(&state, nullptr);
        // The goal lands in the active or the completed list depending on whether it is reached,
        // so both lists are joined and exactly one row is expected.
        const QList<GoalRow> rows = model.active()->rows() + model.completed()->rows();
        QCOMPARE(rows.size(), 1);
        QTEST(rows.first().perMonthText, "text");
        QTEST(rows.first().overdue, "overdue");
    }

    void monthsLeftWithoutDeadline() {
        // An absent deadline gives the same empty label as an unreadable one.
        QCOMPARE(goalMonthsLeftText(std::nullopt, Clock::now()), QString());
    }

    // ---- the page model on a state

    void noGoals() {
        AppState state;
        GoalsModel model(&state, nullptr);
        // With nothing stored, the completed header is empty rather than a zero count, and the
        // empty message is the no-goals text.
        QCOMPARE(model.goalCount(), 0);
        QCOMPARE(model.percentText(), QStringLiteral("0%"));
        QCOMPARE(model.totalsText(), QStringLiteral("₹0 / ₹0"));
        QCOMPARE(model.summaryFill(), 0.0);
        QCOMPARE(model.emptyMessage(), GoalsModel::kNoGoals);
        QCOMPARE(model.completedHeader(), QString());
    }

    // Five goals in stored order: a reached one, an active one, a not-a-number one, one with a
    // deadline and an overfunded one.
    void partitionInStoredOrder() {
        AppState state;
        state.addGoal(goal(1, QStringLiteral("Car"), 1000, 1000));
        state.addGoal(goal(2, QStringLiteral("House"), 5000, 100));
        state.addGoal(goal(3, QStringLiteral("Broken"), 5000, kNaN));
        state.addGoal(goal(4, QStringLiteral("Trip"), 300, 10, QStringLiteral("2026-06")));
        state.addGoal(goal(5, QStringLiteral("Phone"), 300, 400));
        GoalsModel model(&state, nullptr);
        // Each list keeps the stored order. Broken appears in neither list but still counts toward
        // goalCount.
        QCOMPARE(rowNames(*model.active()),
                 (QStringList{QStringLiteral("House"), QStringLiteral("Trip")}));
        QCOMPARE(rowNames(*model.completed()),
                 (QStringList{QStringLiteral("Car"), QStringLiteral("Phone")}));
        QCOMPARE(model.goalCount(), 5);
        QCOMPARE(model.emptyMessage(), QString());
        // The header counts the completed rows.
        QCOMPARE(model.completedHeader(), QStringLiteral("Completed \u00b7 2"));
        // Trip is the second active row. 10 of 300 is 3.33%, shown as 3%, and the 82 whole days to
        // 1 June round to 3 months.
        const GoalRow trip = model.active()->rows().at(1);
        QCOMPARE(trip.monthsLeftText, QStringLiteral("3m left"));
        QCOMPARE(trip.percentText, QStringLiteral("3%"));
        QCOMPARE(trip.amountsText, QStringLiteral("₹10 / ₹300"));
        QCOMPARE(model.completed()->rows().at(0).remainingText,
                 QStringLiteral("\U0001F389 Goal reached!"));
        // The completed card is marked full.
        QVERIFY(model.completed()->rows().at(0).full);
    }

    void onlyCompletedGoals() {
        AppState state;
        state.addGoal(goal(1, QStringLiteral("Car"), 1000, 1000));
        GoalsModel model(&state, nullptr);
        // When every goal is completed, the empty message switches to the no-active-goals text and
        // the completed header still shows.
        QCOMPARE(model.emptyMessage(), GoalsModel::kNoActiveGoals);
        QCOMPARE(model.completedHeader(), QStringLiteral("Completed \u00b7 1"));
    }

    // Items of the selected month that name a goal give its current amount and the badge;
    // another month without links shows the stored amount again.
    void linkedItemsFollowTheMonth() {
        AppState state;
        // kMonths().at(0) is the month a fresh state has selected, as the first assertions below
        // show; setMonthIdx(1) moves to the next entry.
        const QString thisMonth = kMonths().at(0);
        state.addGoal(goal(1, QStringLiteral("House"), 10000, 100));
        // Both links differ from the goal name only in case and surrounding blanks and still match
        // it. Their 4,000 + 7,000 = 11,000 replaces the stored 100 and reaches the 10,000 target.
        state.addNwItem(nwItem(10, thisMonth, 4000, QStringLiteral(" house ")));
        state.addNwItem(nwItem(11, thisMonth, 7000, QStringLiteral("HOUSE")));
        GoalsModel model(&state, nullptr);
        QCOMPARE(model.active()->rowCount(), 0);
        QCOMPARE(model.completed()->rowCount(), 1);
        const GoalRow linked = model.completed()->rows().at(0);
        QVERIFY(linked.linked);
        QCOMPARE(linked.amountsText, QStringLiteral("₹11K / ₹10K"));

        // The second month has no linked items, so the same model falls back to the stored 100 and
        // moves the card back to active.
        state.setMonthIdx(1);
        QCOMPARE(model.active()->rowCount(), 1);
        const GoalRow stored = model.active()->rows().at(0);
        QVERIFY(!stored.linked);
        QCOMPARE(stored.amountsText, QStringLiteral("₹100 / ₹10K"));
    }

    void currencyChangeRedrawsAmounts() {
        AppState state;
        state.addGoal(goal(1, QStringLiteral("Car"), 2000, 500));
        GoalsModel model(&state, nullptr);
        QSignalSpy summary(&model, &GoalsModel::summaryChanged);
        // copyWith's second argument is the currency. Changing it through the state's tweaks
        // reformats totals and row texts in dollars and emits summaryChanged.
        state.setTweaks(state.tweaks().copyWith(std::nullopt, QStringLiteral("USD")));
        QCOMPARE(model.totalsText(), QStringLiteral("$500 / $2K"));
        // The exact totals keep the full grouped amount, where the short form abbreviates 2,000 to
        // 2K.
        QCOMPARE(model.totalsExact(), QStringLiteral("$500 / $2,000"));
        QCOMPARE(model.active()->rows().at(0).remainingText, QStringLiteral("$1.5K to go"));
        QVERIFY(!summary.isEmpty());
    }

    // A change to one goal updates its row in place: no row of the list is removed or added,
    // so the other cards keep their delegates.
    void editChangesRowsInPlace() {
        AppState state;
        state.addGoal(goal(1, QStringLiteral("Car"), 1000, 100));
        state.addGoal(goal(2, QStringLiteral("House"), 5000, 100));
        GoalsModel model(&state, nullptr);
        // These spies catch the structural signals that would make a view rebuild its delegates.
        QSignalSpy removed(model.active(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(model.active(), &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(model.active(), &QAbstractItemModel::modelReset);
        QSignalSpy changed(model.active(), &QAbstractItemModel::dataChanged);
        // Only House's current amount changes and it stays active, so a single dataChanged
        // starting at row 1 is expected.
        state.updateGoal(goal(2, QStringLiteral("House"), 5000, 900));
        QCOMPARE(removed.count() + inserted.count() + reset.count(), 0);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);

        // Reaching the target moves the card to the completed list.
        state.updateGoal(goal(1, QStringLiteral("Car"), 1000, 1000));
        // Car at 1,000 of 1,000 leaves the active list and joins the completed one.
        QCOMPARE(rowNames(*model.active()), QStringList{QStringLiteral("House")});
        QCOMPARE(rowNames(*model.completed()), QStringList{QStringLiteral("Car")});
    }

    void deleteGoalClearsLinksInEveryMonth() {
        AppState state;
        state.addGoal(goal(1, QStringLiteral("House"), 10000, 0));
        state.addGoal(goal(2, QStringLiteral("Car"), 10000, 0));
        // Links to House sit in two different months, one of them with a trailing blank; the Car
        // link should remain after the delete.
        state.addNwItem(nwItem(10, kMonths().at(0), 10, QStringLiteral("House")));
        state.addNwItem(nwItem(11, kMonths().at(5), 10, QStringLiteral("house ")));
        state.addNwItem(nwItem(12, kMonths().at(5), 10, QStringLiteral("Car")));
        GoalsModel model(&state, nullptr);
        // Rows are addressed by a key string, not by index; row 0 is House.
        const QString key = model.active()->rows().at(0).key;
        QVERIFY(model.deleteGoal(key));
        QCOMPARE(state.goals().size(), 1);
        QCOMPARE(state.goals().at(0).name, QStringLiteral("Car"));
        // Both House links are cleared, in month 0 and in month 5, while the Car link stays.
        QCOMPARE(state.nwItems().at(0).goal, std::optional<QString>());
        QCOMPARE(state.nwItems().at(1).goal, std::optional<QString>());
        QCOMPARE(state.nwItems().at(2).goal, std::optional<QString>(QStringLiteral("Car")));
        QCOMPARE(rowNames(*model.active()), QStringList{QStringLiteral("Car")});
        // An unknown key returns false and leaves the state untouched.
        QVERIFY(!model.deleteGoal(QStringLiteral("999")));
        QCOMPARE(state.goals().size(), 1);
    }

    // Goals sharing an id (a hand-edited file) still get a card each.
    void repeatedIdsGetTheirOwnRows() {
        AppState state;
        state.addGoal(goal(7, QStringLiteral("A"), 100, 0));
        state.addGoal(goal(7, QStringLiteral("B"), 100, 0));
        GoalsModel model(&state, nullptr);
        QCOMPARE(rowNames(*model.active()),
                 (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        // The first goal with id 7 keeps the plain id as its key, and the repeat gets a #1 suffix,
        // so each card has a distinct key.
        QCOMPARE(model.active()->rows().at(0).key, QStringLiteral("7"));
        QCOMPARE(model.active()->rows().at(1).key, QStringLiteral("7#1"));
    }

    // ---- the editor

    void formValidation_data() {
        // Columns are the typed name and target, the errors expected after save, and the stored
        // target when the save succeeds.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("nameError");
        QTest::addColumn<QString>("targetError");
        QTest::addColumn<double>("storedTarget");
        const QString req = QStringLiteral("Required");
        const QString aboveZero = QStringLiteral("Enter an amount above 0");
        const QString notANumber = QStringLiteral("Enter a number such as 1234.50");
        // Name and target are checked in the same save, so both errors can show at once.
        QTest::newRow("empty name, target 0")
            << QString() << QStringLiteral("0") << req << aboveZero << 0.0;
        QTest::newRow("blank name")
            << QStringLiteral("   ") << QStringLiteral("10") << req << QString() << 0.0;
        // Blanks around the target are ignored when parsing.
        QTest::newRow("target with blanks") << QStringLiteral("House") << QStringLiteral(" 2500 ")
                                            << QString() << QString() << 2500.0;
        QTest::newRow("decimal target") << QStringLiteral("House") << QStringLiteral("1500.5")
                                        << QString() << QString() << 1500.5;
        // A target that parses but is not above zero gets the above-zero message; text that does
        // not parse gets the number message.
        QTest::newRow("negative target")
            << QStringLiteral("House") << QStringLiteral("-5") << QString() << aboveZero << 0.0;
        QTest::newRow("not a number")
            << QStringLiteral("House") << QStringLiteral("abc") << QString() << notANumber << 0.0;
        QTest::newRow("empty target")
            << QStringLiteral("House") << QString() << QString() << req << 0.0;
        // The words NaN and Infinity are rejected with the number message rather than accepted as
        // values.
        QTest::newRow("NaN target")
            << QStringLiteral("House") << QStringLiteral("NaN") << QString() << notANumber << 0.0;
        QTest::newRow("infinite target") << QStringLiteral("House") << QStringLiteral("Infinity")
                                         << QString() << notANumber << 0.0;
        // Grouping commas get their own message instead of the general number one.
        QTest::newRow("grouped digits")
            << QStringLiteral("House") << QStringLiteral("1,500") << QString()
            << QStringLiteral("Leave out the thousands separators") << 0.0;
    }
    // Fills a fresh add-mode form, saves once, then checks the errors, the save result and whether
    // a goal was stored.
    void formValidation() {
        QFETCH(QString, name);
        QFETCH(QString, target);
        QFETCH(QString, nameError);
        QFETCH(QString, targetError);
        QFETCH(double, storedTarget);
        AppState state;
        GoalFormModel form(&state, nullptr);
        QVERIFY(!form.editing());
        form.setName(name);
        form.setTargetText(target);
        // Typing alone leaves the errors empty; they are set only by save.
        QCOMPARE(form.nameError(), QString());
        const bool saved = form.save();
        QCOMPARE(form.nameError(), nameError);
        QCOMPARE(form.targetError(), targetError);
        // A save succeeds exactly when both errors are empty, and only then adds a goal.
        QCOMPARE(saved, nameError.isEmpty() && targetError.isEmpty());
        QCOMPARE(state.goals().size(), saved ? 1 : 0);
        if (saved)
            QCOMPARE(state.goals().at(0).target, storedTarget);
    }

    // Errors are recomputed only by the save button.
    void errorsStayUntilTheNextSave() {
        AppState state;
        GoalFormModel form(&state, nullptr);
        // Saving an empty form fails and sets Required on the name. The error stays after a valid
        // name is typed and clears only on the next save.
        QVERIFY(!form.save());
        QCOMPARE(form.nameError(), QStringLiteral("Required"));
        form.setName(QStringLiteral("Car"));
        QCOMPARE(form.nameError(), QStringLiteral("Required"));
        form.setTargetText(QStringLiteral("100"));
        QVERIFY(form.save());
        QCOMPARE(form.nameError(), QString());
        QCOMPARE(form.targetError(), QString());
    }

    void addStoresANewGoal() {
        AppState state;
        GoalFormModel form(&state, nullptr);
        // A new form starts in add mode, with the first swatch, a current amount of ₹0 and the
        // unlinked hint.
        QCOMPARE(form.title(), QStringLiteral("New Goal"));
        QCOMPARE(form.saveLabel(), QStringLiteral("Add Goal"));
        QCOMPARE(form.currentText(), QStringLiteral("₹0"));
        QCOMPARE(form.linkedText(), QStringLiteral("Auto-fills once linked to an asset"));
        QCOMPARE(form.swatchIndex(), 0);
        form.setName(QStringLiteral("  New car "));
        form.setTargetText(QStringLiteral("250000"));
        // 250,000 previews in lakhs as ₹2.5 L.
        QCOMPARE(form.targetPreview(), QStringLiteral("₹2.5 L"));
        // pickMonth takes year and month. The stored deadline is zero-padded year-month text; the
        // display uses the short month name.
        form.pickMonth(2031, 3);
        QCOMPARE(form.deadline(), QStringLiteral("2031-03"));
        QCOMPARE(form.deadlineDisplay(), QStringLiteral("2031-Mar"));
        form.setNotes(QStringLiteral(" red one "));
        form.setSwatchIndex(2);
        QVERIFY(form.save());
        QCOMPARE(state.goals().size(), 1);
        const Goal g = state.goals().at(0);
        // A new goal takes its id from the pinned clock's milliseconds, which makes the id
        // predictable here.
        QCOMPARE(g.id, Clock::nowMillis());
        // The name is trimmed on save, while notes are stored as typed.
        QCOMPARE(g.name, QStringLiteral("New car"));
        QCOMPARE(g.target, 250000.0);
        QCOMPARE(g.current, 0.0);
        QCOMPARE(g.deadline, std::optional<QString>(QStringLiteral("2031-03")));
        QCOMPARE(g.description, std::optional<QString>(QStringLiteral(" red one ")));
        // Swatch index 2 is saved as the colour at that palette position.
        QCOMPARE(g.colorValue, kPalette[2]);
    }

    void emptyOptionalFieldsAreAbsent() {
        AppState state;
        GoalFormModel form(&state, nullptr);
        form.setName(QStringLiteral("Car"));
        form.setTargetText(QStringLiteral("10"));
        QVERIFY(form.save());
        // An unpicked deadline and empty notes are stored as absent values, not as empty strings.
        QCOMPARE(state.goals().at(0).deadline, std::optional<QString>());
        QCOMPARE(state.goals().at(0).description, std::optional<QString>());
    }

    void targetPreviewOnlyAboveZero_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("preview");
        QTest::newRow("amount") << QStringLiteral("1500") << QStringLiteral("₹1.5K");
        // Zero, negative or unparseable targets give no preview.
        QTest::newRow("zero") << QStringLiteral("0") << QString();
        QTest::newRow("negative") << QStringLiteral("-20") << QString();
        QTest::newRow("text") << QStringLiteral("12a") << QString();
    }
    void targetPreviewOnlyAboveZero() {
        QFETCH(QString, text);
        QFETCH(QString, preview);
        // The form is built without a state, which is enough for the preview.
        GoalFormModel form(static_cast<AppState*>(nullptr), nullptr);
        form.setTargetText(text);
        QCOMPARE(form.targetPreview(), preview);
    }

    // The target field shows exactly what is stored, so saving an untouched goal keeps it.
    void editShowsTheStoredGoalExactly_data() {
        // Columns are the stored target and the exact text the edit form must show for it.
        QTest::addColumn<double>("target");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 2500.0 << QStringLiteral("2500");
        QTest::newRow("half") << 1500.5 << QStringLiteral("1500.5");
        // 0.1 must print as 0.1 despite its inexact binary form, and 123456789.25 must keep all
        // its digits.
        QTest::newRow("cents") << 0.1 << QStringLiteral("0.1");
        QTest::newRow("large") << 123456789.25 << QStringLiteral("123456789.25");
    }
    void editShowsTheStoredGoalExactly() {
        QFETCH(double, target);
        QFETCH(QString, text);
        AppState state;
        Goal g = goal(42, QStringLiteral("House"), target, 0, QStringLiteral("2026-04"));
        g.description = QStringLiteral("Deposit");
        g.colorValue = 0xFF123456; // none of the swatches
        state.addGoal(g);
        GoalFormModel form(&state, nullptr);
        // startEdit takes the goal's key, which for a unique id is the id as text.
        QVERIFY(form.startEdit(QStringLiteral("42")));
        QVERIFY(form.editing());
        QCOMPARE(form.title(), QStringLiteral("Edit Goal"));
        QCOMPARE(form.saveLabel(), QStringLiteral("Save Changes"));
        QCOMPARE(form.targetText(), text);
        QCOMPARE(form.deadlineDisplay(), QStringLiteral("2026-Apr"));
        QCOMPARE(form.notes(), QStringLiteral("Deposit"));
        // A colour outside the palette selects no swatch (-1), and saving without picking one
        // keeps the stored colour.
        QCOMPARE(form.swatchIndex(), -1);
        QVERIFY(form.save());
        QCOMPARE(state.goals().size(), 1);
        const Goal saved = state.goals().at(0);
        // Editing replaces the goal in place: there is still one goal, with the same id 42.
        QCOMPARE(saved.id, 42);
        QCOMPARE(saved.target, target);
        QCOMPARE(saved.colorValue, 0xFF123456u);
        QCOMPARE(saved.deadline, g.deadline);
        QCOMPARE(saved.description, g.description);
    }

    void clearedDeadlineIsSavedAbsent() {
        AppState state;
        state.addGoal(goal(42, QStringLiteral("House"), 100, 0, QStringLiteral("2026-04")));
        GoalFormModel form(&state, nullptr);
        QVERIFY(form.startEdit(QStringLiteral("42")));
        // clearDeadline empties the display, and the save then stores the deadline as absent.
        form.clearDeadline();
        QCOMPARE(form.deadlineDisplay(), QString());
        QVERIFY(form.save());
        QCOMPARE(state.goals().at(0).deadline, std::optional<QString>());
    }

    void linkedSumIsStoredAsCurrent() {
        AppState state;
        // Items in the selected month total 30,000 + 12,000 = 42,000; the 99,999 in month 1 is
        // outside the selected month and is ignored.
        state.addGoal(goal(42, QStringLiteral("House"), 100000, 5));
        state.addNwItem(nwItem(1, kMonths().at(0), 30000, QStringLiteral("House")));
        state.addNwItem(nwItem(2, kMonths().at(0), 12000, QStringLiteral("house")));
        state.addNwItem(nwItem(3, kMonths().at(1), 99999, QStringLiteral("House")));
        GoalFormModel form(&state, nullptr);
        QVERIFY(form.startEdit(QStringLiteral("42")));
        // With links present, the form reports linked, counts the two items and shows their sum as
        // the current amount.
        QVERIFY(form.linked());
        QCOMPARE(form.linkedText(), QStringLiteral("Auto \u00b7 2 items linked"));
        QCOMPARE(form.currentText(), QStringLiteral("₹42K"));
        QVERIFY(form.save());
        // Saving writes the linked sum over the stored 5.
        QCOMPARE(state.goals().at(0).current, 42000.0);
    }

    void oneLinkedItem() {
        AppState state;
        state.addGoal(goal(42, QStringLiteral("House"), 100000, 5));
        state.addNwItem(nwItem(1, kMonths().at(0), 300, QStringLiteral("House")));
        GoalFormModel form(&state, nullptr);
        QVERIFY(form.startEdit(QStringLiteral("42")));
        // A single item uses the singular wording.
        QCOMPARE(form.linkedText(), QStringLiteral("Auto \u00b7 1 item linked"));
    }

    void renameRelinksItems() {
        AppState state;
        state.addGoal(goal(42, QStringLiteral("House"), 100000, 5));
        // The only link sits in month 3, not the selected month, and differs in case.
        state.addNwItem(nwItem(1, kMonths().at(3), 300, QStringLiteral("house")));
        GoalFormModel form(&state, nullptr);
        QVERIFY(form.startEdit(QStringLiteral("42")));
        form.setName(QStringLiteral("Home"));
        QVERIFY(form.save());
        QCOMPARE(state.goals().at(0).name, QStringLiteral("Home"));
        // Renaming the goal rewrites the link to the new name, so the item stays tied to the goal.
        QCOMPARE(state.nwItems().at(0).goal, std::optional<QString>(QStringLiteral("Home")));
    }

    void unknownKeyStaysInAddMode() {
        AppState state;
        GoalFormModel form(&state, nullptr);
        // An unknown key fails and the form stays in add mode.
        QVERIFY(!form.startEdit(QStringLiteral("5")));
        QVERIFY(!form.editing());
    }

    void labelsFollowTheCurrency() {
        AppState state;
        GoalFormModel form(&state, nullptr);
        QCOMPARE(form.targetLabel(), QStringLiteral("Target Amount (₹) *"));
        // The form emits formChanged when the state's currency changes; its labels and current
        // amount then use the dollar sign.
        QSignalSpy spy(&form, &GoalFormModel::formChanged);
        state.setTweaks(state.tweaks().copyWith(std::nullopt, QStringLiteral("USD")));
        QVERIFY(!spy.isEmpty());
        QCOMPARE(form.targetLabel(), QStringLiteral("Target Amount ($) *"));
        QCOMPARE(form.currentLabel(), QStringLiteral("Current Amount ($)"));
        QCOMPARE(form.currentText(), QStringLiteral("$0"));
    }

    void pickerStart_data() {
        QTest::addColumn<QString>("deadline");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::newRow("deadline month") << QStringLiteral("2031-03") << 2031 << 3;
        // Without a readable deadline, or with month 13, the picker opens on the pinned month,
        // March 2026. goalMonthsLeftText instead rolls month 13 into the next year.
        QTest::newRow("no deadline: today") << QString() << 2026 << 3;
        QTest::newRow("unreadable: today") << QStringLiteral("soon") << 2026 << 3;
        QTest::newRow("month out of range: today") << QStringLiteral("2030-13") << 2026 << 3;
        // Deadlines outside the range clamp to its ends: anything before 2000 opens at January
        // 2000, and anything after January 2076 opens at January 2076.
        QTest::newRow("before 2000") << QStringLiteral("1999-07") << 2000 << 1;
        QTest::newRow("last allowed day") << QStringLiteral("2076-01") << 2076 << 1;
        QTest::newRow("past the range") << QStringLiteral("2076-06") << 2076 << 1;
    }
    void pickerStart() {
        QFETCH(QString, deadline);
        QFETCH(int, year);
        QFETCH(int, month);
        // The picker limits are read from a form that has no state.
        GoalFormModel form(static_cast<AppState*>(nullptr), nullptr);
        QCOMPARE(form.maxYear(), 2076);
        form.setDeadline(deadline);
        QCOMPARE(form.pickerYear(), year);
        QCOMPARE(form.pickerMonth(), month);
    }
};

// The .moc include below is needed because the Q_OBJECT class is declared in this .cpp file rather
// than in a header.
PNO_TEST_MAIN(TstGoalsModel)
#include "tst_goals_model.moc"
