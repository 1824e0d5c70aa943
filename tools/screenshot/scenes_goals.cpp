// Pictures of the goals page (no goals, active and completed goals, an overdue goal) and the
// goal editor in both modes and with its messages.
#include "app_bridge.h"
#include "app_constants.h"
#include "app_state.h"
#include "clock.h"
#include "goal_form_model.h"
#include "goals_model.h"
#include "keyed_rows_model.h"
#include "pages.h"
#include "shooter.h"

#include <QMetaObject>
#include <QQuickWindow>

namespace {

using namespace shots;

// Returns the first child of type T under the window, or null.
template <typename T> T* find(SceneContext& c) {
    return c.window->findChild<T*>();
}

void showGoals(SceneContext& c) {
    c.bridge->setPage(pno::pageKey(pno::Page::Goals));
    settle(300);
}

// Asks the goals screen to open its editor. An empty key opens it for a new goal, a goal key opens
// it for editing.
void openEditor(SceneContext& c, const QString& key) {
    if (QObject* screen = c.window->findChild<QObject*>(QStringLiteral("goalsScreen")))
        QMetaObject::invokeMethod(screen, "editGoal", Q_ARG(QString, key));
}

// The 400 ms settle lets the modal finish closing before the next editor opens.
void closeEditor(SceneContext& c) {
    if (QObject* modal = c.window->findChild<QObject*>(QStringLiteral("goalModal")))
        QMetaObject::invokeMethod(modal, "close");
    settle(400);
}

// Adds a completed goal and one whose deadline has passed, so both sections show.
void addSampleGoals(pno::AppState& state) {
    // Ids now and now+1 keep the two goals distinct. The first goal's current amount equals its
    // target, and the second has a deadline at the third month label.
    const qint64 now = pno::Clock::nowMillis();
    pno::Goal done;
    done.id = now;
    done.name = QStringLiteral("New laptop");
    done.target = 90000;
    done.current = 90000;
    done.colorValue = pno::kPalette[5];
    state.addGoal(done);
    pno::Goal overdue;
    overdue.id = now + 1;
    overdue.name = QStringLiteral("Wedding gift");
    overdue.target = 25000;
    overdue.current = 8000;
    overdue.deadline = pno::kMonths().at(2);
    overdue.description = QStringLiteral("For Priya and Sam");
    overdue.colorValue = pno::kPalette[6];
    state.addGoal(overdue);
}

void goalScenes(SceneContext& c, int width) {
    c.shooter->setWidth(width);
    showGoals(c);
    c.shooter->shoot(QStringLiteral("goals-page"));

    openEditor(c, QString());
    c.shooter->shoot(QStringLiteral("goal-editor-new"), 600);
    if (auto* form = find<pno::GoalFormModel>(c)) {
        // A negative target gives the new-goal editor a message to show.
        form->setTargetText(QStringLiteral("-5"));
        form->save();
        c.shooter->shoot(QStringLiteral("goal-editor-new-errors"));
    }
    closeEditor(c);

    // The goal most worth showing in edit mode: one fed by linked items, else the first.
    const QList<pno::Goal> goals = c.state->resolvedGoals();
    const auto counts = c.state->goalNwLinkCounts();
    const QList<QString> keys = pno::goalKeys(goals);
    if (goals.isEmpty())
        return;
    // The loop below leaves the last goal in list order that has a positive link count. For
    // example, with goals A, B, C and counts B=2 and C=1, C is chosen. With no links, the first
    // key stays.
    QString key = keys.first();
    for (qsizetype i = 0; i < goals.size(); ++i) {
        for (const auto& [id, n] : counts) {
            if (id == goals.at(i).id && n > 0)
                key = keys.at(i);
        }
    }
    openEditor(c, key);
    c.shooter->shoot(QStringLiteral("goal-editor-edit"), 600);
    if (auto* form = find<pno::GoalFormModel>(c)) {
        // A name made only of spaces and a target in letters give the edit mode its messages.
        form->setName(QStringLiteral("  "));
        form->setTargetText(QStringLiteral("abc"));
        form->save();
        c.shooter->shoot(QStringLiteral("goal-editor-edit-errors"));
    }
    closeEditor(c);
}

void goalsScene(SceneContext& c) {
    // The empty picture is taken only when the data starts with no goals.
    if (c.state->goals().isEmpty()) {
        for (int width : c.widths) {
            c.shooter->setWidth(width);
            showGoals(c);
            c.shooter->shoot(QStringLiteral("goals-empty"));
        }
    }
    // The sample goals are added even when goals already exist.
    addSampleGoals(*c.state);
    for (int width : c.widths)
        goalScenes(c, width);
}

const SceneRegistration goals(QStringLiteral("goals"), goalsScene);

} // namespace
