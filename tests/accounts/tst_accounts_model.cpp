/*
 * Checks the account layer: date and field validation with its messages, conversion between stored
 * Account values and form texts, card detail lines and status, the AccountsModel list roles and
 * total, per-card expanded and confirming state, deletion that carries over to transfer rules, and
 * the AccountFormModel add and edit flow. Each test builds its own AppState, fills it through the
 * helpers below and reads the models through their roles. Tests that depend on today fix the Clock
 * first and release it afterwards.
 */
#include "account_form_model.h"
#include "account_texts.h"
#include "accounts_model.h"
#include "app_state.h"
#include "clock.h"
#include "formatters.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

using namespace pno;

using Messages = QMap<QString, QString>;
// Registers both types with the meta-type system so QTest data columns and QFETCH can carry them.
Q_DECLARE_METATYPE(pno::AccountTexts)
Q_DECLARE_METATYPE(pno::Account)

namespace {

using Keys = QSet<QString>;

// Builds an account with only an id and a name; every optional field stays absent, which the empty
// cases below rely on.
Account account(qint64 id, const QString& name) {
    Account a;
    a.id = id;
    a.name = name;
    return a;
}

// Builds a transfer rule between two account ids; the day of the month is always 5.
TransferRule rule(qint64 id, qint64 from, qint64 to, double amount) {
    TransferRule r;
    r.id = id;
    r.fromAccountId = from;
    r.toAccountId = to;
    r.amount = amount;
    r.dayOfMonth = 5;
    return r;
}

AccountTexts named(const QString& name) {
    AccountTexts t;
    t.name = name;
    return t;
}

// Reads one role of one row in column 0, the only column these tests use.
QVariant roleOf(const AccountListModel& m, int row, int role) {
    return m.data(m.index(row), role);
}

} // namespace

class TstAccountsModel : public QObject {
    Q_OBJECT
private slots:
    // Puts the currency back to rupees before every test function, since the expected texts below,
    // such as ₹11.95 L, are in rupees and some tests switch to another currency.
    void init() { setCurrentCurrency(QStringLiteral("INR")); }

    void dateRule_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("leap day in a leap year") << "2024-02-29" << true;
        QTest::newRow("leap day in a common year") << "2023-02-29" << false;
        // Leap years follow the Gregorian rule: 2000 is divisible by 400 and has 29 February,
        // while 1900 is divisible by 100 but not by 400 and does not.
        QTest::newRow("leap day in 2000") << "2000-02-29" << true;
        QTest::newRow("leap day in 1900") << "1900-02-29" << false;
        QTest::newRow("month 13") << "2024-13-01" << false;
        QTest::newRow("month 0") << "2024-00-10" << false;
        QTest::newRow("day 0") << "2024-05-00" << false;
        // The format needs a two-digit month and day, so 2024-1-05 fails even though that date
        // exists.
        QTest::newRow("one-digit month") << "2024-1-05" << false;
        QTest::newRow("31 April") << "2024-04-31" << false;
        QTest::newRow("30 April") << "2024-04-30" << true;
        QTest::newRow("31 December") << "2024-12-31" << true;
        QTest::newRow("trailing letter") << "2024-04-05x" << false;
        QTest::newRow("leading text") << "x2024-04-05" << false;
        // Blanks around an otherwise good date are accepted, while letters stuck to either end are
        // not.
        QTest::newRow("surrounding spaces") << "  2024-04-05 " << true;
        QTest::newRow("slashes") << "2024/04/05" << false;
        // Full-width digits count as digits in Unicode but not in this check; only ASCII 0 to 9
        // pass.
        QTest::newRow("non-ASCII digits") << u"２０２４-04-05"_qs << false;
        QTest::newRow("empty") << "" << false;
    }
    void dateRule() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(isValidYmd(text), valid);
    }

    // Each row gives the form texts and the exact map from field key to message. A field that
    // passes is missing from the map, so an empty map means the account can be saved.
    void validation_data() {
        QTest::addColumn<AccountTexts>("texts");
        QTest::addColumn<Messages>("messages");
        using M = Messages;
        const QString badDate = QStringLiteral("Invalid date (YYYY-MM-DD)");
        AccountTexts t = named(QStringLiteral("SBI"));
        QTest::newRow("name only") << t << M{};
        // A name made only of spaces counts as blank.
        QTest::newRow("blank name") << named(QStringLiteral("   ")) << M{{"name", "Required"}};

        t = named(QStringLiteral("SBI"));
        t.balance = QStringLiteral("-5");
        QTest::newRow("negative balance") << t << M{{"balance", "Enter an amount of 0 or more"}};
        t.balance = QStringLiteral("12abc");
        QTest::newRow("balance not a number")
            << t << M{{"balance", "Enter a number such as 1234.50"}};
        t.balance = QStringLiteral("NaN");
        QTest::newRow("balance NaN") << t << M{{"balance", "Enter a number such as 1234.50"}};
        // 1e400 lies beyond the largest double, so it gets the too-large message rather than the
        // not-a-number one.
        t.balance = QStringLiteral("1e400");
        QTest::newRow("balance overflowing") << t << M{{"balance", "Amount is too large"}};
        // Scientific notation with surrounding spaces is accepted: 1.5e3 reads as 1500.
        t.balance = QStringLiteral(" 1.5e3 ");
        QTest::newRow("balance with exponent and spaces") << t << M{};
        t.balance = QStringLiteral("0");
        QTest::newRow("zero balance") << t << M{};

        t = named(QStringLiteral("SBI"));
        t.startDate = QStringLiteral("2024-05-01");
        t.stopDate = QStringLiteral("2024-05-01");
        // Equal dates pass, so the order check is on-or-after.
        QTest::newRow("equal dates") << t << M{};
        t.stopDate = QStringLiteral("2024-04-30");
        QTest::newRow("stop a day early") << t << M{{"stopDate", "Must be on/after start date"}};
        t.stopDate = QStringLiteral("2024-04-31");
        QTest::newRow("stop date invalid") << t << M{{"stopDate", badDate}};
        // When the start date is itself invalid, only its own error is reported; the stop date,
        // though valid and earlier, is not compared with it.
        t.startDate = QStringLiteral("2024-13-01");
        t.stopDate = QStringLiteral("2024-01-01");
        QTest::newRow("invalid start, valid earlier stop") << t << M{{"startDate", badDate}};
        t.startDate.clear();
        // A stop date with no start date is still checked for its format.
        t.stopDate = QStringLiteral("2024-1-1");
        QTest::newRow("stop only, invalid") << t << M{{"stopDate", badDate}};

        t = named(QStringLiteral("SBI"));
        t.interestRate = QStringLiteral("-0.5");
        QTest::newRow("negative rate")
            << t << M{{"interestRate", "Enter a valid non-negative rate"}};
        t.interestRate = QStringLiteral("seven");
        QTest::newRow("rate not a number")
            << t << M{{"interestRate", "Enter a valid non-negative rate"}};
        t.interestRate = QStringLiteral("7.25");
        QTest::newRow("good rate") << t << M{};

        // With every field wrong at once, each field gets its own message, five in all, so
        // validation does not stop at the first failure.
        t = AccountTexts{};
        t.balance = QStringLiteral("-1");
        t.startDate = QStringLiteral("2024-02-30");
        t.stopDate = QStringLiteral("tomorrow");
        t.interestRate = QStringLiteral("x");
        QTest::newRow("everything wrong") << t
                                          << M{{"name", "Required"},
                                               {"balance", "Enter an amount of 0 or more"},
                                               {"startDate", badDate},
                                               {"stopDate", badDate},
                                               {"interestRate", "Enter a valid non-negative rate"}};
    }
    // Turns the set of failing keys into key-to-message pairs through accountErrorMessage, so both
    // the keys and each wording are checked in one comparison.
    void validation() {
        QFETCH(AccountTexts, texts);
        QFETCH(Messages, messages);
        const Keys keys = validateAccount(texts);
        QMap<QString, QString> got;
        for (const QString& key : keys)
            got.insert(key, accountErrorMessage(key, texts));
        QCOMPARE(got, messages);
    }

    // A whole balance loses its decimal point (1235.0 becomes 1235), while a whole rate keeps one
    // place (7.0 stays 7.0). Absent values give empty texts.
    void editTextsKeepStoredValues_data() {
        QTest::addColumn<std::optional<double>>("balance");
        QTest::addColumn<std::optional<double>>("rate");
        QTest::addColumn<QString>("balanceText");
        QTest::addColumn<QString>("rateText");
        QTest::newRow("cents kept") << std::optional(1234.56) << std::optional(7.0) << "1234.56"
                                    << "7.0";
        QTest::newRow("whole balance") << std::optional(1235.0) << std::optional(7.25) << "1235"
                                       << "7.25";
        QTest::newRow("absent") << std::optional<double>() << std::optional<double>() << ""
                                << "";
        QTest::newRow("tiny fraction") << std::optional(0.1) << std::optional(0.05) << "0.1"
                                       << "0.05";
    }
    void editTextsKeepStoredValues() {
        QFETCH(std::optional<double>, balance);
        QFETCH(std::optional<double>, rate);
        QFETCH(QString, balanceText);
        QFETCH(QString, rateText);
        Account a = account(7, QStringLiteral("HDFC"));
        a.balance = balance;
        a.interestRate = rate;
        a.note = QStringLiteral("salary");
        const AccountTexts texts = accountTexts(a);
        QCOMPARE(texts.balance, balanceText);
        QCOMPARE(texts.interestRate, rateText);
        // Saving the unchanged texts gives back the very same account.
        const Account back = accountFromTexts(texts, a.id);
        QCOMPARE(back.balance, a.balance);
        QCOMPARE(back.interestRate, a.interestRate);
        QCOMPARE(back.note, a.note);
        // A start date that was never set stays absent after the round trip rather than becoming
        // an empty string.
        QCOMPARE(back.startDate, std::optional<QString>());
    }

    // Each text is trimmed on save. A text that trims to nothing, like the note here, becomes an
    // absent value, and fields never filled stay absent too.
    void savedAccountIsTrimmedWithEmptiesAbsent() {
        AccountTexts t;
        t.name = QStringLiteral("  SBI - Keltu ");
        t.balance = QStringLiteral(" 2500.75 ");
        t.note = QStringLiteral("   ");
        t.startDate = QStringLiteral(" 2024-01-01 ");
        t.nominee = QStringLiteral(" Asha ");
        const Account a = accountFromTexts(t, 42);
        QCOMPARE(a.id, qint64(42));
        QCOMPARE(a.name, QStringLiteral("SBI - Keltu"));
        QCOMPARE(a.balance, std::optional(2500.75));
        QCOMPARE(a.note, std::optional<QString>());
        QCOMPARE(a.startDate, std::optional(QStringLiteral("2024-01-01")));
        QCOMPARE(a.stopDate, std::optional<QString>());
        QCOMPARE(a.interestRate, std::optional<double>());
        QCOMPARE(a.nominee, std::optional(QStringLiteral("Asha")));
    }

    // Absent fields give no line. The rate shows at least one decimal (7 shows as 7.0), and the
    // lines come in a fixed order whatever order the fields were set in.
    void detailLines_data() {
        QTest::addColumn<Account>("acc");
        QTest::addColumn<QStringList>("lines");
        Account a = account(1, QStringLiteral("A"));
        QTest::newRow("nothing") << a << QStringList{};
        a.interestRate = 7;
        QTest::newRow("whole rate") << a << QStringList{"Rate: 7.0% p.a."};
        a.interestRate = 7.25;
        a.startDate = QStringLiteral("2024-01-01");
        a.stopDate = QStringLiteral("2025-01-01");
        a.nominee = QStringLiteral("Ravi");
        a.comments = QStringLiteral("FD");
        QTest::newRow("all, in order")
            << a
            << QStringList{"Start Date: 2024-01-01", "End Date: 2025-01-01", "Rate: 7.25% p.a.",
                           "Nominee: Ravi", "Comments: FD"};
        a = account(1, QStringLiteral("A"));
        a.nominee = QString();
        a.comments = QStringLiteral("x");
        QTest::newRow("empty nominee skipped") << a << QStringList{"Comments: x"};
    }
    void detailLines() {
        QFETCH(Account, acc);
        QFETCH(QStringList, lines);
        QStringList got;
        for (const auto& [label, value] : accountDetails(acc))
            got.append(label + QStringLiteral(": ") + value);
        QCOMPARE(got, lines);
    }

    // Thirteen accounts are enough to pass the end of the palette. The colour comes from the row,
    // not the account id: after the deletion, A1 moves to row 0 and takes row 0's colour.
    void cardsColouredByPosition() {
        AppState state;
        for (int i = 0; i < 13; ++i)
            state.addAccount(account(100 + i, QStringLiteral("A%1").arg(i)));
        AccountsModel model(&state);
        const AccountListModel& cards = *model.accounts();
        QCOMPARE(cards.rowCount(), 13);
        QCOMPARE(roleOf(cards, 2, AccountListModel::CardColorRole).value<QColor>(),
                 QColor(0xFF7E57C2));
        // The thirteenth wraps to the first colour.
        QCOMPARE(roleOf(cards, 12, AccountListModel::CardColorRole).value<QColor>(),
                 QColor(0xFF039BE5));
        // Colours follow position: deleting the first shifts every other one.
        state.deleteAccount(100);
        QCOMPARE(roleOf(cards, 0, AccountListModel::CardColorRole).value<QColor>(),
                 QColor(0xFF039BE5));
        QCOMPARE(roleOf(cards, 0, AccountListModel::NameRole).toString(), QStringLiteral("A1"));
    }

    // The card text is compact: 150000 in dollars shows as $150K. An account with no balance shows
    // an em dash, with HasBalanceRole false. Changing the currency through setTweaks changes the
    // text of the existing model.
    void balanceTextFollowsCurrency() {
        AppState state;
        Account a = account(1, QStringLiteral("A"));
        a.balance = 150000;
        state.addAccount(a);
        state.addAccount(account(2, QStringLiteral("B")));
        AccountsModel model(&state);
        const AccountListModel& cards = *model.accounts();
        QCOMPARE(roleOf(cards, 0, AccountListModel::BalanceTextRole).toString(),
                 formatAmount(150000));
        QCOMPARE(roleOf(cards, 1, AccountListModel::BalanceTextRole).toString(), u"\u2014"_qs);
        QCOMPARE(roleOf(cards, 1, AccountListModel::HasBalanceRole).toBool(), false);
        AppTweaks tweaks = state.tweaks();
        tweaks.currency = QStringLiteral("USD");
        state.setTweaks(tweaks);
        QCOMPARE(roleOf(cards, 0, AccountListModel::BalanceTextRole).toString(),
                 QStringLiteral("$150K"));
    }

    // A stop date strictly before today marks the account as Matured when it has an interest rate
    // and Ended when it has none. A stop date of today or later, no stop date, or one that is not
    // a real date gives an empty status.
    void status_data() {
        QTest::addColumn<QString>("stopDate"); // empty: absent
        QTest::addColumn<bool>("hasRate");
        QTest::addColumn<QString>("status");
        // Today is 17 December 2026.
        QTest::newRow("deposit past its stop date") << "2026-12-16" << true << "Matured";
        QTest::newRow("account past its stop date") << "2025-01-31" << false << "Ended";
        QTest::newRow("stops today") << "2026-12-17" << true << "";
        QTest::newRow("stops ahead") << "2027-06-01" << true << "";
        QTest::newRow("no stop date") << "" << true << "";
        QTest::newRow("not a date") << "2026-02-30" << true << "";
        QTest::newRow("blanks around a past date") << " 2020-01-01 " << false << "Ended";
    }
    void status() {
        QFETCH(QString, stopDate);
        QFETCH(bool, hasRate);
        // The clock is fixed so that accountStatus and the model's StatusRole both see the same
        // today.
        test::fixClock(QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
        Account a = account(1, QStringLiteral("FD"));
        if (!stopDate.isEmpty())
            a.stopDate = stopDate;
        if (hasRate)
            a.interestRate = 7.1;
        // The same case is checked twice, through the plain function and through a one-account
        // model, so the two must agree.
        QTEST(accountStatus(a, Clock::now().date()), "status");
        AppState state;
        state.addAccount(a);
        AccountsModel model(&state);
        QTEST(roleOf(*model.accounts(), 0, AccountListModel::StatusRole).toString(), "status");
        test::releaseClock();
    }

    // Absent balances are left out of the sum: 1000000.5 + 195000 = 1195000.5, shown as 11.95 lakh
    // and exactly, with Indian digit grouping, as ₹11,95,000.50. A zero balance still makes a
    // total. With no balance at all, the text is an em dash and hasTotal is false.
    void total_data() {
        QTest::addColumn<QList<double>>("balances"); // NaN: absent
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("exact");
        QTest::addColumn<bool>("hasTotal");
        const double none = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("no accounts") << QList<double>{} << "—"
                                     << "" << false;
        QTest::newRow("no balances") << QList<double>{none, none} << "—"
                                     << "" << false;
        QTest::newRow("absent balances left out")
            << QList<double>{1000000.5, none, 195000} << "₹11.95 L"
            << "₹11,95,000.50" << true;
        QTest::newRow("a zero balance counts") << QList<double>{0} << "₹0"
                                               << "₹0" << true;
    }
    void total() {
        QFETCH(QList<double>, balances);
        AppState state;
        for (qsizetype i = 0; i < balances.size(); ++i) {
            Account a = account(i + 1, QStringLiteral("A%1").arg(i));
            if (!std::isnan(balances.at(i)))
                a.balance = balances.at(i);
            state.addAccount(a);
        }
        AccountsModel model(&state);
        QTEST(model.totalText(), "text");
        QTEST(model.totalExact(), "exact");
        QTEST(model.hasTotal(), "hasTotal");
    }

    // Expanded and confirming flags are kept per account key, not per row. Deleting account 1
    // removes a single row without a model reset, and key 3's flags move with it from row 2 to row
    // 1, while row 0 (key 2) stays collapsed.
    void cardStateKeptByIdAcrossChanges() {
        AppState state;
        state.addAccount(account(1, QStringLiteral("A")));
        state.addAccount(account(2, QStringLiteral("B")));
        state.addAccount(account(3, QStringLiteral("C")));
        AccountsModel model(&state);
        AccountListModel& cards = *model.accounts();
        // Toggling and then asking to delete leaves card 3 both expanded and waiting for
        // confirmation.
        model.toggle(QStringLiteral("3"));
        model.askDelete(QStringLiteral("3"));
        QSignalSpy resets(&cards, &QAbstractItemModel::modelReset);
        QSignalSpy removed(&cards, &QAbstractItemModel::rowsRemoved);

        state.deleteAccount(1);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(roleOf(cards, 1, AccountListModel::KeyRole).toString(), QStringLiteral("3"));
        QVERIFY(roleOf(cards, 1, AccountListModel::ExpandedRole).toBool());
        QVERIFY(roleOf(cards, 1, AccountListModel::ConfirmingRole).toBool());
        QVERIFY(!roleOf(cards, 0, AccountListModel::ExpandedRole).toBool());

        // A tap toggles and always clears confirming.
        model.toggle(QStringLiteral("3"));
        // isExpanded and isConfirming take the numeric id, while toggle takes the key text.
        QVERIFY(!cards.isExpanded(3));
        QVERIFY(!cards.isConfirming(3));
        model.toggle(QStringLiteral("3"));
        QVERIFY(cards.isExpanded(3));
        QVERIFY(!cards.isConfirming(3));
    }

    // Deleting account 1 also drops each transfer rule that uses it as source or destination
    // (rules 10 and 12 here). Rule 11, between accounts 3 and 2, stays, and the card list shrinks
    // to two rows.
    void confirmedDeleteDropsAccountAndItsRules() {
        AppState state;
        state.addAccount(account(1, QStringLiteral("A")));
        state.addAccount(account(2, QStringLiteral("B")));
        state.addAccount(account(3, QStringLiteral("C")));
        state.addTransferRule(rule(10, 1, 2, 100));
        state.addTransferRule(rule(11, 3, 2, 100));
        state.addTransferRule(rule(12, 3, 1, 100));
        AccountsModel model(&state);
        model.confirmDelete(QStringLiteral("1"));
        QCOMPARE(state.accounts().size(), 2);
        QCOMPARE(state.transferRules().size(), 1);
        QCOMPARE(state.transferRules().first().id, qint64(11));
        QCOMPARE(model.accounts()->rowCount(), 2);
    }

    // Only save sets the error messages. A failed save fills them and leaves the state unchanged,
    // and a successful save clears them. The saved name is trimmed, and an empty balance text
    // becomes an absent balance.
    void formAddsValidAccountOnly() {
        AppState state;
        AccountFormModel form(&state);
        form.startAdd();
        QCOMPARE(form.title(), QStringLiteral("New Account"));
        QCOMPARE(form.saveText(), QStringLiteral("Add Account"));
        form.setBalance(QStringLiteral("-5"));
        QVERIFY(!form.save());
        QCOMPARE(form.nameError(), QStringLiteral("Required"));
        QCOMPARE(form.balanceError(), QStringLiteral("Enter an amount of 0 or more"));
        QVERIFY(state.accounts().isEmpty());

        // Typing leaves the messages as the last attempt found them.
        form.setStopDate(QStringLiteral("2024-01-01"));
        QCOMPARE(form.stopDateError(), QString());
        form.setName(QStringLiteral(" Savings "));
        QCOMPARE(form.nameError(), QStringLiteral("Required"));

        form.setBalance(QString());
        QVERIFY(form.save());
        QCOMPARE(form.nameError(), QString());
        QCOMPARE(state.accounts().size(), 1);
        QCOMPARE(state.accounts().first().name, QStringLiteral("Savings"));
        QCOMPARE(state.accounts().first().balance, std::optional<double>());
        QCOMPARE(state.accounts().first().stopDate, std::optional(QStringLiteral("2024-01-01")));
    }

    void formEditsInPlaceKeepingCents() {
        AppState state;
        state.addAccount(account(1, QStringLiteral("A")));
        Account b = account(2, QStringLiteral("B"));
        b.balance = 1234.56;
        state.addAccount(b);
        state.addAccount(account(3, QStringLiteral("C")));
        AccountFormModel form(&state);
        // An id that matches no account makes startEdit fail.
        QVERIFY(!form.startEdit(QStringLiteral("99")));
        QVERIFY(form.startEdit(QStringLiteral("2")));
        QCOMPARE(form.title(), QStringLiteral("Edit Account"));
        QCOMPARE(form.saveText(), QStringLiteral("Save Changes"));
        QCOMPARE(form.balance(), QStringLiteral("1234.56"));
        form.setNote(QStringLiteral("joint"));
        QVERIFY(form.save());
        // The edited account keeps its id and its place at index 1 instead of being appended, and
        // its balance survives to the cent.
        QCOMPARE(state.accounts().size(), 3);
        QCOMPARE(state.accounts().at(1).id, qint64(2));
        QCOMPARE(state.accounts().at(1).balance, std::optional(1234.56));
        QCOMPARE(state.accounts().at(1).note, std::optional(QStringLiteral("joint")));
    }

    // With the clock fixed, every new account would get the same millisecond id. The form gives
    // the first account that time and each later one one more.
    void accountsMadeInOneMillisecondGetTheirOwnIds() {
        AppState state;
        Clock::setFixed(QDateTime(QDate(2025, 1, 15), QTime(9, 0)));
        AccountFormModel form(&state);
        for (int i = 0; i < 3; ++i) {
            form.startAdd();
            form.setName(QStringLiteral("A%1").arg(i));
            QVERIFY(form.save());
        }
        Clock::setFixed(std::nullopt);
        const qint64 first = state.accounts().at(0).id;
        QCOMPARE(first, QDateTime(QDate(2025, 1, 15), QTime(9, 0)).toMSecsSinceEpoch());
        QCOMPARE(state.accounts().at(1).id, first + 1);
        QCOMPARE(state.accounts().at(2).id, first + 2);
    }

    void balanceLabelShowsChosenCurrency_data() {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("label");
        QTest::newRow("rupee") << "INR" << u"Balance (\u20b9)"_qs;
        QTest::newRow("dollar") << "USD"
                                << "Balance ($)";
        QTest::newRow("euro") << "EUR" << u"Balance (\u20ac)"_qs;
    }
    void balanceLabelShowsChosenCurrency() {
        QFETCH(QString, currency);
        QFETCH(QString, label);
        AppState state;
        AccountFormModel form(&state);
        QSignalSpy spy(&form, &AccountFormModel::labelsChanged);
        AppTweaks tweaks = state.tweaks();
        tweaks.currency = currency;
        state.setTweaks(tweaks);
        // A currency change emits labelsChanged exactly once, after which the label shows the new
        // currency's symbol.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(form.balanceLabel(), label);
    }
};

PNO_TEST_MAIN(TstAccountsModel)
#include "tst_accounts_model.moc"
