/*
 * Checks how TransactionListModel tells attached views about a new list of items: which insert,
 * remove, change or reset signals each kind of update sends, and that per-item card state
 * (expanded, asking to delete) is kept by item id. Items are written as short strings and turned
 * into ItemView values by viewsOf(); SignalLog records the signals as text joined with "|", so one
 * data column holds the expected sequence. Three update paths are covered: setItems() matching
 * rows by id, setItems(..., true) writing rows over by position, and replaceRows() replacing a
 * given run of rows. A QAbstractItemModelTester attached after the first fill fails the test on
 * any signal that disagrees with the rows.
 */
#include "transaction_list_model.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace pno;
using namespace Qt::Literals::StringLiterals;

namespace {

// "1 2 3*" is three items with ids 1, 2, 3; a star marks an item whose amount was edited.
QList<ItemView> viewsOf(const QString& text) {
    // Every item shares type, category and month, so two views differ only in id and in the amount
    // the star sets to 1; an edited item thus compares unequal to its plain form while keeping its
    // id.
    QList<ItemView> views;
    for (QString word : text.split(u' ', Qt::SkipEmptyParts)) {
        ItemView v;
        v.type = u"Essential"_s;
        v.category = u"Food"_s;
        v.monthYear = u"Dec 2026"_s;
        if (word.endsWith(u'*')) {
            word.chop(1);
            v.amount = 1;
        }
        v.id = word.toLongLong();
        views.append(v);
    }
    return views;
}

// What the views were told, in order: "insert 2-3", "remove 0-0", "change 4", "reset".
class SignalLog : public QObject {
public:
    // Connects to the four row signals; dataChanged is written as "change N" for a single row and
    // "change N-M" for a range.
    explicit SignalLog(QAbstractItemModel* model) {
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex&, int first, int last) {
                    lines << u"insert %1-%2"_s.arg(first).arg(last);
                });
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex&, int first, int last) {
                    lines << u"remove %1-%2"_s.arg(first).arg(last);
                });
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& from, const QModelIndex& to) {
                    lines << (from.row() == to.row()
                                  ? u"change %1"_s.arg(from.row())
                                  : u"change %1-%2"_s.arg(from.row()).arg(to.row()));
                });
        connect(model, &QAbstractItemModel::modelReset, this, [this] { lines << u"reset"_s; });
    }
    QStringList lines;
};

} // namespace

class TstTransactionListModel : public QObject {
    Q_OBJECT

private slots:
    void newListArrivesByRows_data();
    void newListArrivesByRows();
    void replacedRowsOnly_data();
    void replacedRowsOnly();
    void writtenOverInPlace_data();
    void writtenOverInPlace();
    void cardStateFollowsItsItemOverWrittenRows();
    void cardStateLeavesWithItsItem();
};

// before and after are item lists in viewsOf() form, told the expected signals. Matched by id, one
// added or removed run becomes one insert or remove and edits become changes, while a reorder, no
// id in common, an empty side or many scattered removals make a reset.
void TstTransactionListModel::newListArrivesByRows_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("told");
    QTest::newRow("append") << "1 2 3"
                            << "1 2 3 4"
                            << "insert 3-3";
    QTest::newRow("insert first") << "1 2 3"
                                  << "9 1 2 3"
                                  << "insert 0-0";
    QTest::newRow("insert inside") << "1 2 3"
                                   << "1 8 9 2 3"
                                   << "insert 1-2";
    QTest::newRow("remove inside") << "1 2 3 4"
                                   << "1 4"
                                   << "remove 1-2";
    QTest::newRow("remove last") << "1 2 3"
                                 << "1 2"
                                 << "remove 2-2";
    QTest::newRow("remove first") << "1 2 3"
                                  << "2 3"
                                  << "remove 0-0";
    QTest::newRow("edit") << "1 2 3"
                          << "1 2* 3"
                          << "change 1";
    // The insert is sent first and the changes then use the new row numbers: item 3 moved from row
    // 2 to row 3.
    QTest::newRow("edits around an insert") << "1 2 3"
                                            << "1* 2 7 3*"
                                            << "insert 2-2|change 0|change 3";
    QTest::newRow("nothing changed") << "1 2 3"
                                     << "1 2 3"
                                     << "";
    // With repeated ids, the trailing 5 is the one added or removed.
    QTest::newRow("repeated id added") << "5 6"
                                       << "5 6 5"
                                       << "insert 2-2";
    QTest::newRow("repeated id removed") << "5 6 5"
                                         << "5 6"
                                         << "remove 2-2";
    // After row 1 is removed the list reads 1 3 4 5, so the new 6 is inserted at row 4.
    QTest::newRow("removed and added apart") << "1 2 3 4 5"
                                             << "1 3 4 5 6"
                                             << "remove 1-1|insert 4-4";
    QTest::newRow("moved") << "1 2 3 4"
                           << "1 3 2 4"
                           << "reset";
    QTest::newRow("nothing shared") << "1 2"
                                    << "3 4"
                                    << "reset";
    // Even from or to an empty list the model resets rather than inserting or removing.
    QTest::newRow("from empty") << ""
                                << "1 2"
                                << "reset";
    QTest::newRow("to empty") << "1 2"
                              << ""
                              << "reset";
    // Eighteen single-row removals scattered through the list are sent as one reset.
    QTest::newRow("thinned into many pieces")
        << "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 "
           "32 33 34 35 36"
        << "1 3 5 7 9 11 13 15 17 19 21 23 25 27 29 31 33 35"
        << "reset";
}

void TstTransactionListModel::newListArrivesByRows() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, told);
    TransactionListModel model;
    // Filled before the tester and the log exist, so only the second setItems() is checked and
    // recorded.
    model.setItems(viewsOf(before));
    // Fails the test on any signal that does not match the rows before and after it.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    SignalLog log(&model);
    model.setItems(viewsOf(after));
    QCOMPARE(model.items(), viewsOf(after));
    QCOMPARE(log.lines.join(u'|'), told);
}

// replaceRows(first, count, with) puts the given views in place of count rows from first. Rows
// given back unchanged send nothing, and an edited row sends its change before the rows added or
// removed after it.
void TstTransactionListModel::replacedRowsOnly_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("with");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("told");
    QTest::newRow("append") << "1 2 3" << 3 << 0 << "4"
                            << "1 2 3 4"
                            << "insert 3-3";
    QTest::newRow("insert first") << "1 2" << 0 << 0 << "9"
                                  << "9 1 2"
                                  << "insert 0-0";
    QTest::newRow("remove inside") << "1 2 3 4" << 1 << 2 << ""
                                   << "1 4"
                                   << "remove 1-2";
    QTest::newRow("edit") << "1 2 3" << 1 << 1 << "2*"
                          << "1 2* 3"
                          << "change 1";
    QTest::newRow("same row given again") << "1 2 3" << 1 << 1 << "2"
                                          << "1 2 3"
                                          << "";
    QTest::newRow("edit and add") << "1 2 3" << 1 << 1 << "2* 7"
                                  << "1 2* 7 3"
                                  << "change 1|insert 2-2";
    QTest::newRow("edit and remove") << "1 2 3 4" << 1 << 2 << "2*"
                                     << "1 2* 4"
                                     << "change 1|remove 2-2";
    QTest::newRow("to empty") << "1 2" << 0 << 2 << ""
                              << ""
                              << "remove 0-1";
    // Here an empty list receives an insert, whereas setItems() matching by id resets.
    QTest::newRow("from empty") << "" << 0 << 0 << "1 2"
                                << "1 2"
                                << "insert 0-1";
}

void TstTransactionListModel::replacedRowsOnly() {
    QFETCH(QString, before);
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(QString, with);
    QFETCH(QString, after);
    QFETCH(QString, told);
    TransactionListModel model;
    model.setItems(viewsOf(before));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    SignalLog log(&model);
    model.replaceRows(first, count, viewsOf(with));
    QCOMPARE(model.items(), viewsOf(after));
    QCOMPARE(log.lines.join(u'|'), told);
}

// With true as the second argument rows are written over by position: the rows past the shorter
// list are inserted or removed first, then the overlapping rows that differ are reported as
// changes, neighbouring ones joined into one range.
void TstTransactionListModel::writtenOverInPlace_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("told");
    // What would reset by ids keeps every row that both lists have, changed where it differs.
    QTest::newRow("nothing shared") << "1 2 3"
                                    << "4 5 6"
                                    << "change 0-2";
    QTest::newRow("moved") << "1 2 3 4"
                           << "1 3 2 4"
                           << "change 1-2";
    // Row 1 keeps id 2, so only row 0 changes once rows 2-3 are added.
    QTest::newRow("longer") << "1 2"
                            << "3 2 4 5"
                            << "insert 2-3|change 0";
    QTest::newRow("shorter") << "1 2 3 4"
                             << "1 9"
                             << "remove 2-3|change 1";
    QTest::newRow("changed apart") << "1 2 3 4 5"
                                   << "1* 2 3* 4* 5"
                                   << "change 0|change 2-3";
    QTest::newRow("from empty") << ""
                                << "1 2"
                                << "insert 0-1";
    QTest::newRow("to empty") << "1 2"
                              << ""
                              << "remove 0-1";
    QTest::newRow("same rows") << "1 2 3"
                               << "1 2 3"
                               << "";
    // Of the 18 rows kept, row 0 still holds id 1, so rows 18-35 go and rows 1-17 change.
    QTest::newRow("thinned into many pieces")
        << "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 "
           "32 33 34 35 36"
        << "1 3 5 7 9 11 13 15 17 19 21 23 25 27 29 31 33 35"
        << "remove 18-35|change 1-17";
}

void TstTransactionListModel::writtenOverInPlace() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, told);
    TransactionListModel model;
    model.setItems(viewsOf(before));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    SignalLog log(&model);
    model.setItems(viewsOf(after), true);
    QCOMPARE(model.items(), viewsOf(after));
    // Each row's id role must follow the item written over it, not the one that stood at that row
    // before.
    for (int row = 0; row < model.rowCount(); ++row) {
        QCOMPARE(model.data(model.index(row), TransactionListModel::ItemIdRole).toLongLong(),
                 model.items().at(row).id);
    }
    QCOMPARE(log.lines.join(u'|'), told);
}

// Card state is set by item id: id 1 expanded and id 3 asking to delete. Once the rows are written
// over as 3 1, row 0 shows the delete question and row 1 the expansion, and id 1 does not inherit
// the question from its old row.
void TstTransactionListModel::cardStateFollowsItsItemOverWrittenRows() {
    TransactionListModel model;
    model.setItems(viewsOf(u"1 2 3"_s));
    model.toggleCard(1);
    model.askDelete(3);
    model.setItems(viewsOf(u"3 1"_s), true);
    QVERIFY(model.data(model.index(0), TransactionListModel::ConfirmDeleteRole).toBool());
    QVERIFY(model.data(model.index(1), TransactionListModel::ExpandedRole).toBool());
    QVERIFY(!model.data(model.index(1), TransactionListModel::ConfirmDeleteRole).toBool());
    // A gone item's card state goes with it.
    model.setItems(viewsOf(u"1"_s), true);
    // Id 3 left the list, so its delete question is dropped while id 1 stays expanded.
    QVERIFY(!model.isConfirming(3));
    QVERIFY(model.isExpanded(1));
}

// The same rule for id-matched updates and replaceRows(): adding id 4 keeps both states, dropping
// id 3 clears its question, and removing row 1 (id 2) clears its expansion.
void TstTransactionListModel::cardStateLeavesWithItsItem() {
    TransactionListModel model;
    model.setItems(viewsOf(u"1 2 3"_s));
    model.toggleCard(2);
    model.askDelete(3);
    model.setItems(viewsOf(u"1 2 3 4"_s));
    QVERIFY(model.isExpanded(2));
    QVERIFY(model.isConfirming(3));
    model.setItems(viewsOf(u"1 2"_s));
    QVERIFY(model.isExpanded(2));
    QVERIFY(!model.isConfirming(3));
    model.replaceRows(1, 1, {});
    QVERIFY(!model.isExpanded(2));
    // An item that comes back later with the same id opens closed.
    model.setItems(viewsOf(u"1 2 3"_s));
    // Id 3 returns with no state, since leaving the list cleared it.
    QVERIFY(!model.isExpanded(3));
    QVERIFY(!model.isConfirming(3));
}

QTEST_GUILESS_MAIN(TstTransactionListModel)
#include "tst_transaction_list_model.moc"
