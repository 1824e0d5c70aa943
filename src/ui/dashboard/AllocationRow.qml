import QtQuick
import QtQuick.Layouts
import Pennaro

// One category of the allocation card: swatch, name, amount, actual share and the planned
// share, which becomes a field while editing. One row of AssetAllocationModel.
Item {
    id: root

    required property int index
    required property string category
    required property color groupColor
    required property string amountText
    required property string actualText
    required property string plannedText
    required property string fieldText
    required property bool invalid
    required property string differenceText
    required property string differenceExact
    required property string amountExact

    property bool editing: false
    property int highlightIndex: -1
    property int shareWidth: 44
    property int differenceWidth: 64
    // The planned column: wider while editing, so "33.33" shows whole as it is typed.
    property int plannedWidth: shareWidth
    readonly property bool highlighted: root.index === root.highlightIndex

    signal pointerEntered(int index)
    signal pointerLeft(int index)
    signal tapped(string category)
    signal edited(string category, string text)
    signal done

    objectName: "allocationRow_" + root.index
    implicitHeight: 26 + 10 + 2

    Rectangle {
        width: parent.width
        height: parent.height - 2
        radius: 6
        color: root.highlighted ? Theme.alpha(root.groupColor, 20) : Theme.alpha(root.groupColor, 0)
        Behavior on color {
            ColorAnimation {
                duration: 150
            }
        }
    }
    HoverHandler {
        onHoveredChanged: hovered ? root.pointerEntered(root.index) : root.pointerLeft(root.index)
    }

    RowLayout {
        x: 4
        y: 5
        width: parent.width - 8
        height: 26
        spacing: 6

        // The tappable part: everything but the planned column.
        Item {
            objectName: "allocationTap_" + root.index
            Layout.fillWidth: true
            Layout.fillHeight: true

            RowLayout {
                anchors.fill: parent
                spacing: 0
                Rectangle {
                    implicitWidth: 8
                    implicitHeight: 8
                    radius: 2
                    color: root.groupColor
                }
                HintText {
                    Layout.fillWidth: true
                    Layout.leftMargin: 6
                    text: root.category
                    elide: Text.ElideRight
                    color: root.highlighted ? Theme.textDark : Theme.labelText
                    font.pixelSize: 13
                    font.weight: root.highlighted ? Font.DemiBold : Font.Normal
                }
                HintText {
                    Layout.leftMargin: 8
                    text: root.amountText
                    color: Theme.textDark
                    font.pixelSize: 13
                    font.weight: Font.DemiBold

                    ExactAmountTip {
                        text: root.amountExact
                        focusItem: null
                    }
                }
                HintText {
                    Layout.leftMargin: 8
                    Layout.preferredWidth: root.shareWidth
                    Layout.preferredHeight: 26
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: root.actualText
                }
            }
            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
            TapHandler {
                onTapped: root.tapped(root.category)
            }
        }

        Item {
            Layout.preferredWidth: root.plannedWidth
            Layout.preferredHeight: 26

            HintText {
                objectName: "plannedText_" + root.index
                visible: !root.editing
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: root.plannedText
                color: Theme.textDark
                font.weight: Font.Bold
            }
            Rectangle {
                visible: root.editing
                anchors.fill: parent
                radius: 20
                color: root.invalid ? Theme.negativeTint : Theme.subtleFill
                border.width: root.invalid || field.activeFocus ? 1.5 : 0
                border.color: root.invalid ? Theme.negative : Theme.outline

                TextInput {
                    id: field
                    objectName: "plannedField_" + root.index
                    x: 4
                    width: parent.width - 4 - suffix.width - 4
                    height: parent.height
                    verticalAlignment: TextInput.AlignVCenter
                    horizontalAlignment: TextInput.AlignHCenter
                    clip: true
                    text: root.fieldText
                    color: Theme.textDark
                    selectByMouse: true
                    font.pixelSize: 12
                    font.weight: Font.Bold
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    Accessible.name: root.category + " planned share"
                    onTextEdited: root.edited(root.category, field.text)
                    onAccepted: root.done()
                }
                CaptionText {
                    id: suffix
                    anchors.right: parent.right
                    anchors.rightMargin: 5
                    anchors.verticalCenter: parent.verticalCenter
                    text: "%"
                }
            }
        }

        HintText {
            objectName: "difference_" + root.index
            Layout.preferredWidth: root.differenceWidth
            Layout.preferredHeight: 26
            horizontalAlignment: Text.AlignRight
            verticalAlignment: Text.AlignVCenter
            text: root.differenceText
            elide: Text.ElideLeft
            color: Theme.textDark
            font.pixelSize: 12
            activeFocusOnTab: true
            Accessible.role: Accessible.StaticText
            Accessible.name: root.category + " difference from plan: " + root.differenceExact

            ExactAmountTip {
                text: root.differenceExact
            }
        }
    }
}
