/*
 * Checks DashboardModel's figures for the selected month against hand-built AppState data. It
 * covers totals with their texts and colours, the change from the previous month, shares of
 * income, category groups with palette colours and 24-month histories. It also covers goal
 * summaries and rows, the emergency fund and the navigation taps. Item helpers add net-worth,
 * income and expense items a given number of months back from the fixed current month. Each
 * data-driven test builds a fresh state, runs a Setup on it, sets the month and only then
 * constructs the model, and signal spies check which change signals a state change emits.
 */
#include "app_constants.h"
#include "app_state.h"
#include "clock.h"
#include "dashboard_figures.h"
#include "dashboard_model.h"
#include "formatters.h"
#include "goal_figures.h"
#include "line_chart_math.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace pno;

namespace {

using Setup = std::function<void(AppState&)>;

// The month key `back` months before the fixed current month.
QString month(int back) {
    return kMonths().at(back);
}

// Builds a net-worth item `back` months before the current month. ef marks it as part of the
// emergency fund, and goal names the goal it is linked to. The three item helpers keep separate
// static id counters, starting at 1, 1000 and 2000.
NetWorthItem nw(const QString& type, const QString& category, double amount, int back = 0,
                bool ef = false, std::optional<QString> goal = std::nullopt) {
    static qint64 id = 1;
    return {id++, type, category, QStringLiteral("nw"), amount, month(back), ef, std::move(goal)};
}

// Income items all get the type "Active Income"; only category, amount and month vary.
IncomeItem inc(const QString& category, double amount, int back = 0) {
    static qint64 id = 1000;
    return {id++,       QStringLiteral("Active Income"), category, QStringLiteral("in"), amount,
            month(back)};
}

// Expense items all get the type "Essential".
ExpenseItem spend(const QString& category, double amount, int back = 0) {
    static qint64 id = 2000;
    return {id++,       QStringLiteral("Essential"), category, QStringLiteral("out"), amount,
            month(back)};
}

// Builds a goal with a fixed colour, which goalRows compares against its row colour.
Goal goal(qint64 id, const QString& name, double target, double current,
          std::optional<QString> deadline = std::nullopt) {
    return {id, name, target, current, std::move(deadline), std::nullopt, 0xFF7E57C2};
}

// These type strings are matched exactly: the figures rows show that lower-case "asset" and other
// types count nowhere.
const QString kAsset = QStringLiteral("Asset");
const QString kLiability = QStringLiteral("Liability");

// One entry of a groups list, compared field by field. The colour is kept as an rgba value so it
// can be compared with kPalette entries.
struct Group {
    QString label;
    double value;
    quint32 color;
};

// Turns the model's list of maps with label, value and color keys into Groups, keeping their
// order.
QList<Group> groupsOf(const QVariantList& list) {
    QList<Group> out;
    for (const QVariant& v : list) {
        const QVariantMap m = v.toMap();
        out.append({m.value(QStringLiteral("label")).toString(),
                    m.value(QStringLiteral("value")).toDouble(),
                    m.value(QStringLiteral("color")).value<QColor>().rgba()});
    }
    return out;
}

// Returns the values of the series at index `which` in a series list, oldest month first.
QList<double> valuesOf(const QVariantList& series, int which) {
    QList<double> out;
    for (const QVariant& v : series.at(which).toMap().value(QStringLiteral("values")).toList())
        out.append(v.toDouble());
    return out;
}

} // namespace

// Lets QList<Group> serve as a QTest data column.
Q_DECLARE_METATYPE(QList<Group>)

class TstDashboardModel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Today is 15 January 2025: the months run from 2025-01 back to 2023-02.
        test::fixClock(QDateTime(QDate(2025, 1, 15), QTime(10, 0)));
        // Guards the month indices used below: index 0 is January 2025 and index 23 is February
        // 2023.
        QCOMPARE(kMonths().first(), QStringLiteral("2025-01"));
        setCurrentCurrency(QStringLiteral("USD"));
    }
    void cleanupTestCase() { test::releaseClock(); }

    // Expected totals of the current month. QTEST compares doubles fuzzily, so a sum such as
    // 2500.1 − 0.2 need not be exact.
    void figures_data() {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<double>("assets");
        QTest::addColumn<double>("liabilities");
        QTest::addColumn<double>("netWorth");
        QTest::addColumn<double>("income");
        QTest::addColumn<double>("expenses");
        QTest::addColumn<double>("savings");

        QTest::newRow("month without items")
            << Setup([](AppState&) {}) << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
        // 300 of assets against 800 of debt gives a net worth of −500. No income against 200 spent
        // gives savings of −200.
        QTest::newRow("liabilities above assets, expenses above income") << Setup([](AppState& s) {
            s.addNwItems({nw(kAsset, QStringLiteral("Cash"), 300),
                          nw(kLiability, QStringLiteral("Loan"), 800)});
            s.addExpItem(spend(QStringLiteral("Rent"), 200));
        }) << 300.0 << 800.0 << -500.0 << 0.0 << 200.0 << -200.0;
        // Only the exact types Asset and Liability count: "Equity" and lower-case "asset" add
        // nothing.
        QTest::newRow("a type that is neither asset nor liability counts nowhere")
            << Setup([](AppState& s) {
                   s.addNwItems({nw(kAsset, QStringLiteral("Cash"), 100),
                                 nw(QStringLiteral("Equity"), QStringLiteral("Cash"), 50),
                                 nw(QStringLiteral("asset"), QStringLiteral("Cash"), 7)});
               })
            << 100.0 << 0.0 << 100.0 << 0.0 << 0.0 << 0.0;
        // Only items whose month key equals the current one exactly count. "2025-1" is skipped, as
        // are items 1, 3 and 23 months back. Income 2500 + 0.1 and expenses 0.2 give savings of
        // 2499.9.
        QTest::newRow("other months and malformed month keys are left out")
            << Setup([](AppState& s) {
                   NetWorthItem odd = nw(kAsset, QStringLiteral("Cash"), 11);
                   odd.monthYear = QStringLiteral("2025-1");
                   s.addNwItems({nw(kAsset, QStringLiteral("Cash"), 40),
                                 nw(kAsset, QStringLiteral("Cash"), 1000, 1), odd});
                   s.addIncItems({inc(QStringLiteral("Job"), 2500),
                                  inc(QStringLiteral("Job"), 9, 3),
                                  inc(QStringLiteral("Gift"), 0.1)});
                   s.addExpItems(
                       {spend(QStringLiteral("Food"), 0.2), spend(QStringLiteral("Food"), 5, 23)});
               })
            << 40.0 << 0.0 << 40.0 << 2500.1 << 0.2 << 2499.9;
    }
    // Also checks that each text is the plain formatAmount of its figure. Net worth and savings
    // take the first colour at zero or above and the second below zero.
    void figures() {
        QFETCH(Setup, setup);
        AppState state;
        setup(state);
        DashboardModel model(&state);
        QTEST(model.assets(), "assets");
        QTEST(model.liabilities(), "liabilities");
        QTEST(model.netWorth(), "netWorth");
        QTEST(model.income(), "income");
        QTEST(model.expenses(), "expenses");
        QTEST(model.savings(), "savings");
        QCOMPARE(model.netWorthText(), formatAmount(model.netWorth()));
        QCOMPARE(model.savingsText(), formatAmount(model.savings()));
        QCOMPARE(model.assetsText(), formatAmount(model.assets()));
        QCOMPARE(model.liabilitiesText(), formatAmount(model.liabilities()));
        QCOMPARE(model.incomeText(), formatAmount(model.income()));
        QCOMPARE(model.expensesText(), formatAmount(model.expenses()));
        const auto signColor = [](double v) {
            return QColor::fromRgba(v >= 0 ? 0xFF26A69A : 0xFFEF5350);
        };
        QCOMPARE(model.netWorthColor(), signColor(model.netWorth()));
        QCOMPARE(model.savingsColor(), signColor(model.savings()));
    }

    // Each row gives the data, the selected month index, the compact and exact change texts, the
    // direction and the label naming the previous month. The direction is 1 up, −1 down and 0 when
    // there is no comparison.
    void netWorthChange_data() {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<int>("monthIdx");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("exact");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("label");

        // January 2025 at 1100.25 against December 2024 at 1000 is +100.25, shown compact as +$100
        // and exact with cents. 100.25 of 1000 is 10.025%, shown as 10.0%.
        QTest::newRow("up across the year's end") << Setup([](AppState& s) {
            s.addNwItems({nw(kAsset, QStringLiteral("Cash"), 1100.25),
                          nw(kAsset, QStringLiteral("Cash"), 1000, 1)});
        }) << 0 << "+$100 (+10.0%)"
                                                  << "+$100.25 (+10.0%)" << 1
                                                  << "from December 2024";
        // With no items in December the change is a dash and the direction 0, while the label
        // still names December.
        QTest::newRow("first month")
            << Setup([](AppState& s) { s.addNwItems({nw(kAsset, QStringLiteral("Cash"), 500)}); })
            << 0 << "—"
            << "—" << 0 << "from December 2024";
        // Only the month directly before counts: November's 400 is not used when December is
        // empty.
        QTest::newRow("missing previous month") << Setup([](AppState& s) {
            s.addNwItems({nw(kAsset, QStringLiteral("Cash"), 500),
                          nw(kAsset, QStringLiteral("Cash"), 400, 2)});
        }) << 0 << "—"
                                                << "—" << 0 << "from December 2024";
        // The previous month has items but the selected one has none, so there is no change
        // either.
        QTest::newRow("selected month without items") << Setup([](AppState& s) {
            s.addNwItems({nw(kAsset, QStringLiteral("Cash"), 400, 1)});
        }) << 0 << "—"
                                                      << "—" << 0 << "from December 2024";
        // October 2024 at −300 against September at −200 is −100. The percent divides by the size
        // of the previous value, giving −50.0% rather than +50%.
        QTest::newRow("negative months") << Setup([](AppState& s) {
            s.addNwItems({nw(kLiability, QStringLiteral("Loan"), 300, 3),
                          nw(kLiability, QStringLiteral("Loan"), 200, 4)});
        }) << 3 << "-$100 (-50.0%)"
                                         << "-$100 (-50.0%)" << -1 << "from September 2024";
        // December holds items that net to 0, so the change of +250 is shown but without a
        // percent, unlike an empty December.
        QTest::newRow("from a zero month: no percent") << Setup([](AppState& s) {
            s.addNwItems({nw(kAsset, QStringLiteral("Cash"), 250),
                          nw(kAsset, QStringLiteral("Cash"), 500, 1),
                          nw(kLiability, QStringLiteral("Loan"), 500, 1)});
        }) << 0 << "+$250"
                                                       << "+$250" << 1 << "from December 2024";
        // With February 2023 selected, the previous month 2023-01 lies outside the 24 months yet
        // is still read: 90 against 100 is −10, or −10.0%.
        QTest::newRow("previous month older than the month list") << Setup([](AppState& s) {
            NetWorthItem older = nw(kAsset, QStringLiteral("Cash"), 100, 23);
            older.monthYear = QStringLiteral("2023-01");
            s.addNwItems({nw(kAsset, QStringLiteral("Cash"), 90, 23), older});
        }) << 23 << "-$10 (-10.0%)"
                                                                  << "-$10 (-10.0%)" << -1
                                                                  << "from January 2023";
        // December's net worth is only the 80 asset, since the Equity 70 is ignored: 100 − 80 =
        // +20, or 25.0%.
        QTest::newRow("other net-worth types do not count") << Setup([](AppState& s) {
            s.addNwItems({nw(kAsset, QStringLiteral("Cash"), 100),
                          nw(QStringLiteral("Equity"), QStringLiteral("Cash"), 70, 1),
                          nw(kAsset, QStringLiteral("Cash"), 80, 1)});
        }) << 0 << "+$20 (+25.0%)"
                                                            << "+$20 (+25.0%)" << 1
                                                            << "from December 2024";
    }
    // The month is set before the model is built. The net-worth notes run oldest first, so the
    // selected month's note sits at 23 − monthIdx. That note must repeat the compact change text,
    // then " from " and the previous month's axis text.
    void netWorthChange() {
        QFETCH(Setup, setup);
        QFETCH(int, monthIdx);
        AppState state;
        setup(state);
        state.setMonthIdx(monthIdx);
        DashboardModel model(&state);
        QTEST(model.netWorthChangeText(), "text");
        QTEST(model.netWorthChangeExact(), "exact");
        QTEST(model.netWorthChangeDirection(), "direction");
        QTEST(model.netWorthChangeLabel(), "label");
        // The chart's tooltip of that month says the same change.
        QFETCH(QString, text);
        const QVariantList notes =
            model.netWorthSeries().first().toMap().value(QStringLiteral("notes")).toList();
        QCOMPARE(notes.size(), 24);
        const QString before = dashboard::previousMonthKey(kMonths().at(monthIdx));
        QCOMPARE(notes.at(23 - monthIdx).toString(),
                 text + QStringLiteral(" from ") + charts::monthAxisText(before, true));
    }

    // The savings rate is savings over income and the expense share is expenses over income, both
    // with one decimal. savingsExact is the exact savings amount.
    void sharesOfIncome_data() {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("savingsRate");
        QTest::addColumn<QString>("expenseShare");
        QTest::addColumn<QString>("savingsExact");
        // 4000 of income and 3000.5 spent leave 999.5 saved, which is 24.99%, shown as 25.0%. The
        // 75.01% spent is shown as 75.0%, and the exact text keeps .50.
        QTest::newRow("a quarter saved") << Setup([](AppState& s) {
            s.addIncItem(inc(QStringLiteral("Job"), 4000));
            s.addExpItem(spend(QStringLiteral("Rent"), 3000.5));
        }) << "25.0%"
                                         << "75.0%"
                                         << "$999.50";
        // Negative savings give a negative rate, and whole amounts show no cents.
        QTest::newRow("spent more than earned") << Setup([](AppState& s) {
            s.addIncItem(inc(QStringLiteral("Job"), 1000));
            s.addExpItem(spend(QStringLiteral("Rent"), 1500));
        }) << "-50.0%"
                                                << "150.0%"
                                                << "-$500";
        // Without income both shares are dashes, but the savings amount is still shown.
        QTest::newRow("no income")
            << Setup([](AppState& s) { s.addExpItem(spend(QStringLiteral("Rent"), 1500)); }) << "—"
            << "—"
            << "-$1,500";
        QTest::newRow("empty month") << Setup([](AppState&) {}) << "—"
                                     << "—"
                                     << "$0";
        // With everything saved the shares are 100.0% and 0.0%, and the exact text has thousands
        // separators.
        QTest::newRow("income only")
            << Setup([](AppState& s) { s.addIncItem(inc(QStringLiteral("Job"), 1234567)); })
            << "100.0%"
            << "0.0%"
            << "$1,234,567";
    }
    void sharesOfIncome() {
        QFETCH(Setup, setup);
        AppState state;
        setup(state);
        DashboardModel model(&state);
        QTEST(model.savingsRateText(), "savingsRate");
        QTEST(model.expenseShareText(), "expenseShare");
        QTEST(model.savingsExact(), "savingsExact");
    }

    // Each row gives the data, which list to read and the expected groups in order with their
    // palette colours. Amounts are summed per category and sorted largest first. Each list starts
    // its colours at its own palette offset: asset and income 0, expense 4, liability 6.
    void groups_data() {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QList<Group>>("expected");

        // Food's two items sum to 120, below Rent's 900, so Rent takes kPalette[4] and Food
        // kPalette[5].
        QTest::newRow("expenses: Rent above Food, offset 4")
            << Setup([](AppState& s) {
                   s.addExpItems({spend(QStringLiteral("Food"), 50),
                                  spend(QStringLiteral("Rent"), 900),
                                  spend(QStringLiteral("Food"), 70)});
               })
            << QStringLiteral("expense")
            << QList<Group>{{QStringLiteral("Rent"), 900, kPalette[4]},
                            {QStringLiteral("Food"), 120, kPalette[5]}};
        // Eight liabilities from 100 down to 93 start at kPalette[6]. After kPalette[11] the
        // colours wrap to kPalette[0], so the seventh and eighth take 0 and 1.
        QTest::newRow("liabilities: offset 6, wrapping past the palette's end")
            << Setup([](AppState& s) {
                   QList<NetWorthItem> items;
                   for (int i = 0; i < 8; ++i)
                       items.append(nw(kLiability, QStringLiteral("L%1").arg(i), 100 - i));
                   s.addNwItems(items);
               })
            << QStringLiteral("liability") << QList<Group>{{QStringLiteral("L0"), 100, kPalette[6]},
                                                           {QStringLiteral("L1"), 99, kPalette[7]},
                                                           {QStringLiteral("L2"), 98, kPalette[8]},
                                                           {QStringLiteral("L3"), 97, kPalette[9]},
                                                           {QStringLiteral("L4"), 96, kPalette[10]},
                                                           {QStringLiteral("L5"), 95, kPalette[11]},
                                                           {QStringLiteral("L6"), 94, kPalette[0]},
                                                           {QStringLiteral("L7"), 93, kPalette[1]}};
        // The liability named Cash and last month's Stocks are left out. Cash and Gold tie at 10
        // and keep the order they were first met.
        QTest::newRow("assets: only assets of the month, equal sums in first-met order")
            << Setup([](AppState& s) {
                   s.addNwItems({nw(kAsset, QStringLiteral("Cash"), 10),
                                 nw(kLiability, QStringLiteral("Cash"), 500),
                                 nw(kAsset, QStringLiteral("Gold"), 10),
                                 nw(kAsset, QStringLiteral("Stocks"), 700, 1),
                                 nw(kAsset, QStringLiteral("Bonds"), 30)});
               })
            << QStringLiteral("asset")
            << QList<Group>{{QStringLiteral("Bonds"), 30, kPalette[0]},
                            {QStringLiteral("Cash"), 10, kPalette[1]},
                            {QStringLiteral("Gold"), 10, kPalette[2]}};
        // Job sums to 100 − 150 = −50, below Refund's −20, so Refund comes first.
        QTest::newRow("income: negative amounts summed like any other")
            << Setup([](AppState& s) {
                   s.addIncItems({inc(QStringLiteral("Job"), 100),
                                  inc(QStringLiteral("Refund"), -20),
                                  inc(QStringLiteral("Job"), -150)});
               })
            << QStringLiteral("income")
            << QList<Group>{{QStringLiteral("Refund"), -20, kPalette[0]},
                            {QStringLiteral("Job"), -50, kPalette[1]}};
        QTest::newRow("no items, no groups")
            << Setup([](AppState&) {}) << QStringLiteral("expense") << QList<Group>{};
    }
    // Any list name other than expense, income or asset reads the liability groups.
    void groups() {
        QFETCH(Setup, setup);
        QFETCH(QString, list);
        QFETCH(QList<Group>, expected);
        AppState state;
        setup(state);
        DashboardModel model(&state);
        const QVariantList raw = list == QStringLiteral("expense")  ? model.expenseGroups()
                                 : list == QStringLiteral("income") ? model.incomeGroups()
                                 : list == QStringLiteral("asset")  ? model.assetGroups()
                                                                    : model.liabilityGroups();
        const QList<Group> actual = groupsOf(raw);
        QCOMPARE(actual.size(), expected.size());
        for (qsizetype i = 0; i < actual.size(); ++i) {
            QCOMPARE(actual[i].label, expected[i].label);
            QCOMPARE(actual[i].value, expected[i].value);
            QCOMPARE(actual[i].color, expected[i].color);
        }
    }

    // The histories must come out the same whichever month is selected.
    void histories_data() {
        QTest::addColumn<int>("monthIdx");
        QTest::newRow("current month selected") << 0;
        QTest::newRow("six months back selected") << 6;
        QTest::newRow("oldest month selected") << 23;
    }
    // Items sit at 0, 1, 2, 6 and 23 months back, plus one expense in 2023-01, which is outside
    // the 24 months.
    void histories() {
        QFETCH(int, monthIdx);
        AppState state;
        state.addNwItems({nw(kAsset, QStringLiteral("Cash"), 300, 0),
                          nw(kLiability, QStringLiteral("Loan"), 500, 0),
                          nw(kAsset, QStringLiteral("Cash"), 1000, 6),
                          nw(QStringLiteral("Other"), QStringLiteral("Cash"), 77, 6),
                          nw(kAsset, QStringLiteral("Cash"), 5, 23)});
        state.addIncItems({inc(QStringLiteral("Job"), 10, 1), inc(QStringLiteral("Job"), 20, 1)});
        state.addExpItems({spend(QStringLiteral("Food"), 3, 2)});
        // Two years back is outside the charts.
        ExpenseItem old = spend(QStringLiteral("Food"), 1);
        old.monthYear = QStringLiteral("2023-01");
        state.addExpItem(old);
        state.setMonthIdx(monthIdx);
        DashboardModel model(&state);

        // History months run oldest first, the reverse of kMonths.
        QStringList months = kMonths();
        std::reverse(months.begin(), months.end());
        QCOMPARE(model.historyMonths(), months);
        // Each month sits at index 23 − back. The current month's 300 − 500 = −200 is at 23, the
        // 1000 of six months back at 17 (the "Other" 77 does not count) and the oldest month's 5
        // at 0. Income of 10 + 20 = 30 is at 22 and expenses of 3 at 21; every other month is 0.
        QList<double> netWorth(24, 0.0), income(24, 0.0), expenses(24, 0.0);
        netWorth[23] = -200;
        netWorth[17] = 1000;
        netWorth[0] = 5;
        income[22] = 30;
        expenses[21] = 3;
        QCOMPARE(valuesOf(model.netWorthSeries(), 0), netWorth);
        QCOMPARE(valuesOf(model.cashFlowSeries(), 0), income);
        QCOMPARE(valuesOf(model.cashFlowSeries(), 1), expenses);
        QCOMPARE(model.netWorthSeries().at(0).toMap().value(QStringLiteral("label")).toString(),
                 QStringLiteral("Net Worth"));
        // The net-worth line uses the tweaks' accent colour, while the income and expense lines
        // have fixed colours.
        QCOMPARE(
            model.netWorthSeries().at(0).toMap().value(QStringLiteral("color")).value<QColor>(),
            QColor::fromRgba(state.tweaks().accentColor));
        const QVariantMap incomeSeries = model.cashFlowSeries().at(0).toMap();
        const QVariantMap expenseSeries = model.cashFlowSeries().at(1).toMap();
        QCOMPARE(incomeSeries.value(QStringLiteral("label")).toString(), QStringLiteral("Income"));
        QCOMPARE(incomeSeries.value(QStringLiteral("color")).value<QColor>(), QColor(0xFF039BE5));
        QCOMPARE(expenseSeries.value(QStringLiteral("label")).toString(),
                 QStringLiteral("Expenses"));
        QCOMPARE(expenseSeries.value(QStringLiteral("color")).value<QColor>(), QColor(0xFFFFA726));
    }

    // Changing the selected month recomputes the figures and groups and emits groupsChanged once.
    // It leaves the series unchanged and emits no historiesChanged, whereas adding an item does
    // emit historiesChanged once.
    void monthChangeLeavesHistoriesAlone() {
        AppState state;
        state.addNwItems({nw(kAsset, QStringLiteral("Cash"), 300, 0),
                          nw(kAsset, QStringLiteral("Gold"), 900, 6)});
        DashboardModel model(&state);
        QSignalSpy histories(&model, &DashboardModel::historiesChanged);
        QSignalSpy groups(&model, &DashboardModel::groupsChanged);
        const QVariantList before = model.netWorthSeries();
        state.setMonthIdx(6);
        QCOMPARE(model.netWorth(), 900.0);
        QCOMPARE(groupsOf(model.assetGroups()).first().label, QStringLiteral("Gold"));
        QCOMPARE(model.netWorthSeries(), before);
        QCOMPARE(histories.count(), 0);
        QCOMPARE(groups.count(), 1);
        state.addNwItem(nw(kAsset, QStringLiteral("Gold"), 1, 6));
        QCOMPARE(histories.count(), 1);
    }

    // Switching the currency through the tweaks emits figuresChanged once and rewrites both the
    // dashboard texts and the allocation rows' amount texts: 1500 becomes €1.5K.
    void currencyChangeRewritesTexts() {
        AppState state;
        state.addNwItem(nw(kAsset, QStringLiteral("Cash"), 1500));
        DashboardModel model(&state);
        QSignalSpy figures(&model, &DashboardModel::figuresChanged);
        state.setTweaks(state.tweaks().copyWith(std::nullopt, QStringLiteral("EUR")));
        QCOMPARE(figures.count(), 1);
        QCOMPARE(model.netWorthText(), QStringLiteral("€1.5K"));
        QCOMPARE(model.allocation()->rows().first().amountText, QStringLiteral("€1.5K"));
        // Switched back to USD so the tests that follow see dollar texts again.
        state.setTweaks(state.tweaks().copyWith(std::nullopt, QStringLiteral("USD")));
    }

    // Each row gives the data, the active goal count, the overall text, and the summed current and
    // target amounts of the active goals.
    void goalsSummary_data() {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("overall");
        QTest::addColumn<double>("current");
        QTest::addColumn<double>("target");

        // Car has reached its target and is not active; Trip's 100 of 500 is 20%.
        QTest::newRow("one reached, one active") << Setup([](AppState& s) {
            s.addGoal(goal(1, QStringLiteral("Car"), 1000, 1000));
            s.addGoal(goal(2, QStringLiteral("Trip"), 500, 100));
        }) << 1 << QStringLiteral("20% overall") << 100.0
                                                 << 500.0;
        // Items of the current month linked to House by name, ignoring case and surrounding
        // spaces, sum to 150 + 100 = 250 and replace the stored 999. Last month's 600 is left out,
        // and 250 of 1000 is 25%.
        QTest::newRow("linked items of the month replace the stored amount")
            << Setup([](AppState& s) {
                   s.addGoal(goal(1, QStringLiteral("House"), 1000, 999));
                   s.addNwItems(
                       {nw(kAsset, QStringLiteral("Cash"), 150, 0, false,
                           QStringLiteral(" house ")),
                        nw(kAsset, QStringLiteral("Cash"), 100, 0, false, QStringLiteral("HOUSE")),
                        nw(kAsset, QStringLiteral("Cash"), 600, 1, false,
                           QStringLiteral("House"))});
               })
            << 1 << QStringLiteral("25% overall") << 250.0 << 1000.0;
        // 1200 linked against a target of 1000 reaches it, leaving no active goals and 0% overall.
        QTest::newRow("linked items that reach the target retire the goal")
            << Setup([](AppState& s) {
                   s.addGoal(goal(1, QStringLiteral("House"), 1000, 0));
                   s.addNwItem(
                       nw(kAsset, QStringLiteral("Cash"), 1200, 0, false, QStringLiteral("House")));
               })
            << 0 << QStringLiteral("0% overall") << 0.0 << 0.0;
        // The sums run over both active goals: current −250 + 195 = −55 and target −100 + 200 =
        // 100, so −55% with its sign kept.
        QTest::newRow("a negative overall share is written as it is") << Setup([](AppState& s) {
            s.addGoal(goal(1, QStringLiteral("Odd"), -100, -250));
            s.addGoal(goal(2, QStringLiteral("Big"), 200, 195));
        }) << 2 << QStringLiteral("-55% overall") << -55.0 << 100.0;
    }
    // The amount text is only compared when some goal is active. The bar fraction must stay within
    // 0 to 1 even for a negative share.
    void goalsSummary() {
        QFETCH(Setup, setup);
        QFETCH(int, count);
        AppState state;
        setup(state);
        DashboardModel model(&state);
        QCOMPARE(model.activeGoalCount(), count);
        QCOMPARE(model.goalRows()->count(), count);
        QTEST(model.goalsOverallText(), "overall");
        QFETCH(double, current);
        QFETCH(double, target);
        if (count > 0)
            QCOMPARE(model.goalsAmountText(),
                     formatAmount(current) + QStringLiteral(" / ") + formatAmount(target));
        QVERIFY(model.goalsBarFraction() >= 0 && model.goalsBarFraction() <= 1);
    }

    // Neg's stored 5 is replaced by its linked 330, which reaches 10, so only Odd at −50 of 100
    // stays active. Its text keeps −50% while the bar stops at 0.
    void overallShareEdges() {
        AppState state;
        state.addGoal(goal(1, QStringLiteral("Odd"), 100, 150 - 200));
        state.addGoal(goal(2, QStringLiteral("Neg"), 10, 5));
        state.addNwItem(nw(kAsset, QStringLiteral("Cash"), 330, 0, false, QStringLiteral("Neg")));
        // Neg is reached by its linked items; only Odd stays active at -50 of 100.
        DashboardModel model(&state);
        QCOMPARE(model.activeGoalCount(), 1);
        QCOMPARE(model.goalsOverallText(), QStringLiteral("-50% overall"));
        QCOMPARE(model.goalsBarFraction(), 0.0);

        // A single goal with a negative target and current, −300 of −100, shows 0% overall.
        AppState over;
        over.addGoal(goal(1, QStringLiteral("Debt"), -100, -300));
        DashboardModel overModel(&over);
        QCOMPARE(overModel.goalsOverallText(), QStringLiteral("0% overall"));
    }

    // Months left are counted from `now` to the start of the deadline month in 30-day months,
    // rounded half away from zero. Zero or less reads Overdue, and an unreadable deadline gives an
    // empty text.
    void deadlineText_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<std::optional<QString>>("deadline");
        QTest::addColumn<QString>("expected");
        const QDateTime jan15(QDate(2025, 1, 15), QTime(0, 0), Qt::UTC);
        QTest::newRow("deadline month has begun")
            << jan15 << std::optional<QString>(QStringLiteral("2025-01"))
            << QStringLiteral("Overdue");
        QTest::newRow("past deadline") << jan15 << std::optional<QString>(QStringLiteral("2024-06"))
                                       << QStringLiteral("Overdue");
        // 17 January to 1 February is 15 days, half of 30, which rounds up to 1m.
        QTest::newRow("exactly 15 days ahead rounds up to a month")
            << QDateTime(QDate(2025, 1, 17), QTime(0, 0), Qt::UTC)
            << std::optional<QString>(QStringLiteral("2025-02")) << QStringLiteral("1m left");
        // One minute short of 15 days rounds down to 0 months, which reads Overdue.
        QTest::newRow("a minute short of 15 days is overdue")
            << QDateTime(QDate(2025, 1, 17), QTime(0, 1), Qt::UTC)
            << std::optional<QString>(QStringLiteral("2025-02")) << QStringLiteral("Overdue");
        // 16 January to 1 April is 16 + 28 + 31 = 75 days, or 2.5 months, rounded to 3.
        QTest::newRow("75 days: 2.5 rounds away from zero")
            << QDateTime(QDate(2025, 1, 16), QTime(0, 0), Qt::UTC)
            << std::optional<QString>(QStringLiteral("2025-04")) << QStringLiteral("3m left");
        // 15 January 2025 to 1 January 2026 is 351 days, about 11.7 months, shown as 12.
        QTest::newRow("a year ahead") << jan15 << std::optional<QString>(QStringLiteral("2026-01"))
                                      << QStringLiteral("12m left");
        QTest::newRow("no deadline") << jan15 << std::optional<QString>() << QString();
        // A deadline must be exactly year and month, so three parts give no text.
        QTest::newRow("not two parts")
            << jan15 << std::optional<QString>(QStringLiteral("2025-03-01")) << QString();
        QTest::newRow("not whole numbers")
            << jan15 << std::optional<QString>(QStringLiteral("2025-Mar")) << QString();
        // Month 13 of 2025 is read as January 2026, giving the same 12m as the year-ahead row.
        QTest::newRow("month 13 rolls into the next year")
            << jan15 << std::optional<QString>(QStringLiteral("2025-13"))
            << QStringLiteral("12m left");
    }
    // Calls the goals page's function with an explicit `now`, independent of the fixed clock.
    void deadlineText() {
        QFETCH(QDateTime, now);
        QFETCH(std::optional<QString>, deadline);
        // The goal rows read the goals page's deadline text.
        QTEST(goalMonthsLeftText(deadline, now), "expected");
    }

    // Trip at 995 of 1000 and Bike are active; Done is at its target and gets no row. Bike counts
    // the 100 linked this month, while last month's 30 is left out, giving 25%. Trip's 99.5% shows
    // as 100% and is marked reached, while its progress stays 0.995.
    void goalRows() {
        AppState state;
        state.addGoal(goal(7, QStringLiteral("Trip"), 1000, 995, QStringLiteral("2026-01")));
        state.addGoal(goal(8, QStringLiteral("Bike"), 400, 100, QStringLiteral("2024-12")));
        state.addGoal(goal(9, QStringLiteral("Done"), 10, 10));
        state.addNwItems(
            {nw(kAsset, QStringLiteral("Cash"), 100, 0, false, QStringLiteral("bike")),
             nw(kAsset, QStringLiteral("Bank"), 30, 1, false, QStringLiteral("bike"))});
        DashboardModel model(&state);
        const QList<DashboardGoalRow>& rows = model.goalRows()->rows();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].goalId, 7);
        QCOMPARE(rows[0].percentText, QStringLiteral("100%"));
        QVERIFY(rows[0].reached);
        QCOMPARE(rows[0].progress, 0.995);
        // Counted from the fixed 15 January 2025, January 2026 is 12m away. Bike's December 2024
        // deadline has passed, so it reads Overdue.
        QCOMPARE(rows[0].deadlineText, QStringLiteral("12m left"));
        QCOMPARE(rows[0].color, QColor(0xFF7E57C2));
        QCOMPARE(rows[1].percentText, QStringLiteral("25%"));
        QVERIFY(!rows[1].reached);
        QCOMPARE(rows[1].deadlineText, QStringLiteral("Overdue"));
        QCOMPARE(rows[1].amountText, formatAmount(100) + QStringLiteral(" / ") + formatAmount(400));
        // An active goal past its deadline is marked overdue; one with months left is not.
        QVERIFY(rows[1].overdue);
        QVERIFY(!rows[0].overdue);
        QCOMPARE(rows[1].amountExact, QStringLiteral("$100 / $400"));

        // The sheet lists the month's linked items only; a goal without any lists nothing.
        const QVariantList linked = model.goalLinkedItems(8);
        QCOMPARE(linked.size(), 1);
        QCOMPARE(linked[0].toMap().value(QStringLiteral("category")).toString(),
                 QStringLiteral("Cash"));
        QCOMPARE(linked[0].toMap().value(QStringLiteral("amountText")).toString(),
                 formatAmount(100));
        QVERIFY(model.goalLinkedItems(7).isEmpty());

        // A goal edit changes its row in place.
        QSignalSpy removed(model.goalRows(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(model.goalRows(), &QAbstractItemModel::dataChanged);
        // Doubling Trip's target to 2000 makes 995 about 49.75%, shown as 50%. The update arrives
        // as one dataChanged with no removal.
        state.updateGoal(goal(7, QStringLiteral("Trip"), 2000, 995, QStringLiteral("2026-01")));
        QCOMPARE(removed.count(), 0);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(model.goalRows()->rows()[0].percentText, QStringLiteral("50%"));
    }

    // Each row gives the data, the selected month, the expected average monthly expense, the fund
    // percent and colour, whether a progress bar shows, and the balance and remaining texts.
    void emergencyFund_data() {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<int>("monthIdx");
        QTest::addColumn<double>("average");
        QTest::addColumn<int>("percent");
        QTest::addColumn<quint32>("color");
        QTest::addColumn<bool>("showsProgress");
        QTest::addColumn<QString>("balanceText");
        QTest::addColumn<QString>("leftText");

        // The fund items Bank 200 and Cash 100 make a fund of 300; Stocks is not marked for the
        // fund.
        const Setup fund300 = [](AppState& s) {
            s.addNwItems({nw(kAsset, QStringLiteral("Bank"), 200, 0, true),
                          nw(kAsset, QStringLiteral("Stocks"), 5000, 0, false),
                          nw(kAsset, QStringLiteral("Cash"), 100, 0, true)});
        };
        // Expenses are 100 this month, none last month, 150 + 50 two months back and 9000 three
        // months back.
        const Setup expenses100_0_200 = [](AppState& s) {
            s.addExpItems(
                {spend(QStringLiteral("Food"), 100, 0), spend(QStringLiteral("Food"), 150, 2),
                 spend(QStringLiteral("Rent"), 50, 2), spend(QStringLiteral("Food"), 9000, 3)});
        };
        // The average counts only those of the latest three months that have expenses: (100 + 200)
        // / 2 = 150, leaving out the empty month and the 9000. The default 6-month target is 900;
        // 300 is 33% of it and 600 remains.
        QTest::newRow("300 against 6 months of 150: red, 600 left")
            << Setup([=](AppState& s) {
                   fund300(s);
                   expenses100_0_200(s);
               })
            << 0 << 150.0 << 33 << 0xFFEF5350U << true << formatAmount(300)
            << formatAmount(600) + QStringLiteral(" left for 6m target");
        // With no expense in the latest three months the average is 0, so there is no bar and the
        // colour is grey.
        QTest::newRow("no expenses in the latest three months: grey, no bar")
            << Setup([=](AppState& s) {
                   fund300(s);
                   s.addExpItem(spend(QStringLiteral("Food"), 100, 3));
               })
            << 0 << 0.0 << 0 << 0xFF90A4AE << false << formatAmount(300)
            << QStringLiteral("Target reached");
        // Without fund items the balance is a dash and no bar shows, while 900 still remains of
        // the 6-month target.
        QTest::newRow("no fund items: dash and grey")
            << expenses100_0_200 << 0 << 150.0 << 0 << 0xFF90A4AE << false << QStringLiteral("—")
            << formatAmount(900) + QStringLiteral(" left for 6m target");
        // 60 in the fund against a 1-month target of 100 is 60%, the lowest percent that takes the
        // warning colour.
        QTest::newRow("from 60 percent: warning colour")
            << Setup([](AppState& s) {
                   s.addNwItem(nw(kAsset, QStringLiteral("Bank"), 60, 0, true));
                   s.addExpItem(spend(QStringLiteral("Food"), 100, 1));
                   s.setEfTargetMonths(1);
               })
            << 0 << 100.0 << 60 << 0xFFFFA726U << true << formatAmount(60)
            << formatAmount(40) + QStringLiteral(" left for 1m target");
        // 700 against a target of 600 shows 100%, not 117%.
        QTest::newRow("reached: positive colour, capped at 100")
            << Setup([](AppState& s) {
                   s.addNwItem(nw(kAsset, QStringLiteral("Bank"), 700, 0, true));
                   s.addExpItem(spend(QStringLiteral("Food"), 100, 1));
               })
            << 0 << 100.0 << 100 << 0xFF26A69AU << true << formatAmount(700)
            << QStringLiteral("Target reached");
        // With month 6 selected, the balance is that month's 450, but the average still comes from
        // the three latest months: 150. 450 of 900 is 50%.
        QTest::newRow("an older selected month keeps the latest months' average")
            << Setup([=](AppState& s) {
                   expenses100_0_200(s);
                   s.addNwItem(nw(kAsset, QStringLiteral("Bank"), 450, 6, true));
               })
            << 6 << 150.0 << 50 << 0xFFEF5350U << true << formatAmount(450)
            << formatAmount(450) + QStringLiteral(" left for 6m target");
    }
    // The month is set before the model is built. The remaining text is only checked where a bar
    // shows, and the linked items list one entry per fund item.
    void emergencyFund() {
        QFETCH(Setup, setup);
        QFETCH(int, monthIdx);
        QFETCH(bool, showsProgress);
        AppState state;
        setup(state);
        state.setMonthIdx(monthIdx);
        DashboardModel model(&state);
        QTEST(model.emergencyFund().average, "average");
        QTEST(model.emergencyFund().percent, "percent");
        QTEST(model.efColor().rgba(), "color");
        QCOMPARE(model.efShowsProgress(), showsProgress);
        QTEST(model.efBalanceText(), "balanceText");
        if (showsProgress)
            QTEST(model.efLeftText(), "leftText");
        QCOMPARE(model.efLinkedItems().size(), model.emergencyFund().items.size());
    }

    // 300 against 100 a month is 50% of the default 6-month target. Setting 3 months emits
    // efChanged once and no figuresChanged, and the fund then covers its target.
    void efFollowsTargetMonths() {
        AppState state;
        state.addNwItem(nw(kAsset, QStringLiteral("Bank"), 300, 0, true));
        state.addExpItem(spend(QStringLiteral("Food"), 100));
        DashboardModel model(&state);
        QCOMPARE(model.efPercentText(), QStringLiteral("50%"));
        QSignalSpy ef(&model, &DashboardModel::efChanged);
        QSignalSpy figures(&model, &DashboardModel::figuresChanged);
        state.setEfTargetMonths(3);
        QCOMPARE(ef.count(), 1);
        QCOMPARE(figures.count(), 0);
        QCOMPARE(model.efPercentText(), QStringLiteral("100%"));
        QCOMPARE(model.efLeftText(), QStringLiteral("Target reached"));
    }

    // Each row gives a tap on the model and the page and pending filters it must leave in the
    // state; filters a tap does not set stay empty. Category taps set one pending filter, and
    // net-worth categories also set the item type, while figure taps only switch the page.
    void navigation_data() {
        QTest::addColumn<std::function<void(DashboardModel&)>>("tap");
        QTest::addColumn<QString>("page");
        QTest::addColumn<std::optional<QString>>("expFilter");
        QTest::addColumn<std::optional<QString>>("incFilter");
        QTest::addColumn<std::optional<QString>>("nwCategory");
        QTest::addColumn<std::optional<QString>>("nwType");
        using Tap = std::function<void(DashboardModel&)>;
        const std::optional<QString> none;
        QTest::newRow("expense category")
            << Tap([](DashboardModel& m) { m.openExpenseCategory(QStringLiteral("Food")); })
            << QStringLiteral("expense") << std::optional<QString>(QStringLiteral("Food")) << none
            << none << none;
        QTest::newRow("income category")
            << Tap([](DashboardModel& m) { m.openIncomeCategory(QStringLiteral("Job")); })
            << QStringLiteral("income") << none << std::optional<QString>(QStringLiteral("Job"))
            << none << none;
        QTest::newRow("liability category")
            << Tap([](DashboardModel& m) { m.openLiabilityCategory(QStringLiteral("Loan")); })
            << QStringLiteral("networth") << none << none
            << std::optional<QString>(QStringLiteral("Loan"))
            << std::optional<QString>(QStringLiteral("Liability"));
        // The asset tap goes through the allocation model and sets the type Asset.
        QTest::newRow("asset category")
            << Tap([](DashboardModel& m) { m.allocation()->openCategory(QStringLiteral("Cash")); })
            << QStringLiteral("networth") << none << none
            << std::optional<QString>(QStringLiteral("Cash"))
            << std::optional<QString>(QStringLiteral("Asset"));
        QTest::newRow("income figure") << Tap([](DashboardModel& m) { m.showIncomePage(); })
                                       << QStringLiteral("income") << none << none << none << none;
        QTest::newRow("expenses figure")
            << Tap([](DashboardModel& m) { m.showExpensePage(); }) << QStringLiteral("expense")
            << none << none << none << none;
    }
    // Each row gets a fresh state, so no pending filter is left over from an earlier tap.
    void navigation() {
        QFETCH(std::function<void(DashboardModel&)>, tap);
        AppState state;
        DashboardModel model(&state);
        tap(model);
        QTEST(state.page(), "page");
        QTEST(state.pendingExpFilter(), "expFilter");
        QTEST(state.pendingIncFilter(), "incFilter");
        QTEST(state.pendingNwCategory(), "nwCategory");
        QTEST(state.pendingNwType(), "nwType");
    }
};

PNO_TEST_MAIN(TstDashboardModel)
#include "tst_dashboard_model.moc"
