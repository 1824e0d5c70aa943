import QtQuick
import QtQuick.Controls.Material
import Pennaro

// A filter chip: a pill with its label; selected, it takes its colour and shows a "×".
// A tap only reports (clicked); the look follows `selected` as the owner passes it.
//   text, tint (the chip's colour), selected
AbstractButton {
    id: root

    property color tint: Theme.accent
    property bool selected: false

    implicitHeight: 32
    // A long label is cut with "…": the chip never grows past the box it flows in.
    implicitWidth: label.implicitWidth + (root.selected ? cross.implicitWidth + row.spacing : 0) + 24
    width: Math.min(root.implicitWidth, root.parent ? root.parent.width : root.implicitWidth)
    focusPolicy: Qt.StrongFocus
    Accessible.name: root.text
    Accessible.checkable: true
    Accessible.checked: root.selected

    // The ids inside make this item immediate, which is intended: it replaces the style's own.
    contentItem: Item { // qmllint disable deferred-property-id
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6

            HintText {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(label.implicitWidth, root.width - 24 - (root.selected ? cross.implicitWidth + row.spacing : 0))
                elide: Text.ElideRight
                text: root.text
                color: root.selected ? root.tint : Theme.textGrey
                font.pixelSize: 13
                font.weight: root.selected ? Font.Bold : Font.Medium
                Behavior on color {
                    ColorAnimation {
                        duration: 150
                    }
                }
            }
            TitleText {
                id: cross
                anchors.verticalCenter: parent.verticalCenter
                visible: root.selected
                text: "×"
                color: Theme.alpha(root.tint, 180)
                font.pixelSize: 15
            }
        }
    }
    background: Rectangle {
        radius: 20
        color: root.selected ? Theme.alpha(root.tint, 24) : Theme.card
        border.width: 1.5
        border.color: root.selected ? root.tint : Theme.outline
        Behavior on color {
            ColorAnimation {
                duration: 150
            }
        }
        Behavior on border.color {
            ColorAnimation {
                duration: 150
            }
        }
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    FocusRing {
        objectName: "focusRing"
        shown: root.visualFocus
        cornerRadius: 20
    }
}
