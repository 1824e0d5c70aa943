/*
 * Tests the transfer-rule feature: day ordinals, grouping rules into flow groups by source
 * account, validation of raw form texts, TransfersModel following AppState changes, and the
 * add/edit path of TransferRuleFormModel. Each data-driven test pairs a *_data function that
 * builds rows with a test function that reads them through QFETCH. init resets the currency before
 * every test, so expected amount strings built with formatAmount and the literal rupee texts
 * match. The shared kThree list fixes account order, which sets both group order and form combo
 * indices.
 */
#include "app_state.h"
#include "formatters.h"
#include "record_key.h"
#include "test_support.h"
#include "transfer_flow.h"
#include "transfer_rule_form_model.h"
#include "transfers_model.h"

#include <QSignalSpy>
#include <QTest>

using namespace pno;

using Messages = QMap<QString, QString>;
using IdList = QList<qint64>;

namespace {

// Builds an Account with only id and name set; every other field keeps its default.
Account account(qint64 id, const QString& name) {
    Account a;
    a.id = id;
    a.name = name;
    return a;
}

// Builds a rule with no note; the day defaults to 5 because most rows only check grouping, not the
// day text.
TransferRule rule(qint64 id, qint64 from, qint64 to, double amount, qint64 day = 5) {
    TransferRule r;
    r.id = id;
    r.fromAccountId = from;
    r.toAccountId = to;
    r.amount = amount;
    r.dayOfMonth = day;
    return r;
}

// Position in this list matters: groups follow it, and form index 0 is Salary (id 1), 1 is Savings
// (id 2), 2 is Investments (id 3).
const QList<Account> kThree = {account(1, QStringLiteral("Salary")),
                               account(2, QStringLiteral("Savings")),
                               account(3, QStringLiteral("Investments"))};

// Mirrors what the form holds before parsing: ids are optional because nothing may be chosen, and
// amount and day stay as typed strings.
RuleTexts texts(std::optional<qint64> from, std::optional<qint64> to, const QString& amount,
                const QString& day) {
    RuleTexts t;
    t.fromId = from;
    t.toId = to;
    t.amount = amount;
    t.day = day;
    return t;
}

} // namespace

// Needed so RuleTexts can be a QTest column type and be read back with QFETCH.
Q_DECLARE_METATYPE(pno::RuleTexts)

class TstTransfersModel : public QObject {
    Q_OBJECT
private slots:
    // QTest calls init before each test function and each data row, so a currency change in one
    // test cannot leak into the next.
    void init() { setCurrentCurrency(QStringLiteral("INR")); }

    void ordinal_data() {
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("text");
        // Indexed by day minus one; 11th to 13th and 21st, 22nd, 23rd and 31st are the cases that
        // separate a real ordinal rule from a last-digit lookup.
        const QStringList expected = {
            "1st",  "2nd",  "3rd",  "4th",  "5th",  "6th",  "7th",  "8th",  "9th",  "10th", "11th",
            "12th", "13th", "14th", "15th", "16th", "17th", "18th", "19th", "20th", "21st", "22nd",
            "23rd", "24th", "25th", "26th", "27th", "28th", "29th", "30th", "31st"};
        for (int d = 1; d <= 31; ++d)
            QTest::addRow("%d", d) << d << expected[d - 1];
    }
    void ordinal() {
        QFETCH(int, day);
        QFETCH(QString, text);
        QCOMPARE(dayOrdinal(day), text);
    }

    void grouping_data() {
        QTest::addColumn<QList<TransferRule>>("rules");
        QTest::addColumn<IdList>("groupOrder");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<QColor>>("colors");
        QTest::addColumn<QStringList>("totals");
        QTest::addColumn<QList<IdList>>("ruleOrder");
        const QString deleted = QStringLiteral("(deleted account)");
        // The expected colours go by source account position: c0 for the first account, c1 the
        // second, c2 the third, and the third row shows unknown sources also take c0.
        const QColor c0(0xFF039BE5), c1(0xFF26A69A), c2(0xFF7E57C2);

        // Rules are stored as 3→1, 1→2, 2→3, yet groups come out as 1, 2, 3; a group with one rule
        // has an empty total.
        QTest::newRow("groups follow account order, not rule order")
            << QList<TransferRule>{rule(10, 3, 1, 100), rule(11, 1, 2, 200), rule(12, 2, 3, 300)}
            << IdList{1, 2, 3} << QStringList{"Salary", "Savings", "Investments"}
            << QList<QColor>{c0, c1, c2} << QStringList{"", "", ""}
            << QList<IdList>{{11}, {12}, {10}};
        // Account 3 sends nothing, so it gets no group; group 2 holds rules 10 and 12 in stored
        // order with total 1000 + 2500 = 3500.
        QTest::newRow("two rules make a total; rules keep stored order")
            << QList<TransferRule>{rule(10, 2, 1, 1000), rule(11, 1, 3, 5), rule(12, 2, 3, 2500)}
            << IdList{1, 2} << QStringList{"Salary", "Savings"} << QList<QColor>{c0, c1}
            << QStringList{"", "Total: " + formatAmount(3500)} << QList<IdList>{{11}, {10, 12}};
        // Sources 77 and 66 are not in kThree, so they come after account 3, ordered by first rule
        // (77 in rule 10, 66 in rule 12); group 77 totals 10 + 10 = 20.
        QTest::newRow("unknown sources last, in first-rule order, first colour")
            << QList<TransferRule>{rule(10, 77, 1, 10), rule(11, 3, 1, 10), rule(12, 66, 1, 10),
                                   rule(13, 77, 2, 10)}
            << IdList{3, 77, 66} << QStringList{"Investments", deleted, deleted}
            << QList<QColor>{c2, c0, c0} << QStringList{"", "Total: " + formatAmount(20), ""}
            << QList<IdList>{{11}, {10, 13}, {12}};
        // An empty rule list yields no groups, not empty ones.
        QTest::newRow("no rules") << QList<TransferRule>{} << IdList{} << QStringList{}
                                  << QList<QColor>{} << QStringList{} << QList<IdList>{};
    }
    void grouping() {
        QFETCH(QList<TransferRule>, rules);
        QFETCH(IdList, groupOrder);
        QFETCH(QStringList, names);
        QFETCH(QList<QColor>, colors);
        QFETCH(QStringList, totals);
        QFETCH(QList<IdList>, ruleOrder);
        const QList<FlowGroup> groups = buildFlowGroups(kThree, rules);
        IdList gotOrder;
        QStringList gotNames;
        QList<QColor> gotColors;
        QStringList gotTotals;
        QList<IdList> gotRules;
        // Flattens each group into parallel lists, so a mismatch shows which property differs.
        for (const FlowGroup& g : groups) {
            gotOrder.append(g.key);
            gotNames.append(g.name);
            gotColors.append(g.color);
            gotTotals.append(g.totalText);
            IdList ids;
            for (const FlowRuleRow& r : g.rules)
                ids.append(r.key);
            gotRules.append(ids);
        }
        QCOMPARE(gotOrder, groupOrder);
        QCOMPARE(gotNames, names);
        QCOMPARE(gotColors, colors);
        QCOMPARE(gotTotals, totals);
        QCOMPARE(gotRules, ruleOrder);
    }

    void ruleRowTexts() {
        // Destination 9 does not exist. Both rules start at account 1, so there is one group, and
        // rule 10 stays first even though its day, 22, is later than day 1.
        const QList<FlowGroup> groups =
            buildFlowGroups(kThree, {rule(10, 1, 9, 2500, 22), rule(11, 1, 2, 1000, 1)});
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups[0].rules[0].toName, QStringLiteral("(deleted account)"));
        // The amount text is the formatted amount, a middle dot, then the day ordinal.
        QCOMPARE(groups[0].rules[0].amountText, formatAmount(2500) + u" \u00b7 22nd"_qs);
        QCOMPARE(groups[0].rules[1].toName, QStringLiteral("Savings"));
        QCOMPARE(groups[0].rules[1].amountText, formatAmount(1000) + u" \u00b7 1st"_qs);
        // The tooltips' amounts are exact, grouped as the currency groups them.
        QCOMPARE(groups[0].rules[0].amountExact, QStringLiteral("₹2,500"));
        // The exact total is 2500 + 1000.
        QCOMPARE(groups[0].totalExact, QStringLiteral("₹3,500"));
    }

    void validation_data() {
        // Maps a field key to its message; an empty map means the texts are valid.
        QTest::addColumn<RuleTexts>("values");
        QTest::addColumn<Messages>("messages");
        const QString dayMsg = QStringLiteral("Enter a day from 1-31");
        QTest::newRow("valid") << texts(1, 2, "1000", "31") << Messages{};
        // An empty day gets the range message, not "Required".
        QTest::newRow("nothing chosen or typed") << texts({}, {}, "", "")
                                                 << Messages{{"from", "Required"},
                                                             {"to", "Required"},
                                                             {"amount", "Required"},
                                                             {"day", dayMsg}};
        // Only "to" is flagged when both sides name the same account.
        QTest::newRow("same account")
            << texts(2, 2, "5", "1") << Messages{{"to", "Must differ from From Account"}};
        QTest::newRow("to only missing") << texts(2, {}, "5", "1") << Messages{{"to", "Required"}};
        const QString aboveZero = QStringLiteral("Enter an amount above 0");
        const QString notANumber = QStringLiteral("Enter a number such as 1234.50");
        QTest::newRow("amount 0") << texts(1, 2, "0", "1") << Messages{{"amount", aboveZero}};
        QTest::newRow("amount negative")
            << texts(1, 2, "-3", "1") << Messages{{"amount", aboveZero}};
        QTest::newRow("amount text") << texts(1, 2, "abc", "1") << Messages{{"amount", notANumber}};
        // "NaN" is refused as not a number rather than let through as a parsed double.
        QTest::newRow("amount NaN") << texts(1, 2, "NaN", "1") << Messages{{"amount", notANumber}};
        QTest::newRow("amount too large")
            << texts(1, 2, "1e23", "1")
            << Messages{{"amount", QStringLiteral("Amount is too large")}};
        // Spaces around the text are ignored and exponent form is accepted, so this parses as
        // 2500.
        QTest::newRow("amount with spaces and exponent")
            << texts(1, 2, " 2.5e3 ", "1") << Messages{};
        QTest::newRow("day 0") << texts(1, 2, "5", "0") << Messages{{"day", dayMsg}};
        QTest::newRow("day 32") << texts(1, 2, "5", "32") << Messages{{"day", dayMsg}};
        QTest::newRow("day x") << texts(1, 2, "5", "x") << Messages{{"day", dayMsg}};
        // The day must be a whole number; 3.5 fails even though it is within 1 to 31.
        QTest::newRow("day fraction") << texts(1, 2, "5", "3.5") << Messages{{"day", dayMsg}};
        QTest::newRow("day with spaces") << texts(1, 2, "5", " 7 ") << Messages{};
        // A stored account that is gone counts as not chosen.
        QTest::newRow("source gone") << texts(99, 2, "5", "1") << Messages{{"from", "Required"}};
        QTest::newRow("destination gone") << texts(1, 99, "5", "1") << Messages{{"to", "Required"}};
        // With both ids missing, only "Required" is reported, so the missing-account check is
        // ahead of the same-account check.
        QTest::newRow("both gone, same id")
            << texts(99, 99, "5", "1") << Messages{{"from", "Required"}, {"to", "Required"}};
    }
    void validation() {
        QFETCH(RuleTexts, values);
        QFETCH(Messages, messages);
        Messages got;
        // validateRule returns only the keys that fail; each message is then looked up for that
        // key with the same inputs.
        for (const QString& key : validateRule(values, kThree))
            got.insert(key, ruleErrorMessage(key, values, kThree));
        QCOMPARE(got, messages);
    }

    // Adding needs at least two accounts. The empty text moves from no accounts, to no rules, to
    // an empty string once a rule exists, all without recreating the model.
    void pagePlaceholderAndAddButton() {
        AppState state;
        TransfersModel model(&state);
        QVERIFY(!model.canAdd());
        QCOMPARE(model.emptyText(), TransfersModel::kNoAccountsText);
        // One account is still not enough, since a rule needs two different ones.
        state.addAccount(account(1, QStringLiteral("A")));
        QVERIFY(!model.canAdd());
        QCOMPARE(model.emptyText(), TransfersModel::kNoAccountsText);
        state.addAccount(account(2, QStringLiteral("B")));
        QVERIFY(model.canAdd());
        QCOMPARE(model.emptyText(), TransfersModel::kNoRulesText);
        state.addTransferRule(rule(10, 1, 2, 100));
        QCOMPARE(model.emptyText(), QString());
        QCOMPARE(model.groups()->rowCount(), 1);
    }

    // Deleting account 1 drops rule 10 (1→2) and rule 11 (3→1), leaving rule 12 from account 2, so
    // one group whose key role reads "2".
    void deletingAnAccountRemovesItsRulesFromTheDiagram() {
        AppState state;
        for (const Account& a : kThree)
            state.addAccount(a);
        state.addTransferRule(rule(10, 1, 2, 100));
        state.addTransferRule(rule(11, 3, 1, 100));
        state.addTransferRule(rule(12, 2, 3, 100));
        TransfersModel model(&state);
        QCOMPARE(model.groups()->rowCount(), 3);
        state.deleteAccount(1);
        QCOMPARE(model.groups()->rowCount(), 1);
        const QModelIndex first = model.groups()->index(0);
        QCOMPARE(first.data(FlowGroupListModel::KeyRole).toString(), QStringLiteral("2"));
        // Rules are deleted by their string key; once the last is gone the page falls back to the
        // no-rules text.
        model.deleteRule(QStringLiteral("12"));
        QVERIFY(state.transferRules().isEmpty());
        QCOMPARE(model.emptyText(), TransfersModel::kNoRulesText);
    }

    void formAddsAndEdits() {
        AppState state;
        for (const Account& a : kThree)
            state.addAccount(a);
        TransferRuleFormModel form(&state);
        form.startAdd();
        QCOMPARE(form.title(), QStringLiteral("New Transfer Rule"));
        QCOMPARE(form.saveText(), QStringLiteral("Add Rule"));
        QCOMPARE(form.accountNames(), (QStringList{"Salary", "Savings", "Investments"}));
        // -1 means no account chosen.
        QCOMPARE(form.fromIndex(), -1);
        // Index 1 is Savings for both sides, so save returns false, sets the "to" error and stores
        // nothing.
        form.setFromIndex(1);
        form.setToIndex(1);
        form.setAmount(QStringLiteral("1500.5"));
        form.setDay(QStringLiteral("15"));
        QVERIFY(!form.save());
        QCOMPARE(form.toError(), QStringLiteral("Must differ from From Account"));
        QVERIFY(state.transferRules().isEmpty());
        form.setToIndex(2);
        // The note is trimmed before saving and kept as a present optional.
        form.setNote(QStringLiteral("  SIP "));
        QVERIFY(form.save());
        QCOMPARE(form.toError(), QString());
        QCOMPARE(state.transferRules().size(), 1);
        const TransferRule saved = state.transferRules().first();
        QCOMPARE(saved.fromAccountId, qint64(2));
        QCOMPARE(saved.toAccountId, qint64(3));
        QCOMPARE(saved.amount, 1500.5);
        QCOMPARE(saved.dayOfMonth, qint64(15));
        QCOMPARE(saved.note, std::optional(QStringLiteral("SIP")));

        // Editing shows the stored amount exactly and replaces the rule in place.
        state.addTransferRule(rule(20, 1, 3, 10));
        // Rule 20 is added after the saved rule, so the checks below that the edited rule is still
        // first show it was replaced in place, not appended.
        QVERIFY(form.startEdit(idKey(saved.id)));
        QCOMPARE(form.title(), QStringLiteral("Edit Transfer Rule"));
        QCOMPARE(form.saveText(), QStringLiteral("Save Changes"));
        // The stored 1500.5 comes back as the same text, not a rounded or currency-formatted one.
        QCOMPARE(form.amount(), QStringLiteral("1500.5"));
        QCOMPARE(form.fromIndex(), 1);
        QCOMPARE(form.toIndex(), 2);
        form.setDay(QStringLiteral("31"));
        QVERIFY(form.save());
        // Still two rules, so saving an edit does not add a rule.
        QCOMPARE(state.transferRules().size(), 2);
        QCOMPARE(state.transferRules().first().id, saved.id);
        QCOMPARE(state.transferRules().first().dayOfMonth, qint64(31));
        QCOMPARE(state.transferRules().first().amount, 1500.5);
    }

    void ruleToAMissingAccountIsNotSavedUnchanged() {
        AppState state;
        for (const Account& a : kThree)
            state.addAccount(a);
        // As a data file can hold it: a rule from an account that no longer exists.
        state.addTransferRule(rule(10, 99, 2, 100));
        TransferRuleFormModel form(&state);
        // Source 99 matches no account, so the combo shows nothing chosen. Save fails with
        // "Required" and leaves the stored id at 99 until a real account is picked; index 0 gives
        // id 1.
        QVERIFY(form.startEdit(QStringLiteral("10")));
        QCOMPARE(form.fromIndex(), -1);
        QVERIFY(!form.save());
        QCOMPARE(form.fromError(), QStringLiteral("Required"));
        QCOMPARE(state.transferRules().first().fromAccountId, qint64(99));
        form.setFromIndex(0);
        QVERIFY(form.save());
        QCOMPARE(state.transferRules().first().fromAccountId, qint64(1));
    }

    void amountLabelShowsChosenCurrency() {
        AppState state;
        TransferRuleFormModel form(&state);
        // The label follows the state's currency: rupee first, then pound after the tweaks switch
        // to GBP, with no call on the form in between.
        QCOMPARE(form.amountLabel(), u"Amount (\u20b9) *"_qs);
        AppTweaks tweaks = state.tweaks();
        tweaks.currency = QStringLiteral("GBP");
        state.setTweaks(tweaks);
        QCOMPARE(form.amountLabel(), u"Amount (\u00a3) *"_qs);
    }
};

// The test class is declared in this .cpp, so the moc output included after it is what provides
// its Q_OBJECT slots.
PNO_TEST_MAIN(TstTransfersModel)
#include "tst_transfers_model.moc"
