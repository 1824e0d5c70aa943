/*
 * Checks that every form with an amount field gives the same message under the field for the same
 * typed text, and that parseAmountInput refuses what the forms refuse. The data table crosses each
 * sample input with six forms and takes the expected message from the column for that form's rule.
 * The test slot builds the form through fieldOf, runs its start step, sets the text property by
 * name, and calls save through the meta-object system. It then compares the error property, and a
 * non-empty message also requires save to have returned false.
 */
#include "account_form_model.h"
#include "amount_input.h"
#include "app_state.h"
#include "emergency_fund_form_model.h"
#include "goal_form_model.h"
#include "transaction_form_model.h"
#include "transfer_rule_form_model.h"

#include <QTest>

#include <functional>
#include <memory>

using namespace pno;
using namespace Qt::Literals::StringLiterals;

namespace {

// Each form's amount field as the user meets it: the text typed, then Save, then the line
// under the field.
struct AmountField {
    // Builds the form on the given state; the caller owns the object it returns.
    std::function<std::unique_ptr<QObject>(AppState*)> make;
    const char* text;  // the field's text property
    const char* error; // the message under it
    // Runs after construction and before the text is set, putting the form into the mode its save
    // works in. The default does nothing, for forms that need no such step.
    std::function<void(QObject*)> start = [](QObject*) {};
};

// Maps a form label from the data table to its field. Any label not matched below falls through to
// the last return, which the table reaches with "fund contribution".
AmountField fieldOf(const QString& form) {
    if (form == u"item")
        return {[](AppState* s) { return std::make_unique<TransactionFormModel>(s); }, "amountText",
                "amountError", [](QObject* o) { static_cast<TransactionFormModel*>(o)->start(2); }};
    if (form == u"goal target")
        return {[](AppState* s) { return std::make_unique<GoalFormModel>(s, nullptr); },
                "targetText", "targetError"};
    if (form == u"transfer rule")
        return {[](AppState* s) { return std::make_unique<TransferRuleFormModel>(s, nullptr); },
                "amount", "amountError",
                [](QObject* o) { static_cast<TransferRuleFormModel*>(o)->startAdd(); }};
    if (form == u"account balance")
        return {[](AppState* s) { return std::make_unique<AccountFormModel>(s, nullptr); },
                "balance", "balanceError",
                [](QObject* o) { static_cast<AccountFormModel*>(o)->startAdd(); }};
    if (form == u"fund balance")
        return {[](AppState* s) { return std::make_unique<EmergencyFundFormModel>(s, nullptr); },
                "balanceText", "balanceError"};
    // A valid balance is filled in first, so the contribution text is the only amount left for
    // save to judge.
    return {[](AppState* s) { return std::make_unique<EmergencyFundFormModel>(s, nullptr); },
            "contributionText", "contributionError",
            [](QObject* o) { o->setProperty("balanceText", u"10"_s); }};
}

} // namespace

class TstAmountMessages : public QObject {
    Q_OBJECT

private slots:
    // One table for every form: what each says about the same amount.
    void messages_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("message");

        namespace m = amount_messages;
        // An empty message means the amount is taken.
        const QString fine;
        // One sample input with the message each rule gives for it; every column serves the forms
        // named in its comment.
        struct Row {
            const char* input;
            QString positive;    // item, goal target, transfer rule
            QString nonNegative; // account balance (optional)
            QString fundBalance; // required, never below 0
            QString anyOptional; // fund contribution
        };
        // Read across a row, for example "-5" gives aboveZero for positive fields, notNegative for
        // both balances, and nothing for the contribution. Blank input is refused only where a
        // value is required.
        const Row rows[] = {
            {"", m::required, fine, m::required, fine},
            {"   ", m::required, fine, m::required, fine},
            {"abc", m::notANumber, m::notANumber, m::notANumber, m::notANumber},
            {"12abc", m::notANumber, m::notANumber, m::notANumber, m::notANumber},
            {"NaN", m::notANumber, m::notANumber, m::notANumber, m::notANumber},
            {"1,000", m::separators, m::separators, m::separators, m::separators},
            {"12 345.50", m::separators, m::separators, m::separators, m::separators},
            // A decimal comma is no thousands separator.
            {"1,5", m::notANumber, m::notANumber, m::notANumber, m::notANumber},
            {"1'000'000", m::separators, m::separators, m::separators, m::separators},
            {",5", m::notANumber, m::notANumber, m::notANumber, m::notANumber},
            {"-5", m::aboveZero, m::notNegative, m::notNegative, fine},
            {"0", m::aboveZero, fine, fine, fine},
            {"1e23", m::tooLarge, m::tooLarge, m::tooLarge, m::tooLarge},
            {"-1e23", m::tooLarge, m::tooLarge, m::tooLarge, m::tooLarge},
            {"1e400", m::tooLarge, m::tooLarge, m::tooLarge, m::tooLarge},
            {"1000000000000001", m::tooLarge, m::tooLarge, m::tooLarge, m::tooLarge},
            {"1e15", fine, fine, fine, fine},
            {"1234.50", fine, fine, fine, fine},
            {" 40 ", fine, fine, fine, fine},
            // Copied from the screen with the marks that keep a right-to-left symbol in place.
            {"\u200E85\u200E", fine, fine, fine, fine},
        };
        // Each table row fans out into six data rows, one per form, named like goal target: "-5".
        for (const Row& r : rows) {
            const QString input = QString::fromUtf8(r.input);
            const std::pair<const char*, QString> forms[] = {
                {"item", r.positive},
                {"goal target", r.positive},
                {"transfer rule", r.positive},
                {"account balance", r.nonNegative},
                {"fund balance", r.fundBalance},
                {"fund contribution", r.anyOptional},
            };
            for (const auto& [form, message] : forms) {
                QTest::addRow("%s: \"%s\"", form, r.input)
                    << QString::fromLatin1(form) << input << message;
            }
        }
    }

    void messages() {
        QFETCH(QString, form);
        QFETCH(QString, input);
        QFETCH(QString, message);

        // A fresh state without storage for each row, so one row's save cannot affect the next.
        AppState state;
        const AmountField field = fieldOf(form);
        const std::unique_ptr<QObject> model = field.make(&state);
        field.start(model.get());
        // QObject::setProperty returns false for a name that is not a declared property, so a
        // wrong field name fails here.
        QVERIFY(model->setProperty(field.text, input));
        bool saved = false;
        // Fails if the form has no invokable save returning bool; saved receives its result.
        QVERIFY(QMetaObject::invokeMethod(model.get(), "save", Q_RETURN_ARG(bool, saved)));
        QCOMPARE(model->property(field.error).toString(), message);
        // An accepted amount leaves saved unchecked, so forms whose other fields are still empty
        // can pass.
        if (!message.isEmpty())
            QVERIFY2(!saved, "a refused amount is never saved");
    }

    // The bound sits on the magnitude, so every sum of stored amounts stays finite.
    void parseRefusesWhatFormsRefuse_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("taken");
        // The bound itself, positive or negative, is taken, so the limit is inclusive and set on
        // the magnitude.
        QTest::newRow("bound") << u"1e15"_s << true;
        QTest::newRow("negative bound") << u"-1e15"_s << true;
        // Anything past the bound is refused, down to the smallest step shown here, and so is the
        // spelled-out infinity.
        QTest::newRow("above") << u"1.0000000000001e15"_s << false;
        QTest::newRow("far above") << u"1e308"_s << false;
        QTest::newRow("infinity word") << u"Infinity"_s << false;
    }
    void parseRefusesWhatFormsRefuse() {
        QFETCH(QString, input);
        QFETCH(bool, taken);
        QCOMPARE(parseAmountInput(input).has_value(), taken);
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TstAmountMessages)
#include "tst_amount_messages.moc"
