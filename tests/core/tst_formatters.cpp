/*
 * Checks the text formatters against one global currency setting. Each data function lists inputs
 * with the exact string expected, and the matching test calls setCurrentCurrency before
 * formatAmount or formatAmountExact, so that setting carries over between rows and tests. The
 * month helpers are checked the same way. The kMonths tests pin the test clock and clear the
 * cached month list first, because that list is built once from the clock. cleanup releases the
 * clock after every test function, so a fixed time never leaks into the next one.
 */
#include "app_constants.h"
#include "clock.h"
#include "formatters.h"

#include "test_support.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace pno;

class TestFormatters : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { test::releaseClock(); }

    // Rows for the compact form, which picks a unit by size, rounds halves up and drops trailing
    // zeros. The unit is chosen before rounding, so 99999 stays in K and shows as 100K instead of
    // moving up to 1 L.
    void formatAmount_data() {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("expected");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("inr 999") << "INR" << 999.0 << "₹999";
        QTest::newRow("inr 1500") << "INR" << 1500.0 << "₹1.5K";
        QTest::newRow("inr just below lakh") << "INR" << 99999.0 << "₹100K";
        // Lakhs keep two decimals: 1234567 / 100000 = 12.34567 becomes 12.35 L. From ten crore up
        // only one decimal is kept: 123456789 / 10000000 = 12.345... becomes 12.3 Cr.
        QTest::newRow("inr lakh") << "INR" << 150000.0 << "₹1.5 L";
        QTest::newRow("inr 12.35 L") << "INR" << 1234567.0 << "₹12.35 L";
        QTest::newRow("inr crore") << "INR" << 25000000.0 << "₹2.5 Cr";
        QTest::newRow("inr ten crore one decimal") << "INR" << 123456789.0 << "₹12.3 Cr";
        // The minus sign goes in front of the currency symbol.
        QTest::newRow("inr negative") << "INR" << -250000.0 << "-₹2.5 L";
        QTest::newRow("inr zero") << "INR" << 0.0 << "₹0";
        // Negative zero prints with no minus sign.
        QTest::newRow("inr negative zero has no sign") << "INR" << -0.0 << "₹0";
        QTest::newRow("inr nan") << "INR" << nan << "₹NaN";
        // Infinity falls into the largest unit, while NaN gets no unit at all.
        QTest::newRow("inr infinity") << "INR" << inf << "₹Infinity Cr";
        // Halves round up at every scale: 999.5 becomes $1000, and 1250 / 1000 = 1.25 becomes
        // 1.3K.
        QTest::newRow("usd tie rounds up") << "USD" << 999.5 << "$1000";
        QTest::newRow("usd 0.5 rounds up") << "USD" << 0.5 << "$1";
        QTest::newRow("usd 0.49") << "USD" << 0.49 << "$0";
        QTest::newRow("usd K tie") << "USD" << 1250.0 << "$1.3K";
        QTest::newRow("usd exact million") << "USD" << 1000000.0 << "$1M";
        QTest::newRow("usd tens of millions") << "USD" << 12345678.0 << "$12.3M";
        // Same effect as the INR row: 999999 is 999.999K and rounds to $1000K, not $1M.
        QTest::newRow("usd just below million") << "USD" << 999999.0 << "$1000K";
        QTest::newRow("usd billions") << "USD" << 2500000000.0 << "$2.5B";
        QTest::newRow("usd ten billions") << "USD" << 12340000000.0 << "$12.3B";
        // Below ten in a unit two places are kept: 1125000 is 1.125M and rounds to 1.13M. Compare
        // 12345678, which shows as 12.3M.
        QTest::newRow("usd two-place tie") << "USD" << 1125000.0 << "$1.13M";
        QTest::newRow("usd negative") << "USD" << -1500.0 << "-$1.5K";
        // An unknown code is used as its own symbol, and the INR match is case-sensitive, so
        // lowercase "inr" gets the K, M and B units: 150000 becomes inr150K.
        QTest::newRow("unknown code") << "XYZ" << 1500.0 << "XYZ1.5K";
        QTest::newRow("lowercase inr is not inr") << "inr" << 150000.0 << "inr150K";
        // Left-to-right marks keep the right-to-left symbol before the number on screen.
        QTest::newRow("aed symbol") << "AED" << 12.0 << "\u200Eد.إ\u200E12";
        // For a negative amount the minus sign sits after the first mark and before the symbol.
        QTest::newRow("aed negative thousands") << "AED" << -85000.0 << "\u200E-د.إ\u200E85K";
    }
    void formatAmount() {
        QFETCH(QString, currency);
        QFETCH(double, amount);
        QFETCH(QString, expected);
        setCurrentCurrency(currency);
        QCOMPARE(pno::formatAmount(amount), expected);
    }

    // Rows for the exact form, which shows all digits with grouping. Two decimals appear only when
    // the cents are not zero after rounding.
    void formatAmountExact_data() {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("expected");
        QTest::newRow("inr lakh grouping") << "INR" << 1195000.0 << "₹11,95,000";
        // INR groups the last three digits, then pairs: 123456789.5 becomes 12,34,56,789.50. Other
        // codes group by threes.
        QTest::newRow("inr crore grouping") << "INR" << 123456789.5 << "₹12,34,56,789.50";
        QTest::newRow("inr thousands") << "INR" << 1234.0 << "₹1,234";
        QTest::newRow("inr five digits") << "INR" << 12345.0 << "₹12,345";
        QTest::newRow("inr below thousand") << "INR" << 999.0 << "₹999";
        QTest::newRow("cents kept") << "INR" << 99.99 << "₹99.99";
        // 0.125 rounds half up to 0.13.
        QTest::newRow("half cent goes up") << "USD" << 0.125 << "$0.13";
        // 999.999 rounds to 1000.00, and because the cents are zero they are dropped.
        QTest::newRow("cents round to whole") << "USD" << 999.999 << "$1,000";
        QTest::newRow("usd millions by threes") << "USD" << 1234567.0 << "$1,234,567";
        QTest::newRow("usd negative") << "USD" << -1234.5 << "-$1,234.50";
        QTest::newRow("zero") << "USD" << 0.0 << "$0";
        // -0.001 rounds to zero and shows no sign.
        QTest::newRow("tiny negative has no sign") << "USD" << -0.001 << "$0";
        QTest::newRow("unknown code by threes") << "XYZ" << 150000.0 << "XYZ150,000";
    }
    void formatAmountExact() {
        QFETCH(QString, currency);
        QFETCH(double, amount);
        QFETCH(QString, expected);
        setCurrentCurrency(currency);
        QCOMPARE(pno::formatAmountExact(amount), expected);
    }

    // A code maps to its symbol; unknown and empty codes come back exactly as given.
    void currencySymbol_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("symbol");
        QTest::newRow("INR") << "INR"
                             << "₹";
        QTest::newRow("CAD") << "CAD"
                             << "CA$";
        // Two codes may share one symbol.
        QTest::newRow("CNY shares yen sign") << "CNY"
                                             << "¥";
        QTest::newRow("THB") << "THB"
                             << "฿";
        QTest::newRow("unknown is itself") << "ABC"
                                           << "ABC";
        QTest::newRow("empty is itself") << ""
                                         << "";
    }
    void currencySymbol() {
        QFETCH(QString, code);
        QFETCH(QString, symbol);
        QCOMPARE(pno::currencySymbol(code), symbol);
    }
    // With no argument, currencySymbol reads the currency set by setCurrentCurrency.
    void currencySymbolDefaultsToCurrent() {
        setCurrentCurrency(QStringLiteral("GBP"));
        QCOMPARE(pno::currencySymbol(), QStringLiteral("£"));
    }

    // Keys have the form "year-month". monthShort gives the short month name and monthLabel the
    // full name with the year. Both return the key unchanged when the month is outside 1–12 or the
    // key does not split into exactly two parts at dashes.
    void months_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<QString>("label");
        QTest::newRow("march") << "2024-03"
                               << "Mar"
                               << "March 2024";
        QTest::newRow("december") << "1999-12"
                                  << "Dec"
                                  << "December 1999";
        QTest::newRow("month 13") << "2024-13"
                                  << "2024-13"
                                  << "2024-13";
        QTest::newRow("month 0") << "2024-00"
                                 << "2024-00"
                                 << "2024-00";
        QTest::newRow("no month") << "2024"
                                  << "2024"
                                  << "2024";
        QTest::newRow("three parts") << "2024-03-01"
                                     << "2024-03-01"
                                     << "2024-03-01";
        // Blanks around the month part are trimmed before it is read.
        QTest::newRow("blank around month") << "2024- 3 "
                                            << "Mar"
                                            << "March 2024";
        // A year that cannot be read becomes 0, while the month is still read.
        QTest::newRow("unreadable year") << "abcd-05"
                                         << "May"
                                         << "May 0";
    }
    void months() {
        QFETCH(QString, key);
        QFETCH(QString, shortName);
        QFETCH(QString, label);
        QCOMPARE(monthShort(key), shortName);
        QCOMPARE(monthLabel(key), label);
    }

    // kMonths lists 24 keys, newest first, starting at the clock's month. Stepping back from month
    // 1 gives month 12 of the year before, so the 24th key is month 2 of two years earlier.
    // resetMonthsForTesting drops the cached list so the fixed clock is read again.
    void kMonthsCrossesYearBoundary() {
        Clock::setFixed(QDateTime(QDate(2025, 1, 15), QTime(10, 0)));
        resetMonthsForTesting();
        const QStringList& m = kMonths();
        QCOMPARE(m.size(), 24);
        QCOMPARE(m.first(), QStringLiteral("2025-01"));
        QCOMPARE(m.at(1), QStringLiteral("2024-12"));
        QCOMPARE(m.at(2), QStringLiteral("2024-11"));
        QCOMPARE(m.last(), QStringLiteral("2023-02"));
    }

    // The list is built on the first call after a reset. Moving the clock into the next month
    // afterwards leaves the first key as it was.
    void kMonthsIsFixedForTheRun() {
        Clock::setFixed(QDateTime(QDate(2025, 1, 31), QTime(23, 59)));
        resetMonthsForTesting();
        const QString first = kMonths().first();
        Clock::setFixed(QDateTime(QDate(2025, 2, 1), QTime(0, 1)));
        QCOMPARE(kMonths().first(), first);
    }

    // monthsEndingAt(date, count) returns count keys going back from the date's month. Years below
    // 1000 are not zero-padded.
    void monthKeysOfEarlyYearsArePlainNumbers() {
        QCOMPARE(monthsEndingAt(QDate(987, 2, 1), 2), (QStringList{"987-02", "987-01"}));
    }
};

PNO_TEST_MAIN(TestFormatters)
#include "tst_formatters.moc"
