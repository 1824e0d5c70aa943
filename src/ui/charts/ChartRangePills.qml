pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import Pennaro

// ChartRangePills: the row of range buttons above a line chart. Used by LineChartWidget.
//   captions (list<string>)  one pill per range, in order
//   current (int)            index of the selected pill
//   names (list<string>)     what a screen reader says for each pill; the captions without
//   signal picked(int index) a pill was tapped
Row {
    id: root

    property list<string> captions
    property list<string> names
    property int current: 0

    signal picked(int index)

    spacing: 4

    Repeater {
        model: root.captions

        delegate: AbstractButton {
            id: pill

            required property string modelData
            required property int index
            readonly property bool selected: pill.index === root.current

            objectName: "rangePill_" + pill.modelData
            text: pill.modelData
            implicitWidth: pill.implicitContentWidth + 20
            implicitHeight: 24
            focusPolicy: Qt.StrongFocus
            Accessible.name: pill.index < root.names.length ? root.names[pill.index] : pill.modelData
            Accessible.checkable: true
            Accessible.checked: pill.selected
            onClicked: root.picked(pill.index)

            FocusRing {
                shown: pill.visualFocus
                cornerRadius: 12
            }

            contentItem: CaptionText {
                text: pill.modelData
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: pill.selected ? "white" : Theme.textLight
                font.weight: pill.selected ? Font.DemiBold : Font.Normal
                Behavior on color {
                    ColorAnimation {
                        duration: 150
                    }
                }
            }
            background: Rectangle {
                radius: 12
                color: pill.selected ? Theme.blueGrey : Qt.rgba(0.329, 0.431, 0.478, 0)
                border.width: 1
                border.color: pill.selected ? Theme.blueGrey : Theme.alpha(Theme.textLight, 80)
                Behavior on color {
                    ColorAnimation {
                        duration: 150
                    }
                }
            }
        }
    }
}
