/*
 * Checks SearchIndex: foldForSearch lowercases, strips accents and turns ß into ss, and find
 * matches a query as a substring of the folded description or category of each item. Hits come
 * newest month first and newest id first within a month. The limit caps only the listed hits,
 * while total, count and sum cover every match. Data builds its items into an index with build(nw,
 * inc, exp), and refsOf turns the hits into (kind, index) pairs, where index is the item's
 * position in the list of its own kind. Further tests check rebuilds, cancelled builds, and
 * agreement with a plain scan over random texts.
 */
#include "search_index.h"

#include "test_support.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <cmath>

using namespace pno;

namespace {

ExpenseItem expense(qint64 id, const QString& month, const QString& category,
                    const QString& description, double amount) {
    return {id, QStringLiteral("Essential"), category, description, amount, month};
}

IncomeItem income(qint64 id, const QString& month, const QString& category,
                  const QString& description, double amount) {
    return {id, QStringLiteral("Active Income"), category, description, amount, month};
}

NetWorthItem asset(qint64 id, const QString& month, const QString& category,
                   const QString& description, double amount) {
    return {id, QStringLiteral("Asset"), category, description, amount, month, false, std::nullopt};
}

// One item of each kind in several months, some older than any month list.
struct Data {
    QList<NetWorthItem> nw{
        asset(30, QStringLiteral("2026-11"), QStringLiteral("Insurance"),
              QStringLiteral("Life policy value"), 250000),
        asset(31, QStringLiteral("2021-02"), QStringLiteral("Cash"), QStringLiteral("Wallet"), 50)};
    QList<IncomeItem> inc{income(20, QStringLiteral("2026-11"), QStringLiteral("Refunds"),
                                 QStringLiteral("Insurance claim"), 12000)};
    QList<ExpenseItem> exp{expense(10, QStringLiteral("2026-10"), QStringLiteral("Insurance"),
                                   QStringLiteral("Car insurance"), 9500.5),
                           expense(11, QStringLiteral("2026-11"), QStringLiteral("Housing"),
                                   QStringLiteral("Rent November"), 30000),
                           expense(12, QStringLiteral("2019-03"), QStringLiteral("Insurance"),
                                   QStringLiteral("Health premium"), 4000),
                           expense(13, QStringLiteral("2026-11"), QStringLiteral("Café"),
                                   QStringLiteral("Crème brûlée at CAFÉ Zoë"), 350),
                           expense(14, QStringLiteral("2026-11"), QStringLiteral("Travel"),
                                   QStringLiteral("Train to Straße"), 80)};

    SearchIndex index() const {
        SearchIndex i;
        i.build(nw, inc, exp);
        return i;
    }
};

using Refs = QList<std::pair<int, qsizetype>>; // (kind, index)

// Kinds become ints so that the pairs compare with the kNw, kInc and kExp constants below.
Refs refsOf(const SearchResult& r) {
    Refs out;
    for (const SearchRef& ref : r.hits)
        out.append({static_cast<int>(ref.kind), ref.index});
    return out;
}

// The order the tests expect of SearchRef::kind; the same numbers index the count and sum arrays
// of a result.
constexpr int kNw = 0;
constexpr int kInc = 1;
constexpr int kExp = 2;

} // namespace

// Needed before Refs can be a QTest data column.
Q_DECLARE_METATYPE(Refs)

class TstSearchIndex : public QObject {
    Q_OBJECT
private slots:
    void fold_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::newRow("ascii") << "Car INSURANCE"
                               << "car insurance";
        QTest::newRow("accents") << "Crème Brûlée"
                                 << "creme brulee";
        QTest::newRow("capital accent") << "CAFÉ"
                                        << "cafe";
        QTest::newRow("sharp s folds to ss") << "Straße"
                                             << "strasse";
        // Text with no Latin letters passes through unchanged.
        QTest::newRow("devanagari kept") << "किराया"
                                         << "किराया";
        QTest::newRow("empty") << ""
                               << "";
    }
    // foldForSearch returns a std::string, so it is turned back into a QString to compare.
    void fold() {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(QString::fromStdString(foldForSearch(text)), folded);
    }

    void matching_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<Refs>("hits");
        // Newest month first, the newest id first within a month, across the three kinds.
        QTest::newRow("description and category, every kind, every month")
            << "insurance" << Refs{{kNw, 0}, {kInc, 0}, {kExp, 0}, {kExp, 2}};
        QTest::newRow("case does not matter") << "INSURANCE claim" << Refs{{kInc, 0}};
        QTest::newRow("accents do not matter, either side") << "creme brulee" << Refs{{kExp, 3}};
        // "rént" folds to "rent", found in "Rent November".
        QTest::newRow("accented query finds plain text") << "rént" << Refs{{kExp, 1}};
        QTest::newRow("category") << "cafe" << Refs{{kExp, 3}};
        QTest::newRow("ss matches sharp s") << "strasse" << Refs{{kExp, 4}};
        QTest::newRow("blanks around are ignored") << "  wallet " << Refs{{kNw, 1}};
        // It would match only if description and category were joined with no blank, so the two
        // are searched apart.
        QTest::newRow("not across description and category") << "policy valueinsurance" << Refs{};
        // "Car insurance" in the category Insurance is one match.
        QTest::newRow("one item matched twice counts once")
            << "insur" << Refs{{kNw, 0}, {kInc, 0}, {kExp, 0}, {kExp, 2}};
        QTest::newRow("empty query matches nothing") << "" << Refs{};
        QTest::newRow("blank query matches nothing") << "   " << Refs{};
        QTest::newRow("no match") << "mortgage" << Refs{};
    }
    void matching() {
        QFETCH(QString, query);
        QFETCH(Refs, hits);
        const SearchIndex index = Data().index();
        // A limit of 100 is above any count here, so hits lists every match and must equal total.
        const SearchResult r = index.find(query, 100);
        QCOMPARE(refsOf(r), hits);
        QCOMPARE(r.total, hits.size());
    }

    void totalsAndLimit() {
        const SearchIndex index = Data().index();
        const SearchResult r = index.find(QStringLiteral("insurance"), 2);
        // Only two listed, every match counted and summed by kind.
        QCOMPARE(refsOf(r), (Refs{{kNw, 0}, {kInc, 0}}));
        QCOMPARE(r.total, 4);
        QCOMPARE(r.count[kNw], 1);
        QCOMPARE(r.count[kInc], 1);
        QCOMPARE(r.count[kExp], 2);
        QCOMPARE(r.sum[kNw], 250000.0);
        QCOMPARE(r.sum[kInc], 12000.0);
        // 9500.5 for the car insurance plus 4000 for the health premium.
        QCOMPARE(r.sum[kExp], 13500.5);
    }

    void sameMonthNewerIdFirst() {
        QList<ExpenseItem> exp{
            expense(5, QStringLiteral("2026-01"), QStringLiteral("Rent"), QStringLiteral("a"), 1),
            expense(9, QStringLiteral("2026-01"), QStringLiteral("Rent"), QStringLiteral("b"), 1),
            expense(7, QStringLiteral("2026-02"), QStringLiteral("Rent"), QStringLiteral("c"), 1)};
        SearchIndex index;
        index.build({}, {}, exp);
        // 2026-02 comes first (index 2), then id 9 before id 5 within 2026-01; sorting by id alone
        // would give 9, 7, 5.
        QCOMPARE(refsOf(index.find(QStringLiteral("rent"), 10)),
                 (Refs{{kExp, 2}, {kExp, 1}, {kExp, 0}}));
    }

    void rebuildForgetsOldItems() {
        Data d;
        SearchIndex index = d.index();
        // This removes "Rent November", the only item that holds "rent".
        d.exp.removeAt(1);
        index.build(d.nw, d.inc, d.exp);
        QCOMPARE(index.find(QStringLiteral("rent"), 10).total, 0);
        // 2 net-worth items, 1 income and 4 expenses: only the latest build counts.
        QCOMPARE(index.size(), 7);
    }

    // Matches found in the folded text against a plain scan of every item: random texts over
    // three letters put matches at every offset of the 16-byte blocks the scan reads, and at
    // the end of the text; long needles span blocks.
    void matchesAgreeWithAPlainScan() {
        // A fixed seed gives the same texts on every run.
        QRandomGenerator random(7);
        const auto text = [&random](int longest) {
            QString t;
            // Lengths run from 0 to longest inclusive, so empty texts occur too.
            const int size = random.bounded(longest + 1);
            for (int i = 0; i < size; ++i)
                t += QChar(u'a' + random.bounded(3));
            return t;
        };
        QList<ExpenseItem> exp;
        for (qint64 id = 1; id <= 3000; ++id)
            exp.append(expense(id, QStringLiteral("2026-01"), text(12), text(40), 1));
        SearchIndex index;
        index.build({}, {}, exp);

        QStringList needles;
        for (int size = 1; size <= 4; ++size) {
            // Every word of 1 to 4 letters over a, b and c: 3 + 9 + 27 + 81 = 120 needles. Each
            // word is read as base-3 digits, lowest first: with size 2, word 5 gives 5 % 3 = 2 for
            // "c", then 5 / 3 = 1 for "b", so "cb".
            for (int word = 0, count = int(std::pow(3, size)); word < count; ++word) {
                QString needle;
                for (int i = 0, w = word; i < size; ++i, w /= 3)
                    needle += QChar(u'a' + w % 3);
                needles.append(needle);
            }
        }
        for (int i = 0; i < 40; ++i) {
            const QString& d = exp.at(random.bounded(exp.size())).description;
            // 15 to 34 letters, or fewer if the description is shorter.
            const int size = std::min<int>(d.size(), 15 + random.bounded(20));
            needles.append(d.right(size));
            // A suffix of a description always matches at least that item; a prefix with "c"
            // appended may match nothing.
            needles.append(d.left(size) + QStringLiteral("c"));
        }
        for (const QString& needle : std::as_const(needles)) {
            // An empty description gives an empty needle, which by design matches nothing, so it
            // is skipped.
            if (needle.isEmpty())
                continue;
            QSet<qsizetype> expected;
            for (qsizetype i = 0; i < exp.size(); ++i) {
                // Letters a to c are unchanged by folding, so a plain contains on the original
                // texts gives the expected set.
                if (exp.at(i).description.text().contains(needle) ||
                    exp.at(i).category.text().contains(needle))
                    expected.insert(i);
            }
            // With the limit at the item count, hits lists every match.
            const SearchResult r = index.find(needle, exp.size());
            QSet<qsizetype> found;
            for (const SearchRef& ref : r.hits)
                found.insert(ref.index);
            QVERIFY2(found == expected, qPrintable(needle));
            QCOMPARE(r.total, expected.size());
        }
    }

    void cancelledBuildLeavesNothing() {
        Data d;
        SearchIndex index = d.index();
        int asked = 0;
        // The callback asks for cancelling, and build reports it by returning false.
        QVERIFY(!index.build(d.nw, d.inc, d.exp, [&asked] {
            ++asked;
            return true;
        }));
        QVERIFY(asked > 0);
        // The cancelled build also drops what the earlier build had indexed.
        QCOMPARE(index.size(), 0);
        QCOMPARE(index.find(QStringLiteral("rent"), 10).total, 0);
        // A callback that never cancels lets the build finish, and build returns true.
        QVERIFY(index.build(d.nw, d.inc, d.exp, [] { return false; }));
        QCOMPARE(index.find(QStringLiteral("rent"), 10).total, 1);
    }
};

PNO_TEST_MAIN(TstSearchIndex)
#include "tst_search_index.moc"
