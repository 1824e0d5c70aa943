pragma ComponentBehavior: Bound
import QtQuick
import Pennaro

// LineLegend: one entry per line of a line chart, flowing onto further lines when the width
// runs out (16 between entries, 6 between lines).
//   series (list of {label, color, ...}): the same list given to the LineChartWidget
Item {
    id: root

    property var series: []

    readonly property int entryGap: 16
    readonly property int lineGap: 6

    implicitWidth: flow.implicitWidth
    implicitHeight: Math.max(0, flow.implicitHeight - root.lineGap)

    // Flow has one spacing for both directions, so each entry carries its own gaps.
    Flow {
        id: flow
        width: root.width + root.entryGap

        Repeater {
            model: root.series

            delegate: Item {
                id: entry

                required property var modelData

                implicitWidth: row.implicitWidth + root.entryGap
                implicitHeight: row.implicitHeight + root.lineGap
                width: implicitWidth
                height: implicitHeight

                Row {
                    id: row
                    spacing: 6

                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 20
                        height: 3
                        radius: 2
                        color: entry.modelData.color
                    }
                    HintText {
                        text: entry.modelData.label
                    }
                }
            }
        }
    }
}
