pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Pennaro

// The savings goals: overall progress, the active goals, the completed ones, and the add
// button. Everything shown comes from GoalsModel; editing opens the shared goal editor.
Item {
    id: root

    GoalsModel {
        id: goals
        // A page made ahead and kept hidden catches up as it is shown.
        paused: !root.visible
    }

    // Opens the goal editor: "" for a new goal, or a GoalsModel row key. The sheet destroys
    // itself once closed; the returned object is for tests and scenes.
    function showGoalModal(goalKey: string): GoalModal {
        const modal = goalModalComponent.createObject(root, { goalKey: goalKey }) as GoalModal
        modal.closed.connect(modal.destroy)
        modal.open()
        return modal
    }
    function editGoal(goalKey: string) {
        root.showGoalModal(goalKey)
    }

    Shortcut {
        objectName: "newShortcut"
        sequence: "Ctrl+N"
        // A screen made ahead stays hidden until shown; its shortcut waits with it.
        enabled: root.visible
        onActivated: root.showGoalModal("")
    }
    Component {
        id: goalModalComponent
        GoalModal {}
    }

    // Asks before a delete, saying how many net-worth items lose their link.
    function askDelete(goalKey: string) {
        const question = goals.deleteQuestion(goalKey)
        if (question.length > 0)
            deleteDialog.ask(goalKey, question)
    }

    DeleteGoalDialog {
        id: deleteDialog
        objectName: "deleteGoalDialog"
        onConfirmed: goalKey => goals.deleteGoal(goalKey)
    }

    Flickable {
        id: flick
        objectName: "goalsFlick"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + Theme.pagePadding + 80
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollBar.vertical: ScrollBar {}

        readonly property FocusScroller focusScroller: FocusScroller {
            flickable: flick
        }

        ColumnLayout {
            id: column
            y: Theme.pagePadding
            width: Math.min(720, flick.width - 2 * Theme.pagePadding)
            x: (flick.width - width) / 2
            spacing: 12

            PnoCard {
                objectName: "goalsSummary"
                Layout.fillWidth: true
                padding: 20

                RowLayout {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    spacing: 20

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 8

                        CaptionText {
                            text: "OVERALL PROGRESS"
                            color: Theme.textGrey
                            font.weight: Font.Bold
                            font.letterSpacing: 1
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8

                            HeadingText {
                                objectName: "summaryPercent"
                                text: goals.percentText
                                font.pixelSize: 22
                            }
                            HintText {
                                objectName: "summaryTotals"
                                Layout.fillWidth: true
                                horizontalAlignment: Text.AlignRight
                                text: goals.totalsText
                                elide: Text.ElideLeft
                                font.pixelSize: 13

                                ExactAmountTip {
                                    text: goals.totalsExact
                                }
                            }
                        }
                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: 10
                            radius: 5
                            color: Theme.divider

                            Rectangle {
                                objectName: "summaryBar"
                                width: parent.width * goals.summaryFill
                                height: parent.height
                                radius: 5
                                color: Theme.neutral
                            }
                        }
                    }
                    ColumnLayout {
                        spacing: 0

                        AmountText {
                            objectName: "goalCount"
                            Layout.alignment: Qt.AlignHCenter
                            text: goals.goalCount
                            color: Theme.accent
                            font.weight: Font.Bold
                        }
                        CaptionText {
                            Layout.alignment: Qt.AlignHCenter
                            text: "GOALS"
                            color: Theme.textGrey
                            font.weight: Font.Bold
                            font.letterSpacing: 1
                        }
                    }
                }
            }

            EmptyState {
                objectName: "goalsEmpty"
                Layout.fillWidth: true
                visible: goals.emptyMessage.length > 0
                message: goals.emptyMessage
            }

            Repeater {
                objectName: "activeGoals"
                model: goals.active

                GoalCard {
                    Layout.fillWidth: true
                    onEditRequested: key => root.editGoal(key)
                    onDeleteRequested: key => root.askDelete(key)
                }
            }

            RowLayout {
                objectName: "completedHeader"
                Layout.topMargin: 8
                visible: goals.completedHeader.length > 0
                spacing: 6

                Icon {
                    name: "check_circle"
                    size: 18
                    color: Theme.positive
                }
                TitleText {
                    text: goals.completedHeader
                    color: Theme.positive
                }
            }

            Repeater {
                objectName: "completedGoals"
                model: goals.completed

                GoalCard {
                    Layout.fillWidth: true
                    onEditRequested: key => root.editGoal(key)
                    onDeleteRequested: key => root.askDelete(key)
                }
            }
        }
    }

    PnoFab {
        objectName: "addGoal"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        label: "Add Goal"
        color: Theme.accent
        extended: root.width >= 420
        onClicked: root.showGoalModal("")
    }
}
