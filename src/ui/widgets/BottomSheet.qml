pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Templates as T
import Pennaro

// The modal sheet every record editor and the linked-items list rise in. Put the content in
// `contentItem`-less children: they land in a scrolling column as wide as the sheet.
//   title       the header text; the "×" box beside it closes the sheet
//   maxHeightRatio  at most this share of the window's height (the content scrolls beyond)
//   showHandle  the small grey drag handle above the header
// Esc and a click on the dimmed window close it, as does close().
//   editsData   a record editor: while the data is read-only it does not open but says why
//   submitButton  what Enter in a one-line field presses, as the sheet's primary button
// It opens with focus in its first field and hands focus back to where it was on closing.
Popup {
    id: root

    property string title
    property bool editsData: true
    property real maxHeightRatio: 0.9
    property bool showHandle: true
    default property alias content: column.data
    // Popup already has a (final) contentWidth: the width the content column gives its children.
    readonly property real bodyWidth: column.width
    property T.AbstractButton submitButton
    readonly property FocusReturn focusReturn: FocusReturn {
        popup: root
    }

    function submitFromKey(event: KeyEvent) {
        if (root.submitButton && root.submitButton.visible && root.submitButton.enabled)
            root.submitButton.clicked()
        else
            event.accepted = false
    }

    parent: Overlay.overlay
    onAboutToShow: {
        if (root.editsData && App.refuseEdit())
            root.close()
    }
    onOpened: {
        // The column comes before the "×" box in the chain only from the column itself.
        const first = column.nextItemInFocusChain(true)
        if (first && first !== closeBox)
            first.forceActiveFocus(Qt.TabFocusReason)
    }
    modal: true
    Overlay.modal: Scrim {}
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 0
    width: parent ? Math.min(parent.width, 720) : 0
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0
    height: Math.min(header.implicitHeight + column.implicitHeight + 48,
                     (parent ? parent.height : 0) * root.maxHeightRatio)

    enter: Transition {
        NumberAnimation {
            property: "y"
            from: root.parent ? root.parent.height : 0
            to: root.parent ? root.parent.height - root.height : 0
            duration: 250
            easing.type: Easing.OutCubic
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "y"
            to: root.parent ? root.parent.height : 0
            duration: 200
            easing.type: Easing.InCubic
        }
    }

    background: Item {
        clip: true
        Rectangle {
            // Only the top corners are rounded: the bottom edge runs off the window.
            anchors.fill: parent
            anchors.bottomMargin: -24
            radius: 24
            color: Theme.card
        }
    }

    // The ids inside make this item immediate, which is intended: it replaces the style's own.
    contentItem: Item { // qmllint disable deferred-property-id
        // A one-line field lets Enter through; a multi-line one keeps it for a new line.
        Keys.onReturnPressed: event => root.submitFromKey(event)
        Keys.onEnterPressed: event => root.submitFromKey(event)

        Column {
            id: header
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.topMargin: 10
            anchors.leftMargin: 20
            anchors.rightMargin: 20
            spacing: 10

            Rectangle {
                visible: root.showHandle
                anchors.horizontalCenter: parent.horizontalCenter
                width: 40
                height: 4
                radius: 2
                color: Theme.border
            }
            Item {
                width: parent.width
                height: 34
                Text {
                    anchors.left: parent.left
                    anchors.right: closeBox.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.title
                    font.pixelSize: 20
                    font.weight: Font.Bold
                    color: Theme.textDark
                    elide: Text.ElideRight
                }
                AbstractButton {
                    id: closeBox
                    anchors.right: parent.right
                    width: 34
                    height: 34
                    Accessible.name: qsTr("Close")
                    onClicked: root.close()
                    background: Rectangle {
                        radius: 10
                        color: Theme.pageBackground
                    }
                    contentItem: Text {
                        text: "×"
                        font.pixelSize: 20
                        color: Theme.textDark
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }

        Flickable {
            id: flick
            anchors.top: header.bottom
            anchors.topMargin: 16
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            contentHeight: column.implicitHeight + 24
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: column
                x: 20
                width: flick.width - 40
                spacing: 12
            }
        }
    }
}
