pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pennaro

// One rule under its source: arrow, destination, amount and day. A tap edits; the bin deletes.
Item {
    id: root

    required property var modelData // {ruleKey, toName, amountText}
    required property int index
    property color sourceColor: Theme.neutral

    signal editRequested(string ruleKey)
    signal deleteRequested(string ruleKey)

    objectName: "ruleRow_" + root.modelData.ruleKey
    implicitHeight: 40

    // Rows after the first are set off by a thin line.
    Rectangle {
        visible: root.index > 0
        width: parent.width
        height: 1
        color: Theme.divider
    }

    MouseArea {
        id: tapArea
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.editRequested(root.modelData.ruleKey)
    }
    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 1
        radius: 6
        color: tapArea.containsMouse ? Theme.alpha(root.sourceColor, 14) : "transparent"
    }

    RowLayout {
        anchors.fill: parent
        anchors.topMargin: 1
        spacing: 8

        Icon {
            name: "arrow_forward"
            size: 16
            color: root.sourceColor
        }
        HintText {
            objectName: "destinationName"
            Layout.fillWidth: true
            text: root.modelData.toName
            color: Theme.textDark
            font.pixelSize: 13
            font.weight: Font.Bold
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        HintText {
            objectName: "amountText"
            text: root.modelData.amountText
            color: root.sourceColor
            font.weight: Font.Bold

            ExactAmountTip {
                text: root.modelData.amountExact
            }
        }
        AbstractButton {
            id: bin
            objectName: "deleteRuleButton"
            implicitWidth: 28
            implicitHeight: 28
            Accessible.name: "Delete rule"
            ToolTip.visible: bin.hovered
            ToolTip.text: "Delete rule"
            ToolTip.delay: Theme.tooltipDelay
            onClicked: root.deleteRequested(root.modelData.ruleKey)
            contentItem: Icon {
                name: "delete_outline"
                size: 18
                color: Theme.negative
            }
            background: Rectangle {
                radius: 14
                color: bin.down ? Theme.negativeTintPressed : bin.hovered ? Theme.negativeTint : "transparent"
            }
        }
    }
}
