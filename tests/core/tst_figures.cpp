/*
 * Table-driven tests of the figures helpers that turn amounts into display text. These cover the
 * change from one month to the next, a part's share of a whole, actual against planned allocation,
 * and what a goal needs each month. init sets the currency to INR before each test function, so
 * expected texts carry ₹, compact forms such as "₹10K" and "₹2.5 L", and exact forms with grouped
 * digits. A missing value is a nullopt OptDouble, and where no figure can be given the text is
 * "—".
 */
#include "figures.h"
#include "formatters.h"

#include "test_support.h"

#include <QTest>

#include <limits>
#include <optional>

using namespace pno;
using figures::MonthChange;

using OptDouble = std::optional<double>;
// Lets std::optional<double> be a QTest data column.
Q_DECLARE_METATYPE(OptDouble)

namespace {
const OptDouble none = std::nullopt;
} // namespace

class TestFigures : public QObject {
    Q_OBJECT
private slots:
    // QTest calls init before each test function, so every row sees the same currency.
    void init() { setCurrentCurrency(QStringLiteral("INR")); }

    void monthChange_data() {
        QTest::addColumn<OptDouble>("current");
        QTest::addColumn<OptDouble>("previous");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("exact");
        // 110000 - 100000 = 10000, and 10000 / 100000 = 10.0%; the compact text rounds, the exact
        // one groups digits.
        QTest::newRow("up") << OptDouble(110000) << OptDouble(100000) << 1 << "+₹10K (+10.0%)"
                            << "+₹10,000 (+10.0%)";
        // 95000.5 - 100000 = -4999.5: compact rounds it to "₹5K", exact keeps "4,999.50".
        QTest::newRow("down") << OptDouble(95000.5) << OptDouble(100000) << -1 << "-₹5K (-5.0%)"
                              << "-₹4,999.50 (-5.0%)";
        QTest::newRow("level") << OptDouble(500) << OptDouble(500) << 0 << "₹0 (0.0%)"
                               << "₹0 (0.0%)";
        QTest::newRow("first month") << OptDouble(500) << none << 0 << "—"
                                     << "—";
        QTest::newRow("month without items") << none << OptDouble(500) << 0 << "—"
                                             << "—";
        // A previous value of 0 leaves no base for a percent, so only the amount is shown.
        QTest::newRow("from zero: no percent") << OptDouble(2500) << OptDouble(0) << 1 << "+₹2.5K"
                                               << "+₹2,500";
        QTest::newRow("to zero") << OptDouble(0) << OptDouble(2000) << -1 << "-₹2K (-100.0%)"
                                 << "-₹2,000 (-100.0%)";
        // A debt shrinking is a rise, measured against the debt's size.
        QTest::newRow("negative months, rising")
            << OptDouble(-50) << OptDouble(-200) << 1 << "+₹150 (+75.0%)"
            << "+₹150 (+75.0%)";
        QTest::newRow("negative months, falling")
            << OptDouble(-300) << OptDouble(-200) << -1 << "-₹100 (-50.0%)"
            << "-₹100 (-50.0%)";
        // 100 - (-100) = 200, and 200 / |-100| = 200.0%.
        QTest::newRow("crossing zero")
            << OptDouble(100) << OptDouble(-100) << 1 << "+₹200 (+200.0%)"
            << "+₹200 (+200.0%)";
    }
    void monthChange() {
        QFETCH(OptDouble, current);
        QFETCH(OptDouble, previous);
        QFETCH(int, direction);
        QFETCH(QString, text);
        QFETCH(QString, exact);
        const MonthChange c = figures::monthChange(current, previous);
        QCOMPARE(c.direction(), direction);
        QCOMPARE(figures::changeText(c), text);
        // The second argument asks for the exact form instead of the compact one.
        QCOMPARE(figures::changeText(c, true), exact);
    }

    void shareOf_data() {
        QTest::addColumn<double>("part");
        QTest::addColumn<double>("whole");
        QTest::addColumn<QString>("text");
        // 2430 / 10000 = 0.243, shown as 24.3%.
        QTest::newRow("savings rate") << 2430.0 << 10000.0 << "24.3%";
        QTest::newRow("spent more than earned") << -2500.0 << 10000.0 << "-25.0%";
        QTest::newRow("expenses above income") << 12500.0 << 10000.0 << "125.0%";
        // A zero or negative whole gives no share, shown as "—".
        QTest::newRow("no income") << 300.0 << 0.0 << "—";
        QTest::newRow("negative income") << 300.0 << -100.0 << "—";
        QTest::newRow("nothing of something") << 0.0 << 800.0 << "0.0%";
        // -0.0004 is -0.04%, which rounds to zero and is shown without a minus sign.
        QTest::newRow("tiny negative reads zero") << -0.0004 << 1.0 << "0.0%";
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 1.0 << "—";
    }
    void shareOf() {
        QFETCH(double, part);
        QFETCH(double, whole);
        QFETCH(QString, text);
        QCOMPARE(figures::percentText(figures::shareOf(part, whole)), text);
    }

    void allocationDifference_data() {
        QTest::addColumn<double>("actual");
        QTest::addColumn<double>("planned");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("difference");
        QTest::addColumn<QString>("text");
        // Planned is a percent of total: 50% of 1000 is 500, and 600 - 500 = +100.
        QTest::newRow("over plan") << 600.0 << 50.0 << 1000.0 << 100.0 << "+₹100";
        QTest::newRow("under plan") << 400.0 << 50.0 << 1000.0 << -100.0 << "-₹100";
        QTest::newRow("on plan") << 400.0 << 40.0 << 1000.0 << 0.0 << "₹0";
        QTest::newRow("zero total") << 0.0 << 30.0 << 0.0 << 0.0 << "₹0";
        // Nothing planned leaves the whole actual amount, shown in the compact INR form "+₹2.5 L".
        QTest::newRow("planned nothing") << 250000.0 << 0.0 << 1000000.0 << 250000.0 << "+₹2.5 L";
    }
    void allocationDifference() {
        QFETCH(double, actual);
        QFETCH(double, planned);
        QFETCH(double, total);
        QFETCH(double, difference);
        QFETCH(QString, text);
        const double d = figures::allocationDifference(actual, planned, total);
        QCOMPARE(d, difference);
        QCOMPARE(figures::signedAmount(d), text);
    }

    void perMonthNeed_data() {
        QTest::addColumn<double>("target");
        QTest::addColumn<double>("current");
        QTest::addColumn<int>("months"); // -1: no deadline
        QTest::addColumn<OptDouble>("need");
        // (1000 - 100) / 3 = 300 a month.
        QTest::newRow("three months") << 1000.0 << 100.0 << 3 << OptDouble(300);
        QTest::newRow("one month") << 1000.0 << 100.0 << 1 << OptDouble(900);
        // Zero or fewer months left gives no figure, as does a goal already reached.
        QTest::newRow("overdue") << 1000.0 << 100.0 << 0 << none;
        QTest::newRow("long overdue") << 1000.0 << 100.0 << -4 << none;
        QTest::newRow("no deadline") << 1000.0 << 100.0 << -1 << none;
        QTest::newRow("reached") << 1000.0 << 1000.0 << 5 << none;
        // (1000 - (-200)) / 4 = 300: a negative current adds to what remains.
        QTest::newRow("negative current") << 1000.0 << -200.0 << 4 << OptDouble(300);
    }
    void perMonthNeed() {
        QFETCH(double, target);
        QFETCH(double, current);
        QFETCH(int, months);
        QFETCH(OptDouble, need);
        // Maps the -1 marker to "no deadline" (nullopt); all other values pass through.
        const std::optional<int> left = months == -1 ? std::nullopt : std::optional<int>(months);
        const OptDouble got = figures::perMonthNeed(target, current, left);
        // Presence is compared first, so *got is read only when both sides hold a value.
        QCOMPARE(got.has_value(), need.has_value());
        if (need)
            QCOMPARE(*got, *need);
    }
};

PNO_TEST_MAIN(TestFigures)
#include "tst_figures.moc"
