/*
 * Tests the emergency fund page in three layers. The efFigures calculation is checked with data
 * rows covering balance, average expense, target, progress, ring fill, status colour and
 * shortfall. EmergencyFundModel builds on an AppState and turns those figures into formatted text
 * and log rows. EmergencyFundFormModel validates typed text and adds entries to the state. The
 * clock is pinned by init and released by cleanup, so the current month, the form's default month
 * and saved ids do not change between runs.
 */
#include "amount_input.h"
#include "app_constants.h"
#include "app_state.h"
#include "clock.h"
#include "ef_figures.h"
#include "emergency_fund_form_model.h"
#include "emergency_fund_model.h"
#include "formatters.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTest>

using namespace pno;

namespace {

// Recent months, newest first, passed to efFigures in place of months taken from the clock. The
// "mean" row averages (10000 + 30000) / 2 = 20000 over the two months with expenses, and it
// expects the 2025-12 expense to be ignored even though that month is listed here.
const QStringList kRecent = {QStringLiteral("2026-03"), QStringLiteral("2026-02"),
                             QStringLiteral("2026-01"), QStringLiteral("2025-12")};

// Contribution defaults to 0 and note to none, the same values the form stores when those fields
// are left empty.
EFEntry entry(qint64 id, const QString& month, double balance, double contribution = 0,
              std::optional<QString> note = std::nullopt) {
    EFEntry e;
    e.id = id;
    e.monthYear = month;
    e.balance = balance;
    e.contribution = contribution;
    e.note = std::move(note);
    return e;
}

// Every expense shares id 1, type and category, so only month and amount vary; the one-month row
// shows that two such expenses are summed anyway.
ExpenseItem expense(const QString& month, double amount) {
    ExpenseItem e;
    e.id = 1;
    e.type = QStringLiteral("Essential");
    e.category = QStringLiteral("Rent");
    e.amount = amount;
    e.monthYear = month;
    return e;
}

} // namespace

// QTest runs the private slots as test functions, calling init before and cleanup after each one.
class TstEmergencyFundModel : public QObject {
    Q_OBJECT
private slots:
    // Pins the clock so Clock::nowMillis() and the current month stay fixed; the form's default
    // month and a saved entry's id both depend on it.
    void init() { test::fixClock(QDateTime(QDate(2026, 3, 10), QTime(10, 0))); }
    void cleanup() { test::releaseClock(); }

    // Each row gives the inputs and every expected figure; shortfall uses -1 to demand that the
    // result has no shortfall at all, because no real shortfall here is negative.
    void figures_data() {
        QTest::addColumn<QList<EFEntry>>("entries");
        QTest::addColumn<QList<ExpenseItem>>("expenses");
        QTest::addColumn<qint64>("targetMonths");
        QTest::addColumn<double>("balance");
        QTest::addColumn<double>("average");
        QTest::addColumn<double>("target");
        QTest::addColumn<double>("progress");
        QTest::addColumn<double>("ringFill");
        QTest::addColumn<quint32>("color");
        QTest::addColumn<double>("shortfall"); // -1: none

        // With no expenses the average falls back to 50000, so a 6-month target is 300000; a
        // balance of 0 gives progress 0, the negative colour and the whole target as shortfall.
        QTest::newRow("no entries, no expenses")
            << QList<EFEntry>{} << QList<ExpenseItem>{} << qint64(6) << 0.0 << 50000.0 << 300000.0
            << 0.0 << 0.0 << kColorNegative << 300000.0;
        // Expenses of 20000 + 10000 in one month average to 30000 over that month alone; target 6
        // × 30000 = 180000, balance 60000 covers 2 months, so ring 2/6 and shortfall 120000.
        QTest::newRow("expenses in one month only: not a third of it")
            << QList<EFEntry>{entry(1, QStringLiteral("2026-02"), 60000)}
            << QList<ExpenseItem>{expense(QStringLiteral("2026-02"), 20000),
                                  expense(QStringLiteral("2026-02"), 10000)}
            << qint64(6) << 60000.0 << 30000.0 << 180000.0 << (1.0 / 3) << (2.0 / 6)
            << kColorNegative << 120000.0;
        // Months outside the current and two previous calendar months do not count.
        QTest::newRow("mean over the months with expenses")
            << QList<EFEntry>{entry(1, QStringLiteral("2026-03"), 100000)}
            << QList<ExpenseItem>{expense(QStringLiteral("2026-03"), 10000),
                                  expense(QStringLiteral("2026-01"), 30000),
                                  expense(QStringLiteral("2025-12"), 999999)}
            << qint64(6) << 100000.0 << 20000.0 << 120000.0 << (100000.0 / 120000) << (5.0 / 6)
            << kColorWarning << 20000.0;
        // 300000 over an average of 50000 covers exactly 6 months: progress reaches 1, the colour
        // turns positive and the shortfall is absent rather than 0.
        QTest::newRow("months covered equal to the target: teal")
            << QList<EFEntry>{entry(1, QStringLiteral("2026-03"), 300000)} << QList<ExpenseItem>{}
            << qint64(6) << 300000.0 << 50000.0 << 300000.0 << 1.0 << 1.0 << kColorPositive << -1.0;
        // 300000 / 500000 = 0.6 sits on the boundary and is amber, so the warning threshold is
        // inclusive.
        QTest::newRow("exactly 0.6 of the target: amber")
            << QList<EFEntry>{entry(1, QStringLiteral("2026-03"), 300000)} << QList<ExpenseItem>{}
            << qint64(10) << 300000.0 << 50000.0 << 500000.0 << 0.6 << 0.6 << kColorWarning
            << 200000.0;
        // One unit less gives 0.599998, which drops to the negative colour; shortfall 500000 -
        // 299999 = 200001.
        QTest::newRow("just under 0.6: red")
            << QList<EFEntry>{entry(1, QStringLiteral("2026-03"), 299999)} << QList<ExpenseItem>{}
            << qint64(10) << 299999.0 << 50000.0 << 500000.0 << (299999.0 / 500000)
            << (299999.0 / 500000) << kColorNegative << 200001.0;
        // Progress and ring fill stop at 1 even when the balance is three times the target.
        QTest::newRow("balance above the target: full, no shortfall")
            << QList<EFEntry>{entry(1, QStringLiteral("2026-03"), 900000)} << QList<ExpenseItem>{}
            << qint64(6) << 900000.0 << 50000.0 << 300000.0 << 1.0 << 1.0 << kColorPositive << -1.0;
        // The newest month gives the balance, whatever the order of the list.
        QTest::newRow("latest month gives the balance")
            << QList<EFEntry>{entry(1, QStringLiteral("2026-02"), 20000),
                              entry(2, QStringLiteral("2025-11"), 90000)}
            << QList<ExpenseItem>{} << qint64(6) << 20000.0 << 50000.0 << 300000.0
            << (20000.0 / 300000) << (0.4 / 6) << kColorNegative << 280000.0;
        // Two entries for 2026-02: the second added, 40000, becomes the balance, covering 0.8
        // months, so ring 0.8/6.
        QTest::newRow("duplicates of a month: the latest added counts")
            << QList<EFEntry>{entry(1, QStringLiteral("2026-02"), 20000),
                              entry(2, QStringLiteral("2026-02"), 40000)}
            << QList<ExpenseItem>{} << qint64(6) << 40000.0 << 50000.0 << 300000.0
            << (40000.0 / 300000) << (0.8 / 6) << kColorNegative << 260000.0;
        // A zero-month target makes the target amount 0, and the row expects it to count as met:
        // progress and ring 1, positive colour, no shortfall.
        QTest::newRow("target of 0 months")
            << QList<EFEntry>{entry(1, QStringLiteral("2026-03"), 1000)} << QList<ExpenseItem>{}
            << qint64(0) << 1000.0 << 50000.0 << 0.0 << 1.0 << 1.0 << kColorPositive << -1.0;
        // A negative balance pins progress and ring at 0, but the shortfall still includes it:
        // 300000 - (-5000) = 305000.
        QTest::newRow("negative balance")
            << QList<EFEntry>{entry(1, QStringLiteral("2026-03"), -5000)} << QList<ExpenseItem>{}
            << qint64(6) << -5000.0 << 50000.0 << 300000.0 << 0.0 << 0.0 << kColorNegative
            << 305000.0;
    }
    // QCOMPARE on doubles uses Qt's fuzzy comparison, so expected ratios written as fractions such
    // as 1.0 / 3 match computed ones.
    void figures() {
        QFETCH(QList<EFEntry>, entries);
        QFETCH(QList<ExpenseItem>, expenses);
        QFETCH(qint64, targetMonths);
        QFETCH(double, balance);
        QFETCH(double, average);
        QFETCH(double, target);
        QFETCH(double, progress);
        QFETCH(double, ringFill);
        QFETCH(quint32, color);
        QFETCH(double, shortfall);
        const EfFigures f = efFigures(entries, expenses, targetMonths, kRecent);
        QCOMPARE(f.currentBalance, balance);
        QCOMPARE(f.averageExpense, average);
        QCOMPARE(f.targetAmount, target);
        QCOMPARE(f.progress, progress);
        QCOMPARE(f.ringFill, ringFill);
        QCOMPARE(f.statusColor, color);
        // The -1 sentinel becomes a check that the optional is empty; only a present shortfall is
        // compared by value.
        QCOMPARE(f.shortfall.has_value(), shortfall >= 0);
        if (f.shortfall)
            QCOMPARE(*f.shortfall, shortfall);
    }

    // Seven entries from 2025-01 to 2025-07: the chart must sort by month, keep the latest six and
    // list them oldest first.
    void chartShowsTheLatestSixMonths_data() {
        QTest::addColumn<QList<EFEntry>>("entries");
        QTest::addColumn<QStringList>("months");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<int>("count");
        QList<EFEntry> seven;
        for (int m = 1; m <= 7; ++m)
            seven.append(
                entry(m, QStringLiteral("2025-%1").arg(m, 2, 10, QLatin1Char('0')), m * 1000.0));
        // Storing them descending shows the chart sorts by month rather than following list order.
        std::reverse(seven.begin(), seven.end()); // stored out of order
        QTest::newRow("seven months")
            << seven << QStringList{QStringLiteral("2025-02"), QStringLiteral("2025-03"),
                                    QStringLiteral("2025-04"), QStringLiteral("2025-05"),
                                    QStringLiteral("2025-06"), QStringLiteral("2025-07")}
            << QList<double>{2000, 3000, 4000, 5000, 6000, 7000} << 6;
        QTest::newRow("one entry")
            << QList<EFEntry>{entry(1, QStringLiteral("2025-01"), 5)}
            << QStringList{QStringLiteral("2025-01")} << QList<double>{5} << 1;
        // chartEntryCount counts entries (3), while the chart holds one point per month (2), and
        // 2025-01 takes 9 from the later entry.
        QTest::newRow("a month twice: the later entry gives its value")
            << QList<EFEntry>{entry(1, QStringLiteral("2025-01"), 5),
                              entry(2, QStringLiteral("2025-02"), 7),
                              entry(3, QStringLiteral("2025-01"), 9)}
            << QStringList{QStringLiteral("2025-01"), QStringLiteral("2025-02")}
            << QList<double>{9, 7} << 3;
    }
    void chartShowsTheLatestSixMonths() {
        QFETCH(QList<EFEntry>, entries);
        QFETCH(QStringList, months);
        QFETCH(QList<double>, values);
        QFETCH(int, count);
        // No expenses and a 6-month target, so only the entries shape the chart fields.
        const EfFigures f = efFigures(entries, {}, 6, kRecent);
        QCOMPARE(f.chartMonths, months);
        QCOMPARE(f.chartValues, values);
        QCOMPARE(f.chartEntryCount, count);
    }

    // ---- the page model on a state

    void emptyPage() {
        // An empty state shows the default figures: a 50K average and a 6-month target of ₹3 L in
        // lakh notation, with the chart hidden and no log rows.
        AppState state;
        EmergencyFundModel model(&state, nullptr);
        QCOMPARE(model.balanceText(), QStringLiteral("₹0"));
        QCOMPARE(model.monthsCoveredText(), QStringLiteral("0.0"));
        QCOMPARE(model.progressText(), QStringLiteral("0%"));
        QCOMPARE(model.statusColor(), QColor(0xFFEF5350));
        QVERIFY(!model.showChart());
        QCOMPARE(model.log()->rowCount(), 0);
        QCOMPARE(model.averageText(), QStringLiteral("Avg monthly expense: ₹50K"));
        QCOMPARE(model.shortfallText(), QStringLiteral("₹3 L"));
        QCOMPARE(model.targetLabel(), QStringLiteral("Target (6m)"));
        QCOMPARE(model.targetAmountText(), QStringLiteral("₹3 L"));
        QCOMPARE(model.targetMonthsText(), QStringLiteral("6 months"));
    }

    // Rows run by month, newest first, and within a month the later-added entry comes first; only
    // the final row, the oldest, has last set.
    void logRowsNewestFirst() {
        AppState state;
        state.addEfEntry(
            entry(1, QStringLiteral("2026-01"), 100000, 5000, QStringLiteral("Bonus")));
        state.addEfEntry(entry(2, QStringLiteral("2026-03"), 175000));
        // A negative contribution of -10 shows no contribution text, like the default 0; only the
        // positive 5000 renders as +₹5K.
        state.addEfEntry(entry(3, QStringLiteral("2026-01"), 110000, -10));
        EmergencyFundModel model(&state, nullptr);
        const auto& rows = model.log()->rows();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).monthLabel, QStringLiteral("March 2026"));
        QCOMPARE(rows.at(0).balanceText, QStringLiteral("₹1.75 L"));
        QCOMPARE(rows.at(0).balanceExact, QStringLiteral("₹1,75,000"));
        QCOMPARE(rows.at(0).contributionText, QString());
        // Both entries of January are listed, the later added first.
        QCOMPARE(rows.at(1).balanceText, QStringLiteral("₹1.1 L"));
        QCOMPARE(rows.at(1).contributionText, QString());
        QCOMPARE(rows.at(2).note, QStringLiteral("Bonus"));
        QCOMPARE(rows.at(2).contributionText, QStringLiteral("+₹5K"));
        QVERIFY(rows.at(2).last);
        QVERIFY(!rows.at(0).last);
        QVERIFY(model.showChart());
        // The March balance of 175000 over the default 50000 average covers 3.5 months.
        QCOMPARE(model.monthsCoveredText(), QStringLiteral("3.5"));
        QCOMPARE(model.balanceExact(), QStringLiteral("₹1,75,000"));
    }

    void currencyChangeRedrawsAmounts() {
        AppState state;
        state.addEfEntry(entry(1, QStringLiteral("2026-01"), 1500, 200));
        EmergencyFundModel model(&state, nullptr);
        // Switches the currency through the state's tweaks; the existing model must redraw both
        // the headline balance and its log rows in dollars.
        state.setTweaks(state.tweaks().copyWith(std::nullopt, QStringLiteral("USD")));
        QCOMPARE(model.balanceText(), QStringLiteral("$1.5K"));
        QCOMPARE(model.log()->rows().at(0).contributionText, QStringLiteral("+$200"));
    }

    void sliderStoresWholeMonthsOnlyWhenChanged() {
        AppState state;
        EmergencyFundModel model(&state, nullptr);
        // The spy counts AppState::changed, so any store of an unchanged value would show up as a
        // count.
        QSignalSpy changes(&state, &AppState::changed);
        model.setTargetMonths(6); // the stored value: nothing to store
        QCOMPARE(changes.count(), 0);
        // 9 × 50000 = 450000, shown as ₹4.5 L in the target text.
        model.setTargetMonths(9);
        QCOMPARE(state.efTargetMonths(), 9);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(model.targetLabel(), QStringLiteral("Target (9m)"));
        QCOMPARE(model.targetAmountText(), QStringLiteral("₹4.5 L"));
    }

    // The slider shows the stored months clamped to 3..12 while targetMonths keeps the stored
    // value; for example 24 stored shows 12 on the slider but targetMonths stays 24.
    void sliderKeepsWithinItsRange_data() {
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<int>("slider");
        QTest::newRow("inside") << qint64(7) << 7;
        QTest::newRow("below") << qint64(1) << 3;
        QTest::newRow("above") << qint64(24) << 12;
    }
    void sliderKeepsWithinItsRange() {
        QFETCH(qint64, stored);
        QFETCH(int, slider);
        AppState state;
        state.setEfTargetMonths(stored);
        EmergencyFundModel model(&state, nullptr);
        QCOMPARE(model.sliderMonths(), slider);
        QCOMPARE(model.targetMonths(), int(stored));
    }

    // ---- the entry form

    void formStartsAtTheCurrentMonth() {
        // The form's month follows the pinned clock, and the form starts closed until toggle opens
        // it.
        AppState state;
        EmergencyFundFormModel form(&state, nullptr);
        QCOMPARE(form.monthText(), QStringLiteral("2026-03"));
        QVERIFY(!form.isOpen());
        form.toggle();
        QVERIFY(form.isOpen());
    }

    // Each row types a balance and a contribution, then states whether save succeeds, which field
    // errors appear and what is stored; refused rows carry 0.0 values that are never read.
    void formSave_data() {
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("contribution");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("balanceError");
        QTest::addColumn<QString>("contributionError");
        QTest::addColumn<double>("storedBalance");
        QTest::addColumn<double>("storedContribution");
        const QString bad = QStringLiteral("Enter a number such as 1234.50");
        const QString required = QStringLiteral("Required");
        QTest::newRow("balance and contribution")
            << QStringLiteral("125000") << QStringLiteral("5000.5") << true << QString()
            << QString() << 125000.0 << 5000.5;
        // Surrounding spaces are trimmed before parsing, and an empty contribution is stored as 0.
        QTest::newRow("empty contribution is 0") << QStringLiteral(" 900 ") << QString() << true
                                                 << QString() << QString() << 900.0 << 0.0;
        QTest::newRow("empty balance is required")
            << QString() << QStringLiteral("10") << false << required << QString() << 0.0 << 0.0;
        QTest::newRow("blank balance is required")
            << QStringLiteral("  ") << QString() << false << required << QString() << 0.0 << 0.0;
        QTest::newRow("balance not a number")
            << QStringLiteral("abc") << QString() << false << bad << QString() << 0.0 << 0.0;
        // "5k" is refused, so a suffix is not read as thousands.
        QTest::newRow("contribution not a number") << QStringLiteral("100") << QStringLiteral("5k")
                                                   << false << QString() << bad << 0.0 << 0.0;
        // One save reports an error on each bad field at once.
        QTest::newRow("both wrong") << QStringLiteral("1.2.3") << QStringLiteral("NaN") << false
                                    << bad << bad << 0.0 << 0.0;
        // A fund holds no debt: a minus typed by mistake would become its current figure.
        QTest::newRow("negative balance refused")
            << QStringLiteral("-300") << QString() << false << amount_messages::notNegative
            << QString() << 0.0 << 0.0;
        // Zero is accepted; only values below zero are refused.
        QTest::newRow("zero balance")
            << QStringLiteral("0") << QString() << true << QString() << QString() << 0.0 << 0.0;
    }
    void formSave() {
        QFETCH(QString, balance);
        QFETCH(QString, contribution);
        QFETCH(bool, saved);
        QFETCH(QString, balanceError);
        QFETCH(QString, contributionError);
        QFETCH(double, storedBalance);
        QFETCH(double, storedContribution);
        AppState state;
        EmergencyFundFormModel form(&state, nullptr);
        form.setOpen(true);
        // The month and note get values the defaults would not give, so the checks can tell they
        // were kept or stored.
        form.setMonthText(QStringLiteral("2026-02"));
        form.setBalanceText(balance);
        form.setContributionText(contribution);
        form.setNoteText(QStringLiteral("Top-up"));
        QCOMPARE(form.save(), saved);
        QCOMPARE(form.balanceError(), balanceError);
        QCOMPARE(form.contributionError(), contributionError);
        // A refused save adds nothing; a good save adds exactly one entry.
        QCOMPARE(state.efEntries().size(), saved ? 1 : 0);
        // A refused save keeps the form open with everything typed.
        QCOMPARE(form.isOpen(), !saved);
        // After a good save the balance is cleared while the month stays, ready for the next
        // entry.
        QCOMPARE(form.balanceText(), saved ? QString() : balance);
        QCOMPARE(form.monthText(), QStringLiteral("2026-02"));
        if (!saved)
            return;
        const EFEntry e = state.efEntries().at(0);
        // With the clock pinned, the id equals the current time in milliseconds.
        QCOMPARE(e.id, Clock::nowMillis());
        QCOMPARE(e.monthYear, QStringLiteral("2026-02"));
        QCOMPARE(e.balance, storedBalance);
        QCOMPARE(e.contribution, storedContribution);
        QCOMPARE(e.note, std::optional<QString>(QStringLiteral("Top-up")));
        QCOMPARE(form.contributionText(), QString());
        QCOMPARE(form.noteText(), QString());
    }

    // Saves without opening the form or typing a note: two saves for the default month both stay
    // as separate entries in the order saved, and the empty note is stored as none.
    void sameMonthIsAddedBeside() {
        AppState state;
        EmergencyFundFormModel form(&state, nullptr);
        for (const char* b : {"100", "200"}) {
            form.setBalanceText(QString::fromLatin1(b));
            QVERIFY(form.save());
        }
        QCOMPARE(state.efEntries().size(), 2);
        QCOMPARE(state.efEntries().at(0).note, std::optional<QString>());
        QCOMPARE(state.efEntries().at(1).balance, 200.0);
    }

    void labelsFollowTheCurrency() {
        AppState state;
        EmergencyFundFormModel form(&state, nullptr);
        QCOMPARE(form.balanceLabel(), QStringLiteral("Balance (₹)"));
        // Changing the currency must emit labelsChanged exactly once, and both labels pick up the
        // new symbol.
        QSignalSpy spy(&form, &EmergencyFundFormModel::labelsChanged);
        state.setTweaks(state.tweaks().copyWith(std::nullopt, QStringLiteral("EUR")));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(form.balanceLabel(), QStringLiteral("Balance (€)"));
        QCOMPARE(form.contributionLabel(), QStringLiteral("Contribution (€)"));
    }
};

PNO_TEST_MAIN(TstEmergencyFundModel)
#include "tst_emergency_fund_model.moc"
