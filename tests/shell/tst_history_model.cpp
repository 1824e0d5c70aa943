/*
 * Checks that the history model's notice and its button act on the change the notice reports.
 * Deleting a goal raises a notice offering Undo, and pressing the button restores the goal and
 * then offers Redo. When another edit lands between the notice and the press, the notice is
 * already gone, and the press leaves both the deletion and the later edit standing.
 */
#include "app_state.h"
#include "history_model.h"

#include <QSignalSpy>
#include <QTest>

using namespace pno;

// The notice's button takes back the change it reports, never one made after it.
class TstHistoryModel : public QObject {
    Q_OBJECT
private slots:
    // In one row the button is pressed right after the deletion; in the other, an unrelated
    // setting changes first.
    void noticeActsOnItsOwnChange_data() {
        QTest::addColumn<bool>("laterChange");
        QTest::newRow("nothing since") << false;
        QTest::newRow("an edit since") << true;
    }

    void noticeActsOnItsOwnChange() {
        QFETCH(bool, laterChange);
        AppState state; // no storage: nothing is saved
        state.addGoal({1, QStringLiteral("Retirement"), 100.0, 0.0, {}, {}, 0});
        state.addGoal({2, QStringLiteral("Car"), 50.0, 0.0, {}, {}, 0});
        HistoryModel model(&state, nullptr);
        QSignalSpy shown(&model, &HistoryModel::noticeShown);
        QVERIFY(model.noticeText().isEmpty()); // additions show none

        state.deleteGoal(1);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(model.noticeText(), QStringLiteral("Goal “Retirement” deleted"));
        QCOMPARE(model.noticeActionText(), QStringLiteral("Undo"));
        QCOMPARE(model.undoText(), QStringLiteral("Undo delete goal “Retirement”"));
        if (laterChange)
            state.setEfTargetMonths(3);
        // The button is pressed in both rows, and what it does depends on whether the notice is
        // still up.
        model.noticeAction();
        if (laterChange) {
            QVERIFY(model.noticeText().isEmpty()); // the edit took the notice away
            QCOMPARE(state.goals().size(), 1);
            QCOMPARE(state.efTargetMonths(), 3);
        } else {
            QCOMPARE(state.goals().size(), 2);
            QCOMPARE(model.noticeText(), QStringLiteral("Undone: delete goal “Retirement”"));
            QCOMPARE(model.noticeActionText(), QStringLiteral("Redo"));
            QCOMPARE(model.redoText(), QStringLiteral("Redo delete goal “Retirement”"));
        }
    }
};

QTEST_GUILESS_MAIN(TstHistoryModel)
#include "tst_history_model.moc"
