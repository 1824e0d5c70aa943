import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Pennaro

// ChartCard: the white card around every chart and list card.
//   title (string)       shown in upper case, bold and letter-spaced
//   showAdd (bool)       shows the 28 x 28 plus button ("Add entry"); default false
//   addName (string)     what a screen reader calls that button: what it adds
//   signal add()         the plus button was pressed (handler: onAdd)
//   children             the card body, 16 below the header, in a ColumnLayout: give them
//                        Layout.fillWidth: true to take the card's inner width
// The card keeps 16 pixels of space below itself (part of its implicitHeight).
Item {
    id: root

    property string title
    property bool showAdd: false
    property string addName: "Add entry"
    default property alias body: bodyColumn.data

    signal add

    readonly property int padding: 20
    readonly property int spaceBelow: 16

    implicitWidth: Math.max(header.implicitWidth, bodyColumn.implicitWidth) + 2 * root.padding
    implicitHeight: root.padding + header.implicitHeight + 16 + bodyColumn.implicitHeight
                    + root.padding + root.spaceBelow

    // A faint shadow (one pixel down, blurred over about three pixels), then the card.
    Rectangle {
        x: -1
        y: 0
        width: card.width + 2
        height: card.height + 2
        radius: Theme.cardRadius + 1
        color: Theme.shadowFaint
    }
    Rectangle {
        y: 1
        width: card.width
        height: card.height
        radius: Theme.cardRadius
        color: Theme.shadowSoft
    }
    Rectangle {
        id: card
        width: root.width
        height: root.height - root.spaceBelow
        radius: Theme.cardRadius
        color: Theme.card
    }

    RowLayout {
        id: header
        x: root.padding
        y: root.padding
        width: root.width - 2 * root.padding
        spacing: 8

        HintText {
            Layout.fillWidth: true
            Layout.minimumHeight: 28
            verticalAlignment: Text.AlignVCenter
            text: root.title.toUpperCase()
            font.weight: Font.Bold
            font.letterSpacing: 1.2
            elide: Text.ElideRight
        }
        AbstractButton {
            id: addButton
            objectName: "chartCardAdd"
            visible: root.showAdd
            implicitWidth: 28
            implicitHeight: 28
            focusPolicy: Qt.StrongFocus
            Accessible.name: root.addName
            ToolTip.visible: addButton.hovered
            ToolTip.text: "Add entry"
            ToolTip.delay: Theme.tooltipDelay
            onClicked: root.add()

            contentItem: Icon {
                name: "add"
                size: 18
                color: Theme.textGrey
            }
            background: Rectangle {
                radius: 14
                color: addButton.down ? Theme.alpha(Theme.textGrey, 40)
                                      : addButton.hovered ? Theme.alpha(Theme.textGrey, 20) : "transparent"

                FocusRing {
                    shown: addButton.visualFocus
                    cornerRadius: parent.radius
                }
            }
        }
    }

    ColumnLayout {
        id: bodyColumn
        x: root.padding
        y: header.y + header.height + 16
        width: root.width - 2 * root.padding
        spacing: 0
    }
}
