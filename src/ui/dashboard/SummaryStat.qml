import QtQuick
import QtQuick.Layouts
import Pennaro

// One figure line: the label at the start, the value at the end; tappable when asked.
Item {
    id: root

    property string label
    property string value
    property bool tappable: false
    // The exact amount, in a tooltip on hover or keyboard focus and in the accessible name.
    property string exact


    signal tapped

    implicitHeight: row.implicitHeight
    implicitWidth: row.implicitWidth
    activeFocusOnTab: root.exact.length > 0 || root.tappable
    Accessible.role: root.tappable ? Accessible.Button : Accessible.StaticText
    Accessible.name: root.label + ": " + (root.exact.length > 0 ? root.exact : root.value)
    Keys.onPressed: event => {
        if (root.tappable && (event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                              || event.key === Qt.Key_Space)) {
            event.accepted = true
            root.tapped()
        }
    }

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 12

        BodyText {
            Layout.fillWidth: true
            text: root.label
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.textGrey
        }
        TitleText {
            objectName: "statValue"
            Layout.maximumWidth: row.width * 0.6
            text: root.value
            elide: Text.ElideRight
            maximumLineCount: 1
            horizontalAlignment: Text.AlignRight
        }
    }
    Rectangle {
        visible: root.activeFocus
        anchors.fill: parent
        anchors.margins: -3
        radius: 4
        color: "transparent"
        border.width: 1
        border.color: Theme.accent
    }
    ExactAmountTip {
        text: root.exact
    }
    HoverHandler {
        enabled: root.tappable
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        enabled: root.tappable
        onTapped: root.tapped()
    }
}
