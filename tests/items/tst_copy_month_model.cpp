/*
 * Checks the model behind the copy-month dialog against a real AppState: where the From and To
 * choices start when the dialog opens, the info text, icon and button label it derives from the
 * item counts of the two months, and what copy() adds to the state. Each function builds its own
 * AppState, fills it with the fixture builders and points a CopyMonthModel of one page kind
 * ("expense", "income" or "networth") at it. init() fixes the clock before every function, so
 * month(0) is March 2026, the newest of the 24 months, and copyAddsWithConsecutiveIds moves the
 * clock again just before copying so the new ids are known.
 */
#include "app_state.h"
#include "clock.h"
#include "copy_month_model.h"
#include "formatters.h"
#include "item_fixtures.h"
#include "test_support.h"

#include <QTest>

using namespace pno;
using namespace Qt::Literals::StringLiterals;
using pno::test::goal;
using pno::test::month;
using pno::test::nw;
using pno::test::plain;

class TstCopyMonthModel : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function, so a clock moved by one function, as
    // copyAddsWithConsecutiveIds does, never carries into the next.
    void init() { test::fixMonths(); }

    void opensOnTheSelectedMonth_data();
    void opensOnTheSelectedMonth();
    void dialogTexts_data();
    void dialogTexts();
    void copyAddsWithConsecutiveIds();
    void copyOnlyTouchesThePageKind();
    void copyKeepsNetWorthMarks();
    void refusedCopyChangesNothing();
};

// Opening sets To to the month just newer than the selected one (5 gives 4); index 0 has none
// newer, so there To is the month just older (0 gives 1).
void TstCopyMonthModel::opensOnTheSelectedMonth_data() {
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("newest") << 0 << 0 << 1;
    QTest::newRow("older") << 5 << 5 << 4;
    QTest::newRow("oldest") << 23 << 23 << 22;
}

void TstCopyMonthModel::opensOnTheSelectedMonth() {
    QFETCH(int, selected);
    QFETCH(int, from);
    QFETCH(int, to);
    AppState s;
    s.setMonthIdx(selected);
    CopyMonthModel m(&s, u"expense"_s);
    // A From choice of 9 made before open() must not survive it, since opening starts again from
    // the state's selected month.
    m.setFromIndex(9);
    m.open();
    QCOMPARE(m.fromIndex(), from);
    QCOMPARE(m.toIndex(), to);
    // The dialog always lists all 24 months, each labelled with the same monthLabel() the rest of
    // the app uses.
    QCOMPARE(m.monthLabels().size(), 24);
    QCOMPARE(m.monthLabels().at(from), monthLabel(month(from)));
}

// Rows run in order of precedence: same From and To is reported even when From has items, an empty
// From comes next, and a non-empty To month turns the plain count text into a warning naming its
// own count, with singular wording for one item.
void TstCopyMonthModel::dialogTexts_data() {
    QTest::addColumn<int>("fromItems");
    QTest::addColumn<int>("toItems");
    QTest::addColumn<bool>("same");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("canCopy");
    QTest::addColumn<QString>("button");

    QTest::newRow("same month wins over counts")
        << 3 << 0 << true << u"From and To must be different months."_s << u"info_outline"_s
        << false << u"Copy"_s;
    QTest::newRow("empty from") << 0 << 2 << false << u"No entries in the selected From month."_s
                                << u"info_outline"_s << false << u"Copy"_s;
    QTest::newRow("three into empty") << 3 << 0 << false << u"3 entries will be copied."_s
                                      << u"content_copy"_s << true << u"Copy 3 entries"_s;
    QTest::newRow("one into empty") << 1 << 0 << false << u"1 entry will be copied."_s
                                    << u"content_copy"_s << true << u"Copy 1 entry"_s;
    QTest::newRow("one into two")
        << 1 << 2 << false
        << u"To month already has 2 entries. New entries will be added alongside them."_s
        << u"warning_amber"_s << true << u"Copy 1 entry"_s;
    QTest::newRow("two into one")
        << 2 << 1 << false
        << u"To month already has 1 entry. New entries will be added alongside them."_s
        << u"warning_amber"_s << true << u"Copy 2 entries"_s;
}

void TstCopyMonthModel::dialogTexts() {
    QFETCH(int, fromItems);
    QFETCH(int, toItems);
    QFETCH(bool, same);
    QFETCH(QString, info);
    QFETCH(QString, icon);
    QFETCH(bool, canCopy);
    QFETCH(QString, button);
    AppState s;
    qint64 id = 1;
    // From items go to month 2 and To items to month 1, matching the indices chosen below; the
    // shared counter keeps ids unique across both loops.
    for (int i = 0; i < fromItems; ++i)
        s.addExpItem(plain<ExpenseItem>(id++, u"Essential"_s, u"Food"_s, 5, 2));
    for (int i = 0; i < toItems; ++i)
        s.addExpItem(plain<ExpenseItem>(id++, u"Essential"_s, u"Food"_s, 5, 1));
    // Items of other kinds in those months do not count.
    s.addIncItem(plain<IncomeItem>(id++, u"Active Income"_s, u"Pay"_s, 5, 1));
    CopyMonthModel m(&s, u"expense"_s);
    m.setFromIndex(2);
    // A "same" row points To at month 2 as well, so only the items of month 2 matter.
    m.setToIndex(same ? 2 : 1);
    QCOMPARE(m.fromCount(), fromItems);
    QCOMPARE(m.infoText(), info);
    QCOMPARE(m.infoIcon(), icon);
    QCOMPARE(m.canCopy(), canCopy);
    QCOMPARE(m.copyText(), button);
}

void TstCopyMonthModel::copyAddsWithConsecutiveIds() {
    AppState s;
    // Three of the four items sit in month 2 and one in month 3, so only ids 1, 3 and 4 are
    // copied, appended after the sources in their original order.
    s.addExpItems({plain<ExpenseItem>(1, u"Essential"_s, u"Food"_s, 5, 2),
                   plain<ExpenseItem>(2, u"Non Essential"_s, u"Fun"_s, 6, 3),
                   plain<ExpenseItem>(3, u"Essential"_s, u"Rent"_s, 7, 2),
                   plain<ExpenseItem>(4, u"Essential"_s, u"Gas"_s, 8, 2)});
    CopyMonthModel m(&s, u"expense"_s);
    m.setFromIndex(2);
    m.setToIndex(0);
    const QDateTime at(QDate(2026, 3, 15), QTime(11, 0));
    // Set after the model is built but before copy(), so the new ids come from 11:00 on 15 March
    // 2026: the first copy gets that instant in milliseconds and each next one adds 1.
    Clock::setFixed(at);
    const QString notice = m.copy();
    const qint64 base = at.toMSecsSinceEpoch();
    QCOMPARE(notice, u"Copied 3 entries to "_s + monthLabel(month(0)));
    QCOMPARE(s.expItems().size(), 7);
    const QList<qint64> expectedIds{base, base + 1, base + 2};
    const QStringList expectedCats{u"Food"_s, u"Rent"_s, u"Gas"_s};
    for (int i = 0; i < 3; ++i) {
        const ExpenseItem& c = s.expItems().at(4 + i);
        QCOMPARE(c.id, expectedIds[i]);
        QCOMPARE(c.category, expectedCats[i]);
        QCOMPARE(c.monthYear, month(0));
    }
    // The sources are unchanged, and the counts follow the new data.
    QCOMPARE(s.expItems().at(0).monthYear, month(2));
    QCOMPARE(m.toCount(), 3);
    // After the copy the state's selected month is expected to be 0, the To month.
    QCOMPARE(s.monthIdx(), 0);
}

// One item of each kind sits in month 1; an income model copies only the income item and leaves
// the expense and net-worth lists at one item each.
void TstCopyMonthModel::copyOnlyTouchesThePageKind() {
    AppState s;
    s.addIncItem(plain<IncomeItem>(1, u"Active Income"_s, u"Pay"_s, 5, 1));
    s.addExpItem(plain<ExpenseItem>(2, u"Essential"_s, u"Food"_s, 5, 1));
    s.addNwItem(nw(3, u"Asset"_s, u"Bank"_s, 5, 1));
    CopyMonthModel m(&s, u"income"_s);
    m.setFromIndex(1);
    m.setToIndex(0);
    QCOMPARE(m.copy(), u"Copied 1 entry to "_s + monthLabel(month(0)));
    QCOMPARE(s.incItems().size(), 2);
    QCOMPARE(s.expItems().size(), 1);
    QCOMPARE(s.nwItems().size(), 1);
}

void TstCopyMonthModel::copyKeepsNetWorthMarks() {
    AppState s;
    s.addGoal(goal(7, u"House"_s));
    // The goal text has a leading space and differs in case from the goal "House", yet the copy
    // must carry it verbatim, along with the emergency-fund flag, the description and the amount.
    s.addNwItem(nw(3, u"Asset"_s, u"Bank"_s, 5, 1, true, u" house"_s));
    CopyMonthModel m(&s, u"networth"_s);
    m.setFromIndex(1);
    m.setToIndex(0);
    QVERIFY(!m.copy().isEmpty());
    const NetWorthItem& c = s.nwItems().last();
    QVERIFY(c.isEmergencyFund);
    QCOMPARE(c.goal, std::optional<QString>(u" house"_s));
    QCOMPARE(c.description, s.nwItems().first().description);
    QCOMPARE(c.amount, 5.0);
}

// Two refusals: From equal to To, then a From month (4) with no items; each returns an empty
// notice and adds nothing to the state.
void TstCopyMonthModel::refusedCopyChangesNothing() {
    AppState s;
    s.addExpItem(plain<ExpenseItem>(1, u"Essential"_s, u"Food"_s, 5, 1));
    CopyMonthModel m(&s, u"expense"_s);
    m.setFromIndex(1);
    m.setToIndex(1);
    QCOMPARE(m.copy(), QString());
    m.setFromIndex(4);
    m.setToIndex(1);
    QCOMPARE(m.copy(), QString());
    QCOMPARE(s.expItems().size(), 1);
    // Out-of-range choices are ignored.
    m.setFromIndex(24);
    // 24 is one past the last index, so From keeps its earlier value 4.
    QCOMPARE(m.fromIndex(), 4);
}

PNO_TEST_MAIN(TstCopyMonthModel)

#include "tst_copy_month_model.moc"
