import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pennaro

// One month of the emergency-fund log: month and note, balance and contribution. A tap (or
// Enter) asks to correct it.
AbstractButton {
    id: root

    required property string entryKey
    required property string monthLabel
    required property string note
    required property string balanceText
    required property string balanceExact
    required property string contributionText
    required property bool last

    signal editRequested(string key)

    objectName: "efLogRow_" + root.entryKey
    implicitHeight: row.implicitHeight + 24
    focusPolicy: Qt.StrongFocus
    Accessible.name: "Edit entry " + root.monthLabel + ", " + root.balanceExact
    onClicked: root.editRequested(root.entryKey)
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
    background: Rectangle {
        color: root.hovered ? Theme.pageBackground : "transparent"
        radius: 6
        FocusRing {
            shown: root.visualFocus
            cornerRadius: parent.radius
        }
    }
    contentItem: Item {}

    RowLayout {
        id: row
        y: 12
        width: root.width
        spacing: 12

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            TitleText {
                objectName: "logMonth"
                Layout.fillWidth: true
                text: root.monthLabel
                elide: Text.ElideRight
            }
            HintText {
                Layout.fillWidth: true
                visible: root.note.length > 0
                text: root.note
                wrapMode: Text.Wrap
            }
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 2

            TitleText {
                objectName: "logBalance"
                Layout.alignment: Qt.AlignRight
                text: root.balanceText

                ExactAmountTip {
                    text: root.balanceExact
                    focusItem: root
                }
            }
            HintText {
                Layout.alignment: Qt.AlignRight
                visible: root.contributionText.length > 0
                text: root.contributionText
                color: Theme.positive
                font.weight: Font.Medium
            }
        }
    }
    Rectangle {
        visible: !root.last
        anchors.bottom: parent.bottom
        width: root.width
        height: 1
        color: Theme.divider
    }
}
