pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Pennaro

// Progress of the active goals: the overall share, the count and one GoalRow per goal, two
// to a line when the body is at least 560 wide (a last odd row keeps to the left column).
//   model: the DashboardModel
//   signals: add(), goalTapped(goalId, name, color)
ChartCard {
    id: root

    required property DashboardModel model
    readonly property bool empty: root.model.activeGoalCount === 0
    readonly property real bodyWidth: root.width - 2 * root.padding
    readonly property bool twoColumns: root.bodyWidth >= 560

    signal goalTapped(double goalId, string name, color goalColor)

    title: "Goals"
    showAdd: true
    addName: "Add goal"

    EmptyState {
        visible: root.empty
        Layout.fillWidth: true
        message: "No active goals"
    }

    RowLayout {
        visible: !root.empty
        Layout.fillWidth: true
        spacing: 20

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                TitleText {
                    objectName: "goalsOverall"
                    text: root.model.goalsOverallText
                    font.weight: Font.DemiBold
                }
                HintText {
                    objectName: "goalsAmounts"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    text: root.model.goalsAmountText
                    elide: Text.ElideRight
                    font.pixelSize: 13
                }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 6
                radius: 4
                color: Theme.divider
                Rectangle {
                    width: parent.width * root.model.goalsBarFraction
                    height: parent.height
                    radius: 4
                    color: Theme.neutral
                }
            }
        }
        ColumnLayout {
            spacing: 0
            AmountText {
                objectName: "goalsCount"
                Layout.alignment: Qt.AlignHCenter
                text: root.model.activeGoalCount
                font.pixelSize: 24
                font.weight: Font.Bold
            }
            CaptionText {
                Layout.alignment: Qt.AlignHCenter
                text: "GOALS"
                color: Theme.textGrey
                font.pixelSize: 10
                font.letterSpacing: 0.8
            }
        }
    }
    Rectangle {
        visible: !root.empty
        Layout.fillWidth: true
        Layout.topMargin: 16
        Layout.bottomMargin: 12
        implicitHeight: 1
        color: Theme.divider
    }
    // A positioner, not a GridLayout: the layout, made between frames, now and then never
    // placed a row its Repeater added. The rows take their width from the card, never from the
    // grid, so the grid's size cannot feed back into them.
    Grid {
        id: grid
        visible: !root.empty
        Layout.fillWidth: true
        Layout.preferredWidth: 0
        Layout.bottomMargin: root.twoColumns ? 0 : 10
        columns: root.twoColumns ? 2 : 1
        columnSpacing: 12
        rowSpacing: 10

        Repeater {
            model: root.model.goalRows
            delegate: GoalRow {
                id: goalRow
                objectName: "goalRow_" + goalRow.goalId
                width: root.twoColumns ? (root.bodyWidth - grid.columnSpacing) / 2 : root.bodyWidth
                onClicked: root.goalTapped(goalRow.goalId, goalRow.name, goalRow.goalColor)
            }
        }
    }
}
