import QtQuick
import Pennaro

// LineChartWidget: a month-based line chart with its range pills ("6M", "1Y", "3Y", "All",
// starting at "1Y"). "6M" shows a plain chart as high as width / aspectRatio; the other
// ranges a 200-high HScrollChart. Without months only the pills show.
//   series (list of {label: string, color: color, values}): one line each, drawn in order;
//          values is a list of numbers aligned with `months`, or a map month key -> number;
//          a missing month counts as 0
//   months (list of "YYYY-MM", oldest first): every month the chart can show
//   aspectRatio (real): width / height of the plain chart
//   currency (string): bind App.currency, so the amounts are rewritten when it changes
// Read or set: range (0 "6M", 1 "1Y", 2 "3Y", 3 "All"); read: scrolling (not "6M").
// showTooltipAt(index): shows the tooltip of a month of the window (-1 hides it).
// jumpToNewest(): scrolls to the newest month; the owner calls it after each rebuild.
Item {
    id: root

    property var series: []
    property var months: []
    property real aspectRatio: 2
    property string currency
    property alias range: chartModel.range
    readonly property alias scrolling: chartModel.scrolling

    Accessible.role: Accessible.Chart
    Accessible.name: chartModel.summary

    implicitWidth: 320
    implicitHeight: pills.height + (chartModel.empty ? 0 : 8 + chartLoader.height)

    // Reach whichever chart is loaded.
    signal tooltipRequested(int index)
    signal jumpRequested

    function jumpToNewest() {
        root.jumpRequested()
    }

    function showTooltipAt(index: int) {
        root.tooltipRequested(index)
    }

    LineChartModel {
        id: chartModel
        series: root.series
        months: root.months
        currency: root.currency
    }

    ChartRangePills {
        id: pills
        anchors.right: parent.right
        captions: chartModel.rangeCaptions
        names: chartModel.rangeNames
        current: chartModel.range
        onPicked: index => chartModel.range = index
    }

    Loader {
        id: chartLoader
        objectName: "chartLoader"
        y: pills.height + 8
        width: root.width
        height: chartModel.scrolling ? 200 : root.width / Math.max(0.1, root.aspectRatio)
        active: !chartModel.empty
        sourceComponent: chartModel.scrolling ? scrollingChart : plainChart
    }

    // A Loader cannot create "ComponentBehavior: Bound" components in Qt 6.4 (it gives them a
    // context of their own), so the two charts reach this file's ids unqualified.
    // qmllint disable unqualified
    Component {
        id: plainChart

        Item {
            Connections {
                target: root
                function onTooltipRequested(index: int) {
                    plainPlot.showTooltipAt(index)
                }
            }

            LinePlot {
                id: plainPlot
                objectName: "plainPlot"
                dark: Theme.dark
                anchors.fill: parent
                series: chartModel.windowSeries
                months: chartModel.windowMonths
                minY: chartModel.minY
                maxY: chartModel.maxY
                labelStep: chartModel.labelStep
                showValueAxis: true
                showMonthAxis: true
                interactive: true
                animationDuration: 250
                currency: root.currency
            }
            ChartTooltip {
                z: 2
                text: plainPlot.tooltipText
                anchorX: plainPlot.tooltipX
                anchorTop: plainPlot.tooltipTop
                anchorBottom: plainPlot.tooltipBottom
            }
        }
    }

    Component {
        id: scrollingChart

        HScrollChart {
            id: scroller
            objectName: "hScrollChart"
            series: chartModel.windowSeries
            months: chartModel.windowMonths
            minY: chartModel.minY
            maxY: chartModel.maxY
            labelStep: chartModel.labelStep
            currency: root.currency

            Connections {
                target: root
                function onTooltipRequested(index: int) {
                    scroller.showTooltipAt(index)
                }
                function onJumpRequested() {
                    Qt.callLater(scroller.jumpToEnd) // qmllint disable type
                }
            }
        }
    }
    // qmllint enable unqualified
}
