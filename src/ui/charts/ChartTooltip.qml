import QtQuick
import Pennaro

// ChartTooltip: the box a line chart shows for the points under the pointer. Used by
// LineChartWidget and HScrollChart.
//   text (string)          styled text from LinePlot.tooltipText; empty hides the box
//   anchorX (real)         x the box is centred on (the points)
//   anchorTop (real)       y of the highest touched point; the box sits 16 above it...
//   anchorBottom (real)    ...or 16 below the lowest one when there is no room above
Rectangle {
    id: root

    property string text
    property real anchorX
    property real anchorTop
    property real anchorBottom

    readonly property real distance: 16
    readonly property bool above: root.anchorTop - root.distance - root.height >= 0

    visible: root.text.length > 0
    x: root.anchorX - root.width / 2
    y: root.above ? root.anchorTop - root.distance - root.height : root.anchorBottom + root.distance
    width: content.width + 20
    height: content.height + 16
    radius: 8
    color: Theme.tooltip
    border.width: 1
    border.color: Theme.outline

    HintText {
        id: content
        x: 10
        y: 8
        width: Math.min(content.implicitWidth, 120)
        text: root.text
        textFormat: Text.StyledText
        wrapMode: Text.Wrap
        color: Theme.textDark
        lineHeight: 1.15
    }
}
