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
    ProbeModel(AppState* state, StateParts watched) : ViewModel(state, watched, nullptr) {}
    QList<StateParts> calls;

protected:
    void refresh(StateParts parts) override { calls.append(parts); }
};

using Op = std::function<void(AppState&)>;

} // namespace

class TstViewModel : public QObject {
    Q_OBJECT
private slots:
    void refreshesOnlyForWatchedParts_data() {
        QTest::addColumn<StateParts>("watched");
        QTest::addColumn<Op>("op");
        QTest::addColumn<QList<StateParts>>("expected");
        const Op addGoal = [](AppState& s) { s.addGoal(Goal{}); };
        const Op switchPage = [](AppState& s) { s.setPage(QStringLiteral("goals")); };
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
    void refreshesOnlyForWatchedParts() {
        QFETCH(StateParts, watched);
        QFETCH(Op, op);
        QFETCH(QList<StateParts>, expected);
        AppState state;
        ProbeModel model(&state, watched);
        op(state);
        QCOMPARE(model.calls, expected);
    }
};

PNO_TEST_MAIN(TstViewModel)
#include "tst_view_model.moc"
