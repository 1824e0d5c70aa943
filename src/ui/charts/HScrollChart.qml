import QtQuick
import QtQuick.Controls.Material
import Pennaro

// HScrollChart: a line chart over many months: a fixed value-axis panel 68 wide beside a
// horizontally scrolling plot, 46 pixels per month, with an always visible scroll bar. It
// jumps to the newest month after it is first laid out and after every rebuild (a new month
// list or new series), and stays at the newest month through width changes unless the user
// scrolled away.
// Usually made by LineChartWidget; bind these when using it directly:
//   series (list of {label, color, values}): values aligned with `months` or keyed by month
//   months (list of "YYYY-MM", oldest first): the already windowed months
//   maxY, minY (real): the value bounds (LineChartModel computes them)
//   labelStep (int, 1 to 3): month labels every labelStep months back from the newest
//   currency (string): bind App.currency, so the amounts are rewritten when it changes
// Read: contentX, maxContentX (the scroll position and its maximum).
// showTooltipAt(index): shows the tooltip of a month (-1 hides it).
Item {
    id: root

    property var series: []
    property var months: []
    property real maxY: 1
    property real minY: 0
    property int labelStep: 1
    property string currency

    readonly property alias contentX: flick.contentX
    readonly property real maxContentX: Math.max(0, flick.contentWidth - flick.width)
    readonly property int axisWidth: 68

    // Jumps (without animation) to the newest month, when the area has a width.
    function jumpToEnd() {
        if (flick.width > 0) {
            flick.contentX = root.maxContentX
            root.followsEnd = true
        }
    }

    // Whether the view shows the newest month; it keeps doing so when the width changes.
    property bool followsEnd: true

    function showTooltipAt(index: int) {
        plot.showTooltipAt(index)
    }

    property bool laidOut: false

    implicitHeight: 200

    // The linter of Qt 6.4 takes Qt.callLater for a property; it is a method.
    onMonthsChanged: Qt.callLater(root.jumpToEnd) // qmllint disable type
    onSeriesChanged: Qt.callLater(root.jumpToEnd) // qmllint disable type

    LinePlot {
        id: axis
        objectName: "axisPanel"
        dark: Theme.dark
        width: root.axisWidth
        height: plot.height
        series: root.series
        months: root.months
        minY: root.minY
        maxY: root.maxY
        labelStep: root.labelStep
        showMonthAxis: false
        reserveMonthAxis: true
        showValueAxis: true
        invisibleLines: true
        interactive: false
        animationDuration: 150
        currency: root.currency
    }

    Flickable {
        id: flick
        objectName: "scrollArea"
        x: root.axisWidth
        width: Math.max(0, root.width - root.axisWidth)
        height: root.height
        contentWidth: Math.max(1, root.months.length * 46)
        contentHeight: flick.height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        onWidthChanged: {
            if (!root.laidOut && flick.width > 0) {
                root.laidOut = true
                Qt.callLater(root.jumpToEnd) // qmllint disable type
            } else if (root.followsEnd) {
                Qt.callLater(root.jumpToEnd) // qmllint disable type
            }
        }
        onMovementEnded: root.followsEnd = flick.contentX >= root.maxContentX - 1

        ScrollBar.horizontal: ScrollBar {
            id: scrollBar
            policy: ScrollBar.AlwaysOn
            topPadding: 4
            bottomPadding: 2
            leftPadding: 0
            rightPadding: 0
            onPressedChanged: {
                if (!scrollBar.pressed)
                    root.followsEnd = flick.contentX >= root.maxContentX - 1
            }

            contentItem: Rectangle {
                implicitHeight: scrollBar.hovered || scrollBar.pressed ? 8 : 6
                radius: height / 2
                color: scrollBar.pressed ? Theme.textLight : scrollBar.hovered ? Theme.outlineHover : Theme.outline
            }
            background: Rectangle {
                y: scrollBar.topPadding
                height: scrollBar.availableHeight
                radius: height / 2
                color: Theme.subtleFill
            }
        }

        // A window onto the plot as wide as the view: it follows the scroll position and
        // paints the part in view, so no texture is ever wider than the window.
        LinePlot {
            id: plot
            objectName: "scrollPlot"
            dark: Theme.dark
            x: flick.contentX
            width: flick.width
            height: flick.height - scrollBar.height
            contentWidth: flick.contentWidth
            scrollX: flick.contentX
            series: root.series
            months: root.months
            minY: root.minY
            maxY: root.maxY
            labelStep: root.labelStep
            showValueAxis: false
            showMonthAxis: true
            interactive: true
            animationDuration: 0
            currency: root.currency
        }
    }

    ChartTooltip {
        z: 2
        text: plot.tooltipText
        anchorX: flick.x + plot.tooltipX
        anchorTop: plot.tooltipTop
        anchorBottom: plot.tooltipBottom
    }
}
