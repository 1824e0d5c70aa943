/*
 * Checks the plain record types and their helpers. A goal link, held as std::optional<QString> or
 * as OptionalText, is matched to goals by name. OptionalText must behave like
 * std::optional<QString>. Each copyWith must replace only the fields it is given and leave its
 * source untouched. The file also checks the AppTweaks and StorageData defaults and PlannedPct's
 * ordered keys. The helpers goal and link build fixtures; goal's fixed current value of 10 is what
 * the copy test checks the original against.
 */
#include "models.h"
#include "test_support.h"

#include <QTest>

using namespace pno;

namespace {

// Builds a Goal with the given id and name, target 1000 and current 10.
Goal goal(qint64 id, const QString& name) {
    Goal g;
    g.id = id;
    g.name = name;
    g.target = 1000;
    g.current = 10;
    return g;
}

// Reads the text as UTF-8, so rows can give non-ASCII characters as byte escapes. The result is
// always present.
std::optional<QString> link(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

class TestModels : public QObject {
    Q_OBJECT
private slots:
    // goalNameMatches trims blanks at both ends and compares without regard to case, non-ASCII
    // letters included. Blanks inside a name still count. A link that is absent, or empty after
    // trimming, never matches, even against a name that is just as blank.
    void goalNameMatches_data() {
        QTest::addColumn<std::optional<QString>>("link");
        QTest::addColumn<QString>("goalName");
        QTest::addColumn<bool>("matches");
        QTest::newRow("same") << link("House") << "House" << true;
        QTest::newRow("case differs") << link("hOUSE") << "House" << true;
        QTest::newRow("blanks around link") << link("  house\t") << "House" << true;
        QTest::newRow("blanks around goal name") << link("house") << " House \n" << true;
        QTest::newRow("byte-order mark is blank") << link("\xEF\xBB\xBFHouse") << "House" << true;
        QTest::newRow("no-break space is blank") << link("\xC2\xA0House") << "House" << true;
        QTest::newRow("ideographic space is blank") << link("House\xE3\x80\x80") << "House" << true;
        QTest::newRow("zero-width space is not blank")
            << link("\xE2\x80\x8BHouse") << "House" << false;
        QTest::newRow("non-ascii case") << link("ÉCOLE") << "école" << true;
        QTest::newRow("inner blank counts") << link("New Car") << "NewCar" << false;
        QTest::newRow("other name") << link("Car") << "House" << false;
        QTest::newRow("prefix only") << link("Hou") << "House" << false;
        QTest::newRow("absent link") << std::optional<QString>() << "House" << false;
        // Empty against empty is still no match, so an unnamed goal never catches a link.
        QTest::newRow("empty link, empty name") << link("") << "" << false;
        QTest::newRow("blank link, blank name") << link("   ") << "  " << false;
        QTest::newRow("link against blank name") << link("House") << "  " << false;
    }
    void goalNameMatches() {
        QFETCH(std::optional<QString>, link);
        QFETCH(QString, goalName);
        QFETCH(bool, matches);
        QCOMPARE(pno::goalNameMatches(link, goalName), matches);
        // A record's link, held shared, matches alike.
        QCOMPARE(pno::goalNameMatches(OptionalText(link), goalName), matches);
    }

    // goalFor scans in list order and returns the first goal whose name matches. Ids 7 and 3 both
    // fold to "house", and 7 comes first in the list.
    void goalForTakesFirstMatchInListOrder() {
        // Names equal after folding: the first wins, whatever the ids.
        const QList<Goal> goals{goal(9, "Car"), goal(7, " house"), goal(3, "HOUSE ")};
        const std::optional<Goal> g = goalFor(link("House"), goals);
        QVERIFY(g.has_value());
        QCOMPARE(g->id, qint64(7));
        QCOMPARE(g->name, QStringLiteral(" house"));
    }

    void goalForFindsNothing_data() {
        QTest::addColumn<std::optional<QString>>("link");
        QTest::newRow("absent") << std::optional<QString>();
        QTest::newRow("empty") << link("");
        QTest::newRow("blank") << link(" \t ");
        QTest::newRow("unknown name") << link("Boat");
    }
    void goalForFindsNothing() {
        QFETCH(std::optional<QString>, link);
        // A goal with an empty name must not catch empty links either.
        const QList<Goal> goals{goal(1, ""), goal(2, "House")};
        // Absent, empty, blank and unknown links all find nothing, even with an empty-named goal
        // in the list.
        QVERIFY(!goalFor(link, goals).has_value());
    }

    void goalForIgnoresIds() {
        // Links are names: a link holding a goal's id does not reach it.
        const QList<Goal> goals{goal(42, "House")};
        QVERIFY(!goalFor(link("42"), goals).has_value());
    }

    // A record's goal link reads as a std::optional<QString> does; an empty text is present.
    void optionalTextReadsAsOptional_data() {
        QTest::addColumn<std::optional<QString>>("value");
        QTest::newRow("absent") << std::optional<QString>();
        QTest::newRow("empty") << link("");
        QTest::newRow("null text given") << std::optional<QString>(QString());
        QTest::newRow("text") << link("House");
        QTest::newRow("unicode") << link("Café 🏠");
    }
    void optionalTextReadsAsOptional() {
        QFETCH(std::optional<QString>, value);
        // The OptionalText built from each value must answer has_value, bool, value_or,
        // conversion, *, -> and every comparison the same way the optional does.
        const OptionalText t(value);
        QCOMPARE(t.has_value(), value.has_value());
        QCOMPARE(bool(t), value.has_value());
        QCOMPARE(t.value_or("none"), value.value_or("none"));
        QCOMPARE(std::optional<QString>(t), value);
        QVERIFY(t == value);
        QCOMPARE(t == std::nullopt, !value.has_value());
        if (value) {
            QCOMPARE(*t, *value);
            QCOMPARE(t->size(), value->size());
            QVERIFY(t == *value);
        }
        // Absent and empty stay apart whichever way they are compared.
        const OptionalText absent;
        const OptionalText empty(QStringLiteral(""));
        QCOMPARE(t == absent, !value.has_value());
        QCOMPARE(t == empty, value.has_value() && value->isEmpty());
        // An absent OptionalText differs from a present but null QString, just as the "null text
        // given" row counts as present.
        QCOMPARE(absent == std::optional<QString>(QString()), false);
        QCOMPARE(empty == std::nullopt, false);

        // Assigning from an optional, from nullopt or from a QString each replaces the held text.
        // The last compare is true only in the row whose value is "Car".
        OptionalText u = QStringLiteral("Car");
        u = value;
        QCOMPARE(u, t);
        u = std::nullopt;
        QVERIFY(!u.has_value());
        u = QStringLiteral("Car");
        QCOMPARE(u, OptionalText("Car"));
        QCOMPARE(u == t, value == link("Car"));
    }

    // copyWith(current) returns a new Goal in which only current differs from the source.
    void goalCopyWithReplacesOnlyCurrent() {
        Goal g = goal(5, "Trip");
        g.deadline = QStringLiteral("2026-08");
        g.description = QStringLiteral("Lisbon");
        g.colorValue = 0xFF7E57C2;
        const Goal c = g.copyWith(123.5);
        QCOMPARE(c.current, 123.5);
        QCOMPARE(c.id, g.id);
        QCOMPARE(c.name, g.name);
        QCOMPARE(c.target, g.target);
        QCOMPARE(c.deadline, g.deadline);
        QCOMPARE(c.description, g.description);
        QCOMPARE(c.colorValue, g.colorValue);
        QCOMPARE(g.current, 10.0); // the original stays as it was
    }

    void netWorthCopyWith_data() {
        QTest::addColumn<std::optional<QString>>("newGoal");
        QTest::newRow("clear") << std::optional<QString>();
        QTest::newRow("relink") << link("Car");
        QTest::newRow("empty text stays text") << link("");
    }
    // NetWorthItem::copyWith(goal) replaces the goal link alone. nullopt clears it, while an empty
    // string stays as a present, empty link.
    void netWorthCopyWith() {
        QFETCH(std::optional<QString>, newGoal);
        NetWorthItem item;
        item.id = 11;
        item.type = QStringLiteral("Asset");
        item.category = QStringLiteral("Savings");
        item.description = QStringLiteral("Deposit");
        item.amount = 2500;
        item.monthYear = QStringLiteral("2025-01");
        item.isEmergencyFund = true;
        item.goal = QStringLiteral("House");
        const NetWorthItem c = item.copyWith(newGoal);
        QCOMPARE(c.goal, newGoal);
        QCOMPARE(c.id, item.id);
        QCOMPARE(c.type, item.type);
        QCOMPARE(c.category, item.category);
        QCOMPARE(c.description, item.description);
        QCOMPARE(c.amount, item.amount);
        QCOMPARE(c.monthYear, item.monthYear);
        QCOMPARE(c.isEmergencyFund, true);
        // The source item still links to its old goal.
        QCOMPARE(item.goal, std::optional<QString>(QStringLiteral("House")));
    }

    // AppTweaks::copyWith takes an optional accent and an optional currency. Each argument that is
    // nullopt keeps the base's value, so the expected column equals the base wherever an argument
    // is absent.
    void tweaksCopyWith_data() {
        QTest::addColumn<std::optional<quint32>>("accent");
        QTest::addColumn<std::optional<QString>>("currency");
        QTest::addColumn<quint32>("expectedAccent");
        QTest::addColumn<QString>("expectedCurrency");
        QTest::newRow("currency only keeps accent")
            << std::optional<quint32>() << link("USD") << quint32(0xFF26A69A) << "USD";
        QTest::newRow("accent only keeps currency")
            << std::optional<quint32>(0xFFEF5350) << std::optional<QString>() << quint32(0xFFEF5350)
            << "EUR";
        QTest::newRow("both") << std::optional<quint32>(0xFF039BE5) << link("JPY")
                              << quint32(0xFF039BE5) << "JPY";
        QTest::newRow("neither") << std::optional<quint32>() << std::optional<QString>()
                                 << quint32(0xFF26A69A) << "EUR";
    }
    void tweaksCopyWith() {
        QFETCH(std::optional<quint32>, accent);
        QFETCH(std::optional<QString>, currency);
        QFETCH(quint32, expectedAccent);
        QFETCH(QString, expectedCurrency);
        const AppTweaks base{0xFF26A69A, QStringLiteral("EUR")};
        const AppTweaks c = base.copyWith(accent, currency);
        QCOMPARE(c.accentColor, expectedAccent);
        QCOMPARE(c.currency, expectedCurrency);
    }

    // These are the values a fresh AppTweaks and StorageData start with, and a fresh plannedPct is
    // empty.
    void tweaksDefaults() {
        const AppTweaks t;
        QCOMPARE(t.accentColor, quint32(0xFF546E7A));
        QCOMPARE(t.currency, QStringLiteral("INR"));
        const StorageData d;
        QCOMPARE(d.efTargetMonths, qint64(6));
        QVERIFY(d.plannedPct.isEmpty());
    }

    // PlannedPct::set appends a new key at the end, and setting an existing key changes its value
    // in place. Keys are compared case-sensitively, and value gives nullopt for a key that was
    // never set.
    void plannedPctKeepsFirstInsertionOrder() {
        PlannedPct p;
        p.set(QStringLiteral("Stocks"), 50);
        p.set(QStringLiteral("Gold"), 10);
        p.set(QStringLiteral("Cash"), 40);
        p.set(QStringLiteral("Stocks"), 60); // existing key: new value, same place
        p.set(QStringLiteral("gold"), 5);    // keys are case-sensitive: a new one
        const QList<PlannedPct::Entry> expected{
            {"Stocks", 60}, {"Gold", 10}, {"Cash", 40}, {"gold", 5}};
        QCOMPARE(p.entries(), expected);
        QCOMPARE(p.value(QStringLiteral("Stocks")), std::optional<double>(60));
        QVERIFY(!p.value(QStringLiteral("Bonds")).has_value());
        QVERIFY(p.contains(QStringLiteral("Cash")));
        QVERIFY(!p.contains(QStringLiteral("cash")));
    }
};

PNO_TEST_MAIN(TestModels)
#include "tst_models.moc"
