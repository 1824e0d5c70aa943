import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Pennaro

// One active goal: name and percent, a progress bar, the amounts and the time left. Tapping
// it asks for the sheet of its linked assets.
ItemDelegate {
    id: root

    // One row of DashboardModel.goalRows.
    required property double goalId
    required property string name
    required property color goalColor
    required property real progress
    required property string percentText
    required property string amountText
    required property string deadlineText
    required property bool overdue
    required property string amountExact
    required property bool reached

    readonly property real cornerRadius: 10

    padding: 0
    implicitHeight: content.implicitHeight + 20
    // A Tab stop like the other rows that open something, so the sheet is a key away.
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
    Accessible.name: root.name + ", " + root.percentText + ", " + root.amountText
                     + (root.deadlineText.length > 0 ? ", " + root.deadlineText : "")
    Accessible.description: root.amountExact
    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: root.cornerRadius
            color: root.down ? Qt.darker(Theme.subtleFill, 1.04) : Theme.subtleFill
            clip: true
            Rectangle {
                width: 3
                height: parent.height
                color: root.goalColor
            }
        }
        // Outside the clipped fill, so the ring shows whole.
        FocusRing {
            shown: root.visualFocus
            cornerRadius: root.cornerRadius
        }
    }

    // The ids inside make this item immediate, which is intended: it replaces the style's own.
    contentItem: Item { // qmllint disable deferred-property-id
        ColumnLayout {
            id: content
            x: 12
            y: 10
            width: parent.width - 24
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                TitleText {
                    Layout.fillWidth: true
                    text: root.name
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.weight: Font.DemiBold
                }
                TitleText {
                    text: root.percentText
                    color: root.goalColor
                }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: 6
                implicitHeight: 5
                radius: 3
                color: Theme.divider
                Rectangle {
                    width: parent.width * Math.max(0, Math.min(1, root.progress))
                    height: parent.height
                    radius: 3
                    color: root.goalColor
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 5
                spacing: 8
                HintText {
                    Layout.fillWidth: true
                    text: root.amountText
                    elide: Text.ElideRight

                    ExactAmountTip {
                        text: root.amountExact
                        focusItem: null
                    }
                }
                HintText {
                    objectName: "goalDeadline"
                    visible: root.deadlineText.length > 0
                    text: root.deadlineText
                    color: root.reached ? Theme.positive : root.overdue ? Theme.negative : Theme.textGrey
                    font.weight: root.overdue ? Font.Bold : Font.Normal
                }
            }
        }
    }
}
