pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Pennaro

// Every chart component with the examples its description gives, on three pages, for the
// screenshot tool's --gallery mode. Not part of the app.
Window {
    id: root

    property int page: 0
    readonly property int pageCount: 3
    // Page buttons and scrolling, when left open to be tried by hand; Ctrl+G then writes
    // gallery-grab-<n>.png into outDir, hovers and all.
    property bool browsing: false
    property string outDir
    property int grabs: 0

    Shortcut {
        enabled: root.browsing
        sequence: "Ctrl+G"
        onActivated: {
            root.grabs += 1
            const path = root.outDir + "/gallery-grab-" + root.grabs + ".png"
            root.contentItem.grabToImage(result => result.saveToFile(path))
        }
    }
    readonly property real contentHeight: pages.children[root.page].implicitHeight + 32 + pageBar.height
    readonly property bool wide: root.width >= 700

    width: 1280
    height: 800
    visible: true
    color: Theme.pageBackground

    function monthKeys(n, endYear, endMonth) {
        const out = []
        for (let i = n - 1; i >= 0; --i) {
            let m = endMonth - i
            let y = endYear
            while (m < 1) {
                m += 12
                y -= 1
            }
            out.push(y + "-" + (m < 10 ? "0" : "") + m)
        }
        return out
    }
    function wave(n, base, amp, rise, phase) {
        const out = []
        for (let i = 0; i < n; ++i)
            out.push(Math.round(base + amp * Math.sin(i * 0.55 + phase) + rise * i))
        return out
    }

    readonly property var months24: root.monthKeys(24, 2026, 12)
    readonly property var netWorth: [{ label: "Net Worth", color: "#546E7A",
                                       values: root.wave(24, 420000, 60000, 12000, 0) }]
    readonly property var savings: [{ label: "Income", color: "#039BE5", values: root.wave(24, 90000, 12000, 800, 1) },
                                    { label: "Expenses", color: "#FFA726", values: root.wave(24, 55000, 15000, 300, 2.5) }]
    readonly property var categories: [{ label: "Rent", value: 24000, color: "#039BE5" },
                                       { label: "Groceries", value: 9500, color: "#26A69A" },
                                       { label: "Transport", value: 4200, color: "#7E57C2" },
                                       { label: "Eating out with friends and family", value: 3100, color: "#FFA726" },
                                       { label: "Zero month", value: 0, color: "#26C6DA" }]

    Row {
        id: pageBar
        x: 16
        y: root.browsing ? 12 : 0
        height: root.browsing ? implicitHeight + 12 : 0
        visible: root.browsing
        spacing: 8

        Repeater {
            model: ["Line charts", "Edge cases", "Rings and donuts"]

            delegate: PnoChip {
                required property string modelData
                required property int index

                text: modelData
                checked: root.page === index
                onClicked: root.page = index
            }
        }
    }

    Flickable {
        anchors.fill: parent
        anchors.topMargin: pageBar.height + pageBar.y
        contentHeight: pages.children[root.page].implicitHeight + 32
        interactive: root.browsing
        clip: true

        Item {
            id: pages
            x: 16
            y: 16
            width: root.width - 32

            // Page 1: the dashboard's 24 months at every range.
            GridLayout {
                visible: root.page === 0
                width: parent.width
                columns: root.wide ? 2 : 1
                columnSpacing: 16
                rowSpacing: 0

                Repeater {
                    model: ["6M", "1Y", "3Y", "All"]

                    delegate: ChartCard {
                        id: rangeCard

                        required property string modelData
                        required property int index

                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        title: "24 months at " + rangeCard.modelData
                        showAdd: rangeCard.index === 0

                        LineChartWidget {
                            Layout.fillWidth: true
                            series: root.netWorth
                            months: root.months24
                            aspectRatio: 2.25
                            range: rangeCard.index
                            currency: App.currency
                        }
                    }
                }
            }

            // Page 2: edge cases and the tooltip.
            GridLayout {
                visible: root.page === 1
                width: parent.width
                columns: root.wide ? 2 : 1
                columnSpacing: 16
                rowSpacing: 0

                ChartCard {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    title: "Two series, tooltip shown"

                    LineLegend {
                        Layout.fillWidth: true
                        series: root.savings
                    }
                    Item {
                        implicitHeight: 8
                    }
                    LineChartWidget {
                        id: tooltipChart
                        Layout.fillWidth: true
                        series: root.savings
                        months: root.months24
                        aspectRatio: 8 / 3
                        range: 0
                        currency: App.currency
                    }
                }
                ChartCard {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    title: "Two series, scrolling, tooltip shown"

                    LineLegend {
                        Layout.fillWidth: true
                        series: root.savings
                    }
                    Item {
                        implicitHeight: 8
                    }
                    LineChartWidget {
                        id: scrollTooltipChart
                        Layout.fillWidth: true
                        series: root.savings
                        months: root.months24
                        currency: App.currency
                    }
                }
                ChartCard {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    title: "A single month"

                    LineChartWidget {
                        Layout.fillWidth: true
                        series: [{ label: "Net Worth", color: "#546E7A", values: [250000] }]
                        months: ["2026-12"]
                        range: 0
                        aspectRatio: 2.25
                        currency: App.currency
                    }
                }
                ChartCard {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    title: "Negative values (-200 to 300)"

                    LineChartWidget {
                        Layout.fillWidth: true
                        series: [{ label: "Savings", color: "#26A69A", values: [-200, -50, 120, 300, 80, -120] }]
                        months: root.monthKeys(6, 2026, 12)
                        range: 0
                        aspectRatio: 2.25
                        currency: App.currency
                    }
                }
                ChartCard {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    title: "All negative (-100 to -50), 14 months"

                    LineChartWidget {
                        Layout.fillWidth: true
                        series: [{ label: "Debt", color: "#EF5350", values: [-100, -95, -90, -88, -80, -78, -75, -70, -66, -60, -58, -55, -52, -50] }]
                        months: root.monthKeys(14, 2026, 12)
                        range: 3
                        currency: App.currency
                    }
                }
                ChartCard {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    title: "Empty month list; every value 0"

                    LineChartWidget {
                        Layout.fillWidth: true
                        series: root.netWorth
                        months: []
                        currency: App.currency
                    }
                    Item {
                        implicitHeight: 16
                    }
                    LineChartWidget {
                        Layout.fillWidth: true
                        series: [{ label: "Net Worth", color: "#546E7A", values: [0, 0, 0, 0, 0, 0] }]
                        months: root.monthKeys(6, 2026, 12)
                        range: 0
                        aspectRatio: 3
                        currency: App.currency
                    }
                }
            }

            // Page 3: rings, donuts and category lists.
            GridLayout {
                visible: root.page === 2
                width: parent.width
                columns: root.wide ? 2 : 1
                columnSpacing: 16
                rowSpacing: 0

                ChartCard {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    title: "Rings at 0, 0.5 and 1.3"

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8

                        Repeater {
                            model: [0, 0.5, 1.3]

                            delegate: RingPainter {
                                required property real modelData

                                Layout.fillWidth: true
                                implicitHeight: 110
                                progress: modelData
                                color: "#26A69A"
                            }
                        }
                    }
                }
                ChartCard {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    title: "Donut, all zeros"

                    DonutChart {
                        Layout.alignment: Qt.AlignHCenter
                        entries: [{ label: "A", value: 0, color: "#039BE5" }, { label: "B", value: 0, color: "#26A69A" }]
                        centerLabel: "Expense"
                        centerValue: "₹0"
                        currency: App.currency
                    }
                    Item {
                        implicitHeight: 16
                    }
                    BarChartWidget {
                        Layout.fillWidth: true
                        entries: [{ label: "A", value: 0, color: "#039BE5" }, { label: "B", value: 0, color: "#26A69A" }]
                        currency: App.currency
                    }
                }
                ChartCard {
                    id: breakdown
                    Layout.fillWidth: true
                    title: "Expense Breakdown (segment 1 highlighted)"

                    property int highlighted: 1

                    DonutChart {
                        Layout.alignment: Qt.AlignHCenter
                        entries: root.categories
                        centerLabel: "Expense"
                        centerValue: "₹40.8K"
                        highlightIndex: breakdown.highlighted
                        currency: App.currency
                        onHoverChanged: index => breakdown.highlighted = index
                    }
                    Item {
                        implicitHeight: 16
                    }
                    BarChartWidget {
                        Layout.fillWidth: true
                        entries: root.categories
                        highlightIndex: breakdown.highlighted
                        currency: App.currency
                        onHoverChanged: index => breakdown.highlighted = index
                    }
                }
                ChartCard {
                    id: plainBreakdown
                    Layout.fillWidth: true
                    title: "Income Breakdown (no highlight)"

                    DonutChart {
                        Layout.alignment: Qt.AlignHCenter
                        entries: root.categories.slice(0, 3)
                        centerLabel: "Income"
                        centerValue: "₹37.7K"
                        currency: App.currency
                    }
                    Item {
                        implicitHeight: 16
                    }
                    BarChartWidget {
                        Layout.fillWidth: true
                        entries: root.categories.slice(0, 3)
                        currency: App.currency
                    }
                }
            }
        }
    }

    // The tooltips shown in the pictures, as a touch on a month would show them.
    function showTooltips() {
        tooltipChart.showTooltipAt(3)
        scrollTooltipChart.showTooltipAt(9)
    }
}
