import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Pennaro

// One search result: description over "category · kind", amount over month. Enter, Space or
// a click chooses it.
ItemDelegate {
    id: root

    required property int index
    required property var modelData // {month, kind, category, description, amountText, amountExact, shownMonth}

    signal chosen(int row)

    objectName: "searchResult_" + root.index
    width: ListView.view ? ListView.view.width : implicitWidth
    padding: 10
    leftPadding: 12
    rightPadding: 12
    Accessible.name: root.modelData.description + ", " + root.modelData.category + ", "
                     + root.modelData.kind + ", " + root.modelData.month + ", " + root.modelData.amountExact
    onClicked: root.chosen(root.index)
    // Without the frame's Enter-as-Space (a panel on its own) Enter still chooses.
    Keys.onReturnPressed: root.chosen(root.index)
    Keys.onEnterPressed: root.chosen(root.index)

    contentItem: RowLayout {
        spacing: 12

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            BodyText {
                Layout.fillWidth: true
                text: root.modelData.description.length > 0 ? root.modelData.description : "—"
                elide: Text.ElideRight
                maximumLineCount: 1
                font.weight: Font.DemiBold
            }
            HintText {
                Layout.fillWidth: true
                text: root.modelData.category + " \u00B7 " + root.modelData.kind
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        ColumnLayout {
            spacing: 2
            BodyText {
                Layout.alignment: Qt.AlignRight
                text: root.modelData.amountText
                font.weight: Font.Bold

                ExactAmountTip {
                    text: root.modelData.amountExact
                    focusItem: root
                }
            }
            HintText {
                Layout.alignment: Qt.AlignRight
                text: root.modelData.month
            }
        }
    }
    background: Rectangle {
        radius: 10
        color: root.down ? Theme.pressedCard : root.hovered || root.visualFocus ? Theme.hoverFill : "transparent"
    }
    // Inside the row's edge: the list around the results clips.
    FocusRing {
        objectName: "focusRing"
        anchors.margins: 0
        shown: root.visualFocus
        cornerRadius: 7
    }
}
