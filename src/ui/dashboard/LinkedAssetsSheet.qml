pragma ComponentBehavior: Bound
import QtQuick
import Pennaro

// The net-worth items linked to a goal or to the emergency fund, as they were when opened.
//   accent: the badge colour; items: [{description, category, amountText}]; emptyText
//   actionText: a button under the list when not empty; pressing it closes the sheet and
//   emits actionTriggered
BottomSheet {
    id: root

    editsData: false

    property color accent: Theme.neutral
    property var items: []
    property string emptyText: "No assets linked yet"
    property string actionText
    signal actionTriggered

    maxHeightRatio: 0.7

    BodyText {
        objectName: "sheetEmpty"
        visible: root.items.length === 0
        width: parent.width
        topPadding: 24
        bottomPadding: 24
        horizontalAlignment: Text.AlignHCenter
        text: root.emptyText
        wrapMode: Text.Wrap
        color: Theme.textGrey
    }

    Column {
        visible: root.items.length > 0
        width: parent.width
        spacing: 0

        Repeater {
            model: root.items
            delegate: Item {
                id: entry

                required property var modelData
                required property int index

                objectName: "sheetEntry_" + entry.index
                width: parent.width
                height: line.implicitHeight + 24 + (entry.index > 0 ? 1 : 0)

                Rectangle {
                    visible: entry.index > 0
                    width: parent.width
                    height: 1
                    color: Theme.hoverFill
                }
                Row {
                    id: line
                    y: 12 + (entry.index > 0 ? 1 : 0)
                    width: parent.width
                    spacing: 12

                    Column {
                        width: line.width - amount.width - line.spacing
                        spacing: 4
                        TitleText {
                            width: parent.width
                            text: entry.modelData.description
                            elide: Text.ElideRight
                            font.weight: Font.DemiBold
                        }
                        PnoBadge {
                            label: entry.modelData.category
                            color: root.accent
                        }
                    }
                    TitleText {
                        id: amount
                        anchors.verticalCenter: parent.verticalCenter
                        text: entry.modelData.amountText
                    }
                }
            }
        }
    }

    PnoPillButton {
        objectName: "sheetAction"
        visible: root.actionText.length > 0
        width: parent.width
        implicitHeight: 44
        outlined: true
        tint: root.accent
        text: root.actionText
        onClicked: {
            root.close()
            root.actionTriggered()
        }
    }
}
