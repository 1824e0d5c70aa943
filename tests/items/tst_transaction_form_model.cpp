/*
 * Drives TransactionFormModel the way the add/edit dialog does and checks what it shows and what
 * save() writes into an AppState. A form is opened either with start(kind), where 0, 1 and 2 give
 * an empty net-worth, income or expense entry, or with startWith(), which takes the kind, the
 * offered category names, the goals and optionally an existing item as a QVariantMap that is then
 * opened for editing. Setters and the choose*() calls change the working values; save() validates
 * them, writes an added or edited item into the state, and is expected to emit done only when it
 * succeeds. The clock is fixed once in initTestCase, so a function that moves it puts it back.
 */
#include "app_state.h"
#include "clock.h"
#include "formatters.h"
#include "item_fixtures.h"
#include "test_support.h"
#include "transaction_form_model.h"

#include <QSignalSpy>
#include <QTest>

using namespace pno;
using namespace Qt::Literals::StringLiterals;
using pno::test::goal;
using pno::test::month;
using pno::test::nw;
using pno::test::plain;

namespace {

// Builds an existing net-worth item as the dialog receives it; the goal key is inserted only for a
// valid QVariant, so an absent link and a blank one stay two different inputs.
QVariantMap nwMap(qint64 id, const QString& type, const QString& monthKey,
                  const QVariant& goalText = {}) {
    QVariantMap m{{u"id"_s, id},
                  {u"type"_s, type},
                  {u"category"_s, u"Bank"_s},
                  {u"description"_s, u"Savings"_s},
                  {u"amount"_s, 40.0},
                  {u"monthYear"_s, monthKey},
                  {u"isEmergencyFund"_s, true}};
    if (goalText.isValid())
        m.insert(u"goal"_s, goalText);
    return m;
}

// Turns such a map into a stored item so save() has something to edit. Only id, type, category,
// amount and month are taken; the month is set after nw() so keys outside the 24 months, such as
// "2020-03", survive, while description, flag and goal keep the builder's values.
NetWorthItem netWorthFromMapForTest(const QVariantMap& m) {
    NetWorthItem r = nw(m.value(u"id"_s).toLongLong(), m.value(u"type"_s).toString(),
                        m.value(u"category"_s).toString(), m.value(u"amount"_s).toDouble());
    r.monthYear = m.value(u"monthYear"_s).toString();
    return r;
}

} // namespace

class TstTransactionFormModel : public QObject {
    Q_OBJECT

private slots:
    // Runs once for the whole class rather than before each function, so addAppendsWithClockId has
    // to restore the clock itself.
    void initTestCase() { test::fixMonths(); }

    void validation_data();
    void validation();
    void flagsStayUntilNextSave();
    void savedAmount_data();
    void savedAmount();
    void startValuesForAdding_data();
    void startValuesForAdding();
    void editingStartsFromTheItem();
    void newCategory_data();
    void newCategory();
    void unsavedNewCategoryIsForgotten();
    void monthOptions_data();
    void monthOptions();
    void goalValue_data();
    void goalValue();
    void choosingNoneRemovesTheLink();
    void addAppendsWithClockId();
    void editKeepsIdAndPlace();
    void liabilityKeepsHiddenOptions();
    void failedSaveChangesNothing();
    void amountPreview_data();
    void amountPreview();
};

// Each row gives the three raw field texts and the message expected under each field, empty
// meaning no error. Amount text is trimmed before parsing, so blank counts as missing; words, NaN
// and Infinity share one message, and both 1e400, which overflows a double, and 1e23 count as too
// large.
void TstTransactionFormModel::validation_data() {
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("categoryError");
    QTest::addColumn<QString>("descriptionError");
    QTest::addColumn<QString>("amountError");

    const QString req = TransactionFormModel::kRequired;
    const QString above = TransactionFormModel::kAmountAboveZero;
    QTest::newRow("all empty") << u""_s << u""_s << u""_s << req << req << req;
    QTest::newRow("all fine") << u"Food"_s << u"Lunch"_s << u"12.5"_s << u""_s << u""_s << u""_s;
    QTest::newRow("blank description") << u"Food"_s << u"   "_s << u"3"_s << u""_s << req << u""_s;
    QTest::newRow("blank amount is empty")
        << u"Food"_s << u"x"_s << u"  "_s << u""_s << u""_s << req;
    QTest::newRow("zero") << u"Food"_s << u"x"_s << u"0"_s << u""_s << u""_s << above;
    QTest::newRow("negative") << u"Food"_s << u"x"_s << u"-5"_s << u""_s << u""_s << above;
    const QString separators = amount_messages::separators;
    const QString notANumber = amount_messages::notANumber;
    const QString tooLarge = amount_messages::tooLarge;
    QTest::newRow("thousands comma")
        << u"Food"_s << u"x"_s << u"1,000"_s << u""_s << u""_s << separators;
    QTest::newRow("words") << u"Food"_s << u"x"_s << u"ten"_s << u""_s << u""_s << notANumber;
    QTest::newRow("not a number") << u"Food"_s << u"x"_s << u"NaN"_s << u""_s << u""_s
                                  << notANumber;
    QTest::newRow("infinite") << u"Food"_s << u"x"_s << u"Infinity"_s << u""_s << u""_s
                              << notANumber;
    QTest::newRow("too large") << u"Food"_s << u"x"_s << u"1e400"_s << u""_s << u""_s << tooLarge;
    QTest::newRow("above the bound")
        << u"Food"_s << u"x"_s << u"1e23"_s << u""_s << u""_s << tooLarge;
    QTest::newRow("spaces around") << u"Food"_s << u"x"_s << u" 40 "_s << u""_s << u""_s << u""_s;
    // The category is not trimmed: a blank name is a name.
    QTest::newRow("blank category passes") << u" "_s << u"x"_s << u"1"_s << u""_s << u""_s << u""_s;
}

void TstTransactionFormModel::validation() {
    QFETCH(QString, category);
    QFETCH(QString, description);
    QFETCH(QString, amount);
    QFETCH(QString, categoryError);
    QFETCH(QString, descriptionError);
    QFETCH(QString, amountError);

    AppState s;
    TransactionFormModel f(&s);
    // The working values as the fields leave them; the amount is still text.
    const QVariantMap item{{u"id"_s, qint64(1)},      {u"type"_s, u"Essential"_s},
                           {u"category"_s, category}, {u"description"_s, description},
                           {u"amount"_s, amount},     {u"monthYear"_s, month(0)}};
    // Passing the map as an existing item loads the raw texts without typing them; no category
    // names or goals are offered.
    f.startWith(TransactionType::Expense, {}, {}, item);
    const bool expectValid =
        categoryError.isEmpty() && descriptionError.isEmpty() && amountError.isEmpty();
    QCOMPARE(f.validate(), expectValid);
    QCOMPARE(f.categoryError(), categoryError);
    QCOMPARE(f.descriptionError(), descriptionError);
    QCOMPARE(f.amountError(), amountError);
    // month(0) is one of the offered months, so the month never has an error here.
    QCOMPARE(f.monthError(), QString());
}

// Errors from a failed save stay on screen while the user corrects the fields and clear only at
// the next save.
void TstTransactionFormModel::flagsStayUntilNextSave() {
    AppState s;
    TransactionFormModel f(&s);
    f.start(2);
    QVERIFY(!f.save());
    // With no names offered, index 0 is the "Add category" entry, so this starts typing a new
    // name.
    f.chooseCategory(0);
    f.setNewCategoryText(u"Food"_s);
    f.confirmNewCat();
    f.setDescription(u"Lunch"_s);
    f.setAmountText(u"8"_s);
    // Category and amount are both filled by now, yet the flags set by the first save remain.
    QCOMPARE(f.categoryError(), TransactionFormModel::kRequired);
    QCOMPARE(f.amountError(), TransactionFormModel::kRequired);
    QVERIFY(s.expItems().isEmpty());
    QVERIFY(f.save());
    QCOMPARE(f.categoryError(), QString());
    QCOMPARE(s.expItems().size(), 1);
}

// Amount text as typed and the double stored after saving: surrounding spaces are dropped and a
// leading point reads as 0.5.
void TstTransactionFormModel::savedAmount_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("fraction") << u"12.5"_s << 12.5;
    QTest::newRow("spaces") << u"  40  "_s << 40.0;
    QTest::newRow("leading point") << u".5"_s << 0.5;
}

void TstTransactionFormModel::savedAmount() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    AppState s;
    TransactionFormModel f(&s);
    // An income form offering one name, so index 0 below picks "Salary".
    f.startWith(TransactionType::Income, {u"Salary"_s}, {}, std::nullopt);
    f.chooseCategory(0);
    f.setDescription(u"March"_s);
    f.setAmountText(text);
    QVERIFY(f.save());
    QCOMPARE(s.incItems().size(), 1);
    QCOMPARE(s.incItems().first().amount, expected);
    QCOMPARE(s.incItems().first().category, u"Salary"_s);
}

// kind is the argument to start(): 0 net worth, 1 income, 2 expense; only net worth shows the
// extra options.
void TstTransactionFormModel::startValuesForAdding_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("options");
    QTest::newRow("net worth") << 0 << u"Add Net Worth"_s << u"Asset"_s << true;
    QTest::newRow("income") << 1 << u"Add Income"_s << u"Active Income"_s << false;
    QTest::newRow("expense") << 2 << u"Add Expense"_s << u"Essential"_s << false;
}

void TstTransactionFormModel::startValuesForAdding() {
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, type);
    QFETCH(bool, options);
    AppState s;
    s.setMonthIdx(7); // another month is selected elsewhere
    TransactionFormModel f(&s);
    f.start(kind);
    QCOMPARE(f.title(), title);
    QCOMPARE(f.type(), type);
    QCOMPARE(f.actionText(), u"Add"_s);
    QCOMPARE(f.submitText(), u"Add Entry"_s);
    QCOMPARE(f.showOptions(), options);
    // A new entry opens on month 0 even though the state has month 7 selected.
    QCOMPARE(f.monthIndex(), 0);
    QCOMPARE(f.workingMap().value(u"monthYear"_s).toString(), month(0));
    QCOMPARE(f.categoryIndex(), -1);
    // A new entry carries no id yet; on save it gets one from the clock, as addAppendsWithClockId
    // shows.
    QVERIFY(!f.workingMap().contains(u"id"_s));
    QCOMPARE(f.amountLabel(), u"Amount ("_s + currencySymbol() + u") *"_s);
}

// The item's amount 40.0 is shown as the text "40.0", its month key month(2) puts the month list
// on index 2, and the flag set by nwMap shows as an emergency fund.
void TstTransactionFormModel::editingStartsFromTheItem() {
    AppState s;
    TransactionFormModel f(&s);
    QVariantMap item = nwMap(5, u"Asset"_s, month(2), u"House"_s);
    item.insert(u"category"_s, u"Crypto"_s);
    f.startWith(TransactionType::NetWorth, {u"Bank"_s, u"Stocks"_s}, {}, item);
    QCOMPARE(f.title(), u"Edit Net Worth"_s);
    QCOMPARE(f.actionText(), u"Save"_s);
    QCOMPARE(f.submitText(), u"Save Changes"_s);
    QCOMPARE(f.amountText(), u"40.0"_s);
    // The item's own category, missing from the offered names, comes first and is shown.
    QCOMPARE(f.effectiveCats(), (QStringList{u"Crypto"_s, u"Bank"_s, u"Stocks"_s}));
    // Index 0 is now the prepended "Crypto", so the item's own category is the one selected.
    QCOMPARE(f.categoryIndex(), 0);
    QCOMPARE(f.monthIndex(), 2);
    QVERIFY(f.isEmergencyFund());
}

// typed is entered through the "Add category" entry; expected is the category afterwards and
// offered the list then shown. A new name is trimmed and goes first, an exact existing name is
// selected without being added twice, matching is case sensitive, and blank input leaves the
// earlier choice.
void TstTransactionFormModel::newCategory_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("trimmed new name first")
        << u"  Pets "_s << u"Pets"_s << QStringList{u"Pets"_s, u"Food"_s, u"Rent"_s};
    QTest::newRow("existing name selects it")
        << u"Rent"_s << u"Rent"_s << QStringList{u"Food"_s, u"Rent"_s};
    QTest::newRow("other case is another name")
        << u"rent"_s << u"rent"_s << QStringList{u"rent"_s, u"Food"_s, u"Rent"_s};
    QTest::newRow("blank keeps category")
        << u"   "_s << u"Food"_s << QStringList{u"Food"_s, u"Rent"_s};
    QTest::newRow("empty keeps category")
        << u""_s << u"Food"_s << QStringList{u"Food"_s, u"Rent"_s};
}

void TstTransactionFormModel::newCategory() {
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(QStringList, offered);
    AppState s;
    TransactionFormModel f(&s);
    f.startWith(TransactionType::Expense, {u"Food"_s, u"Rent"_s}, {}, std::nullopt);
    f.chooseCategory(0);
    QCOMPARE(f.category(), u"Food"_s);
    f.chooseCategory(2); // "Add category", just past the names
    QVERIFY(f.addingCategory());
    // Opening the new-name field keeps the earlier category until a name is confirmed.
    QCOMPARE(f.category(), u"Food"_s);
    f.setNewCategoryText(typed);
    f.confirmNewCat();
    QVERIFY(!f.addingCategory());
    // Confirming empties the typed text, so the next new name starts blank.
    QCOMPARE(f.newCategoryText(), QString());
    QCOMPARE(f.category(), expected);
    QCOMPARE(f.effectiveCats(), offered);
    // The index must point at the expected name within the list actually shown.
    QCOMPARE(f.effectiveCats().at(f.categoryIndex()), expected);
}

// A confirmed but unsaved new name stays in the list only while it is the chosen category.
void TstTransactionFormModel::unsavedNewCategoryIsForgotten() {
    AppState s;
    TransactionFormModel f(&s);
    f.startWith(TransactionType::Expense, {u"Food"_s}, {}, std::nullopt);
    // With one name offered, index 1 is "Add category".
    f.chooseCategory(1);
    f.setNewCategoryText(u"Pets"_s);
    f.confirmNewCat();
    QCOMPARE(f.effectiveCats().first(), u"Pets"_s);
    f.chooseCategory(1); // "Food"
    // Moving off "Pets" drops it, so index 1 is "Add category" again in the next step.
    QCOMPARE(f.effectiveCats(), QStringList{u"Food"_s});
    // Cancel leaves the category as it was.
    f.chooseCategory(1);
    f.setNewCategoryText(u"Other"_s);
    f.cancelNewCat();
    QCOMPARE(f.category(), u"Food"_s);
    QVERIFY(!f.addingCategory());
}

// The month list for a new item and for items whose month lies inside or outside the 24 months. An
// outside month is put first as an extra option and shown selected, so size is 25 and the first
// label comes from the item's own key.
void TstTransactionFormModel::monthOptions_data() {
    QTest::addColumn<QString>("itemMonth"); // empty: a new item
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("firstLabel");
    QTest::newRow("new item") << QString() << 24 << 0 << u"Mar 2026"_s;
    QTest::newRow("item in the 24 months") << month(13) << 24 << 13 << u"Mar 2026"_s;
    QTest::newRow("item older than the 24 months") << u"2020-03"_s << 25 << 0 << u"Mar 2020"_s;
    QTest::newRow("item newer than the 24 months") << u"2026-07"_s << 25 << 0 << u"Jul 2026"_s;
}

void TstTransactionFormModel::monthOptions() {
    QFETCH(QString, itemMonth);
    QFETCH(int, size);
    QFETCH(int, shown);
    QFETCH(QString, firstLabel);
    AppState s;
    TransactionFormModel f(&s);
    std::optional<QVariantMap> existing;
    if (!itemMonth.isEmpty())
        existing = nwMap(1, u"Asset"_s, itemMonth);
    f.startWith(TransactionType::NetWorth, {}, {}, existing);
    QCOMPARE(f.monthOptions().size(), size);
    QCOMPARE(f.monthLabels().size(), size);
    QCOMPARE(f.monthIndex(), shown);
    QCOMPARE(f.monthLabels().first(), firstLabel);
    // The same month name of two years reads differently.
    const QStringList labels = f.monthLabels();
    QCOMPARE(QSet<QString>(labels.cbegin(), labels.cend()).size(), size);
    // offset skips the extra first entry when there is one, so the next two checks look at the 24
    // months: the newest is March 2026 and twelve entries later comes March 2025.
    const int offset = size - 24;
    QCOMPARE(labels.at(offset), u"Mar 2026"_s);
    QCOMPARE(labels.at(offset + 12), u"Mar 2025"_s);
    // Saving without a choice keeps the item's month.
    if (existing) {
        // The edit needs a stored item with id 1 to overwrite.
        s.addNwItem(netWorthFromMapForTest(*existing));
        QVERIFY(f.save());
        QCOMPARE(s.nwItems().first().monthYear, itemMonth);
    }
}

// link is the goal text the item carries; value is the matched goal name, unmatched is set only
// when the text names no goal, and labels is the goal list starting with "None". Matching trims
// spaces and ignores case; an unknown name is kept, trimmed, and offered at the end with a note.
void TstTransactionFormModel::goalValue_data() {
    QTest::addColumn<QVariant>("link");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("unmatched");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("labels");

    const QStringList base{u"None"_s, u"Car"_s, u"House"_s};
    QTest::newRow("absent") << QVariant() << QString() << QString() << 0 << base;
    QTest::newRow("blank") << QVariant(u"  "_s) << QString() << QString() << 0 << base;
    QTest::newRow("exact") << QVariant(u"House"_s) << u"House"_s << QString() << 2 << base;
    QTest::newRow("case and spaces")
        << QVariant(u" house  "_s) << u"House"_s << QString() << 2 << base;
    QTest::newRow("names no goal") << QVariant(u" Boat "_s) << u"Boat"_s << u"Boat"_s << 3
                                   << (base + QStringList{u"Boat (not a goal yet)"_s});
}

void TstTransactionFormModel::goalValue() {
    QFETCH(QVariant, link);
    QFETCH(QString, value);
    QFETCH(QString, unmatched);
    QFETCH(int, index);
    QFETCH(QStringList, labels);
    AppState s;
    // The stored item carries the same link, so the save below has an item with id 1 to overwrite.
    s.addNwItem(nw(1, u"Asset"_s, u"Bank"_s, 40, 0, true,
                   link.isValid() ? std::optional<QString>(link.toString()) : std::nullopt));
    TransactionFormModel f(&s);
    f.startWith(TransactionType::NetWorth, {}, {goal(1, u"Car"_s), goal(2, u"House"_s)},
                nwMap(1, u"Asset"_s, month(0), link));
    QCOMPARE(f.goalValue().value_or(QString()), value);
    QCOMPARE(f.unmatchedGoal().value_or(QString()), unmatched);
    QCOMPARE(f.goalIndex(), index);
    QCOMPARE(f.goalLabels(), labels);
    // Saving without touching the list keeps the item's own text.
    QVERIFY(f.save());
    // Even the blank and " house  " texts come back unchanged, and an absent link stays absent.
    QCOMPARE(s.nwItems().first().goal.has_value(), link.isValid());
    if (link.isValid())
        QCOMPARE(*s.nwItems().first().goal, link.toString());
}

void TstTransactionFormModel::choosingNoneRemovesTheLink() {
    AppState s;
    s.addNwItem(nw(1, u"Asset"_s, u"Bank"_s, 40, 0, true, u"Boat"_s));
    TransactionFormModel f(&s);
    f.startWith(TransactionType::NetWorth, {}, {goal(2, u"House"_s)},
                nwMap(1, u"Asset"_s, month(0), u"Boat"_s));
    // Index 0 is "None" and clears the goal, even one like "Boat" that names no offered goal.
    f.chooseGoal(0);
    QCOMPARE(f.goalIndex(), 0);
    QVERIFY(f.save());
    QVERIFY(!s.nwItems().first().goal.has_value());
    // Choosing a goal stores its name.
    f.startWith(TransactionType::NetWorth, {}, {goal(2, u"House"_s)},
                nwMap(1, u"Asset"_s, month(0)));
    // With only House offered, index 1 is House; the item had no goal before.
    f.chooseGoal(1);
    QVERIFY(f.save());
    QCOMPARE(s.nwItems().first().goal, std::optional<QString>(u"House"_s));
}

// Adding gives the item the clock's time in milliseconds as its id, so the clock is set just
// before; since init() does not exist here, it would stay at this time for later functions.
void TstTransactionFormModel::addAppendsWithClockId() {
    AppState s;
    s.addExpItem(plain<ExpenseItem>(1, u"Essential"_s, u"Food"_s, 5));
    const QDateTime at(QDate(2026, 3, 15), QTime(10, 0, 5));
    Clock::setFixed(at);
    TransactionFormModel f(&s);
    QSignalSpy done(&f, &TransactionFormModel::done);
    f.startWith(TransactionType::Expense, {u"Food"_s}, {}, std::nullopt);
    f.chooseCategory(0);
    f.setType(u"Non Essential"_s);
    f.setDescription(u"Cinema"_s);
    f.setAmountText(u"12"_s);
    QVERIFY(f.save());
    QCOMPARE(done.size(), 1);
    QCOMPARE(s.expItems().size(), 2);
    const ExpenseItem& added = s.expItems().last();
    QCOMPARE(added.id, at.toMSecsSinceEpoch());
    QCOMPARE(added.type, u"Non Essential"_s);
    QCOMPARE(added.description, u"Cinema"_s);
    QCOMPARE(added.monthYear, month(0));
    // Puts the clock back to the time initTestCase set, for the functions that follow.
    test::fixMonths();
}

// Editing id 2, the middle of three items, overwrites it where it stands: the list keeps three
// items and position 1 holds the new amount and month.
void TstTransactionFormModel::editKeepsIdAndPlace() {
    AppState s;
    s.addIncItems({plain<IncomeItem>(1, u"Active Income"_s, u"Salary"_s, 5),
                   plain<IncomeItem>(2, u"Active Income"_s, u"Salary"_s, 6),
                   plain<IncomeItem>(3, u"Passive Income"_s, u"Rent"_s, 7)});
    TransactionFormModel f(&s);
    QVariantMap item{{u"id"_s, qint64(2)},         {u"type"_s, u"Active Income"_s},
                     {u"category"_s, u"Salary"_s}, {u"description"_s, u"item 2"_s},
                     {u"amount"_s, 6.0},           {u"monthYear"_s, month(0)}};
    f.startWith(TransactionType::Income, {u"Rent"_s, u"Salary"_s}, {}, item);
    f.setAmountText(u"6.25"_s);
    // The item's month is among the 24, so no extra option is added and option 3 is month(3).
    f.chooseMonth(3);
    QVERIFY(f.save());
    QCOMPARE(s.incItems().size(), 3);
    QCOMPARE(s.incItems().at(1).id, 2);
    QCOMPARE(s.incItems().at(1).amount, 6.25);
    QCOMPARE(s.incItems().at(1).monthYear, month(3));
}

// Switching to Liability hides the emergency-fund and goal controls while showOptions stays true,
// and saving still keeps the item's flag and goal.
void TstTransactionFormModel::liabilityKeepsHiddenOptions() {
    AppState s;
    s.addNwItem(nw(1, u"Asset"_s, u"Bank"_s, 40, 0, true, u"House"_s));
    TransactionFormModel f(&s);
    f.startWith(TransactionType::NetWorth, {u"Bank"_s}, {goal(2, u"House"_s)},
                nwMap(1, u"Asset"_s, month(0), u"House"_s));
    QVERIFY(f.optionControlsShown());
    f.setType(u"Liability"_s);
    QVERIFY(f.showOptions());
    QVERIFY(!f.optionControlsShown());
    QVERIFY(f.save());
    const NetWorthItem& saved = s.nwItems().first();
    QCOMPARE(saved.type, u"Liability"_s);
    QVERIFY(saved.isEmergencyFund);
    QCOMPARE(saved.goal, std::optional<QString>(u"House"_s));
}

// start(0) opens a net-worth entry; with no category and a negative amount, save() must fail
// without emitting done or AppState::changed and without adding an item.
void TstTransactionFormModel::failedSaveChangesNothing() {
    AppState s;
    TransactionFormModel f(&s);
    QSignalSpy done(&f, &TransactionFormModel::done);
    QSignalSpy changed(&s, &AppState::changed);
    f.start(0);
    f.setDescription(u"Gold"_s);
    f.setAmountText(u"-1"_s);
    QVERIFY(!f.save());
    QCOMPARE(done.size(), 0);
    QCOMPARE(changed.size(), 0);
    QVERIFY(s.nwItems().isEmpty());
}

// The formatted preview appears only for text that is a valid positive amount; zero, a comma and
// empty text show nothing.
void TstTransactionFormModel::amountPreview_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shown");
    QTest::newRow("number") << u"1500"_s << true;
    QTest::newRow("zero") << u"0"_s << false;
    QTest::newRow("comma") << u"1,5"_s << false;
    QTest::newRow("empty") << u""_s << false;
}

void TstTransactionFormModel::amountPreview() {
    QFETCH(QString, text);
    QFETCH(bool, shown);
    AppState s;
    TransactionFormModel f(&s);
    f.start(2);
    f.setAmountText(text);
    // For shown rows the expected text is formatAmount of the parsed value, e.g.
    // formatAmount(1500.0) for "1500".
    QCOMPARE(f.amountPreview(), shown ? formatAmount(text.toDouble()) : QString());
}

PNO_TEST_MAIN(TstTransactionFormModel)

#include "tst_transaction_form_model.moc"
