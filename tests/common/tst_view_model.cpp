/*
 * Tests the ViewModel base through ProbeModel, a subclass that only records the parts each refresh
 * receives. The first test changes AppState once and checks that refresh runs only when a watched
 * part changed, and then with just the watched bits. The second pauses the model, changes the
 * state, and checks three things: resuming brings one refresh carrying every watched part that was
 * missed, a resume with nothing missed brings none, and later changes are followed one by one
 * again.
 */
#include "app_state.h"
#include "models.h"
#include "test_support.h"
#include "view_model.h"

#include <QTest>

using namespace pno;

namespace {

// Records what the base hands to refresh().
class ProbeModel final : public ViewModel {
public:
    // The state and the set of watched parts are fixed at construction; the base gets no parent.
    ProbeModel(AppState* state, StateParts watched) : ViewModel(state, watched, nullptr) {}
    // One entry per refresh, in call order, so tests can check both the count and the parts.
    QList<StateParts> calls;

protected:
    void refresh(StateParts parts) override { calls.append(parts); }
};

using Op = std::function<void(AppState&)>;

} // namespace

class TstViewModel : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a watched set with one state operation and lists the refreshes it must cause.
    void refreshesOnlyForWatchedParts_data() {
        QTest::addColumn<StateParts>("watched");
        QTest::addColumn<Op>("op");
        QTest::addColumn<QList<StateParts>>("expected");
        const Op addGoal = [](AppState& s) { s.addGoal(Goal{}); };
        const Op switchPage = [](AppState& s) { s.setPage(QStringLiteral("goals")); };
        // The add notifies Goals only. Judging by the last row, the rename's notification also
        // covers net-worth items, so a probe watching NwItems sees just the rename.
        const Op renameGoal = [](AppState& s) {
            Goal g;
            g.id = 1;
            g.name = QStringLiteral("House");
            s.addGoal(g);
            g.name = QStringLiteral("Home");
            s.updateGoal(g);
        };
        QTest::newRow("goal added, goals watched")
            << StateParts(StatePart::Goals) << addGoal
            << QList<StateParts>{StateParts(StatePart::Goals)};
        // kItemParts leaves Goals out, so adding a goal must not refresh an item watcher.
        QTest::newRow("goal added, items watched")
            << StateParts(kItemParts) << addGoal << QList<StateParts>{};
        QTest::newRow("page switch, items and month watched")
            << (kItemParts | StatePart::Month) << switchPage << QList<StateParts>{};
        QTest::newRow("page switch, page watched")
            << StateParts(StatePart::Page) << switchPage
            << QList<StateParts>{StateParts(StatePart::Page)};
        // Only the watched part of a wider notification is passed on.
        QTest::newRow("goal renamed, net-worth items watched")
            << StateParts(StatePart::NwItems) << renameGoal
            << QList<StateParts>{StateParts(StatePart::NwItems)};
    }
    // The probe is built before the operation runs, so it hears every notification the operation
    // sends.
    void refreshesOnlyForWatchedParts() {
        QFETCH(StateParts, watched);
        QFETCH(Op, op);
        QFETCH(QList<StateParts>, expected);
        AppState state;
        ProbeModel model(&state, watched);
        op(state);
        QCOMPARE(model.calls, expected);
    }

    // A paused model refreshes nothing, then once with everything it missed, and follows
    // each change again from then on.
    void pausedCatchesUpOnceResumed_data() {
        QTest::addColumn<StateParts>("watched");
        QTest::addColumn<Op>("whilePaused");
        QTest::addColumn<QList<StateParts>>("onResume");
        const Op addGoal = [](AppState& s) { s.addGoal(Goal{}); };
        const Op addExpense = [](AppState& s) {
            ExpenseItem e;
            e.id = 7;
            e.monthYear = QStringLiteral("2025-01");
            s.addExpItem(e);
        };
        // Two goal adds around one expense add; the first row expects these three changes to
        // arrive as one refresh.
        const Op both = [=](AppState& s) {
            addGoal(s);
            addExpense(s);
            addGoal(s);
        };
        QTest::newRow("several changes, one refresh with all of them")
            << (StatePart::Goals | StatePart::ExpItems) << both
            << QList<StateParts>{StatePart::Goals | StatePart::ExpItems};
        QTest::newRow("only the watched part is kept")
            << StateParts(StatePart::ExpItems) << both
            << QList<StateParts>{StateParts(StatePart::ExpItems)};
        QTest::newRow("unwatched change")
            << StateParts(StatePart::Goals) << addExpense << QList<StateParts>{};
        // Nothing changes while paused, so resuming must not refresh.
        QTest::newRow("no change")
            << StateParts(StatePart::Goals) << Op([](AppState&) {}) << QList<StateParts>{};
    }
    void pausedCatchesUpOnceResumed() {
        QFETCH(StateParts, watched);
        QFETCH(Op, whilePaused);
        QFETCH(QList<StateParts>, onResume);
        AppState state;
        ProbeModel model(&state, watched);
        // While paused, changes must be held back instead of reaching refresh.
        model.setPaused(true);
        whilePaused(state);
        QVERIFY(model.calls.isEmpty());
        model.setPaused(false);
        QCOMPARE(model.calls, onResume);
        // Resumed again, it does not refresh for what it has caught up on.
        model.setPaused(true);
        // A pause and resume with nothing missed in between must not repeat the refresh already
        // given.
        model.setPaused(false);
        QCOMPARE(model.calls, onResume);
        model.calls.clear();
        state.addGoal(Goal{});
        // Once resumed, each goal add refreshes at once, once if Goals is watched and not at all
        // otherwise.
        QCOMPARE(model.calls.size(), watched.testFlag(StatePart::Goals) ? 1 : 0);
    }
};

PNO_TEST_MAIN(TstViewModel)
#include "tst_view_model.moc"
