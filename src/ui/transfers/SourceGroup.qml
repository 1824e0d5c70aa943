pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Pennaro

// The box of one source account: its name, colour and total, then one row per rule.
Rectangle {
    id: root

    required property string groupKey
    required property string name
    required property color groupColor
    required property string totalText
    required property string totalExact
    required property var rules // list of {ruleKey, toName, amountText}

    signal editRequested(string ruleKey)
    signal deleteRequested(string ruleKey)

    objectName: "sourceGroup_" + root.groupKey
    implicitHeight: column.implicitHeight + 24
    radius: 12
    color: Theme.card
    border.width: 1
    border.color: Theme.border

    ColumnLayout {
        id: column
        x: 14
        y: 12
        width: root.width - 28
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Rectangle {
                implicitWidth: 10
                implicitHeight: 10
                radius: 2
                color: root.groupColor
            }
            HintText {
                objectName: "sourceName"
                Layout.fillWidth: true
                text: root.name
                color: Theme.textDark
                font.pixelSize: 13
                font.weight: Font.Bold
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            CaptionText {
                objectName: "groupTotal"
                visible: root.totalText.length > 0
                text: root.totalText
                color: root.groupColor
                font.weight: Font.Bold

                ExactAmountTip {
                    text: root.totalExact
                }
            }
        }

        Repeater {
            model: root.rules
            delegate: RuleRow {
                Layout.fillWidth: true
                Layout.leftMargin: 18
                sourceColor: root.groupColor
                onEditRequested: key => root.editRequested(key)
                onDeleteRequested: key => root.deleteRequested(key)
            }
        }
    }
}
