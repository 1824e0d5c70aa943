import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Pennaro

// One savings goal: name, "Auto" badge and months left, percent and amounts, progress bar,
// notes, and the "to go" line with Edit and Delete. The figures come formatted from GoalsModel.
Item {
    id: root

    required property string goalKey
    required property string name
    required property color goalColor
    required property bool linked
    required property string monthsLeftText
    required property string percentText
    required property string amountsText
    required property real fill
    required property string description
    required property string remainingText
    required property bool full
    required property bool overdue
    required property string perMonthText
    required property string perMonthExact
    required property string amountsExact

    signal editRequested(string goalKey)
    signal deleteRequested(string goalKey)

    implicitHeight: content.implicitHeight + 32
    // The card is a Tab stop of its own: Enter edits the goal, Delete asks to delete it.
    activeFocusOnTab: true
    Keys.onReturnPressed: root.editRequested(root.goalKey)
    Keys.onEnterPressed: root.editRequested(root.goalKey)
    Keys.onDeletePressed: root.deleteRequested(root.goalKey)
    Accessible.role: Accessible.Button
    Accessible.name: root.name + ", " + root.percentText + ", " + root.amountsExact
    Accessible.focusable: true

    // The goal's colour shows as a 4-pixel band along the left edge.
    Rectangle {
        anchors.fill: parent
        radius: Theme.cardRadius
        color: root.goalColor
    }
    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: 4
        radius: Theme.cardRadius
        color: Theme.card
    }

    ColumnLayout {
        id: content
        x: 20
        y: 16
        width: root.width - 36
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 4

                TitleText {
                    objectName: "goalName"
                    Layout.fillWidth: true
                    text: root.name
                    elide: Text.ElideRight
                    font.pixelSize: 15
                }
                RowLayout {
                    visible: root.linked || root.monthsLeftText.length > 0
                    spacing: 6

                    Rectangle {
                        objectName: "autoBadge"
                        visible: root.linked
                        implicitWidth: autoText.implicitWidth + 12
                        implicitHeight: autoText.implicitHeight + 4
                        radius: 6
                        color: Theme.alpha(Theme.neutral, 26)
                        border.width: 1
                        border.color: Theme.alpha(Theme.neutral, 90)

                        CaptionText {
                            id: autoText
                            anchors.centerIn: parent
                            text: "Auto"
                            color: Theme.neutral
                            font.pixelSize: 10
                            font.weight: Font.Bold
                        }
                    }
                    CaptionText {
                        objectName: "monthsLeft"
                        visible: root.monthsLeftText.length > 0 && !root.overdue
                        text: root.monthsLeftText
                        color: root.full ? Theme.positive : Theme.textLight
                        font.weight: Font.Medium
                    }
                    // An active goal past its deadline: a red mark instead of the grey text.
                    Rectangle {
                        objectName: "overdueBadge"
                        visible: root.overdue
                        implicitWidth: overdueText.implicitWidth + 12
                        implicitHeight: overdueText.implicitHeight + 4
                        radius: 6
                        color: Theme.negativeTint
                        border.width: 1
                        border.color: Theme.alpha(Theme.negative, 90)

                        CaptionText {
                            id: overdueText
                            anchors.centerIn: parent
                            text: root.monthsLeftText
                            color: Theme.negative
                            font.weight: Font.Bold
                        }
                    }
                }
            }
            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                spacing: 2

                HeadingText {
                    objectName: "goalPercent"
                    Layout.alignment: Qt.AlignRight
                    text: root.percentText
                    color: root.goalColor
                    font.pixelSize: 20
                }
                CaptionText {
                    objectName: "goalAmounts"
                    Layout.alignment: Qt.AlignRight
                    text: root.amountsText
                    activeFocusOnTab: true
                    Accessible.role: Accessible.StaticText
                    Accessible.name: root.name + ": " + root.amountsExact

                    ExactAmountTip {
                        text: root.amountsExact
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 8
            radius: 4
            color: Theme.divider

            Rectangle {
                objectName: "goalBar"
                width: parent.width * root.fill
                height: parent.height
                radius: 4
                color: root.goalColor
                Behavior on width {
                    NumberAnimation {
                        duration: 300
                        easing.type: Easing.OutCubic
                    }
                }
            }
        }

        HintText {
            objectName: "perMonth"
            Layout.fillWidth: true
            visible: root.perMonthText.length > 0
            text: root.perMonthText
            wrapMode: Text.Wrap
            color: Theme.textDark
            font.pixelSize: 13
            activeFocusOnTab: root.perMonthText.length > 0
            Accessible.role: Accessible.StaticText
            Accessible.name: root.perMonthExact

            ExactAmountTip {
                text: root.perMonthExact
            }
        }

        HintText {
            Layout.fillWidth: true
            visible: root.description.length > 0
            text: root.description
            wrapMode: Text.Wrap
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            HintText {
                objectName: "remaining"
                Layout.fillWidth: true
                text: root.remainingText
                color: root.overdue ? Theme.negative : Theme.textGrey
                elide: Text.ElideRight
                font.pixelSize: 13
                font.weight: Font.Medium
            }
            PnoPillButton {
                objectName: "editGoal"
                text: "Edit"
                outlined: true
                tint: root.goalColor
                implicitHeight: 36
                leftPadding: 16
                rightPadding: 16
                Accessible.name: "Edit " + root.name
                onClicked: root.editRequested(root.goalKey)
            }
            PnoSoftButton {
                objectName: "deleteGoal"
                text: "Delete"
                tint: Theme.negative
                fill: Theme.negativeTint
                Accessible.name: "Delete " + root.name
                onClicked: root.deleteRequested(root.goalKey)
            }
        }
    }

    FocusRing {
        objectName: "focusRing"
        shown: root.activeFocus
        cornerRadius: Theme.cardRadius
    }
}
