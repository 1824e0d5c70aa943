pragma Singleton
import QtQuick
import Pennaro

// GoalEditor (singleton): opens the goal editor from any page.
//   showGoalModal(host, goalKey): GoalModal
//     host     any item of the window the sheet should rise in (e.g. the calling page)
//     goalKey  "" for a new goal (saved with addGoal), or a GoalsModel row key to edit that
//              goal as resolved for the selected month (saved with updateGoal)
//   The sheet destroys itself once closed; the returned object is for tests and scenes.
QtObject {
    id: root

    readonly property Component modalComponent: Component {
        GoalModal {}
    }

    function showGoalModal(host: Item, goalKey: string) {
        const modal = root.modalComponent.createObject(host, { goalKey: goalKey })
        modal.closed.connect(modal.destroy)
        modal.open()
        return modal
    }
}
