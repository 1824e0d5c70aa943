import QtQuick
import QtQuick.Layouts
import QtTest
import Pennaro
import PennaroTest

PnoTestCase {
    id: testCase

    name: "Charts"
    width: 800
    height: 600
    when: windowShown
    visible: true

    function monthKeys(n) {
        const out = []
        for (let i = 0; i < n; ++i) {
            const year = 2024 + Math.floor(i / 12)
            const month = i % 12 + 1
            out.push(year + "-" + (month < 10 ? "0" : "") + month)
        }
        return out
    }

    function ramp(n, scale) {
        const out = []
        for (let i = 0; i < n; ++i)
            out.push((i + 1) * scale)
        return out
    }

    Component {
        id: lineChartComponent

        LineChartWidget {
            width: 600
            aspectRatio: 2.25
        }
    }
    Component {
        id: scrollComponent

        HScrollChart {
            width: 400
            height: 200
        }
    }
    Component {
        id: donutComponent

        DonutChart {
            size: 160
            centerLabel: "Expense"
            centerValue: "$40"
            centerExact: "$40.25"
        }
    }
    Component {
        id: listComponent

        BarChartWidget {
            width: 360
        }
    }
    Component {
        id: cardComponent

        ChartCard {
            width: 400
            title: "Expense Breakdown"

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 40
            }
        }
    }
    Component {
        id: legendComponent

        LineLegend {}
    }
    Component {
        id: spyComponent

        SignalSpy {}
    }

    function test_rangePillsSwitchModes() {
        const chart = createTemporaryObject(lineChartComponent, testCase, {
            months: monthKeys(24),
            series: [{ label: "Net Worth", color: "#546E7A", values: ramp(24, 100) }]
        })
        verify(chart)
        waitForRendering(chart)
        // Starts on 1Y: the scrolling chart over the newest twelve months.
        compare(chart.range, 1)
        verify(chart.scrolling)
        const loader = findChild(chart, "chartLoader")
        compare(loader.item.objectName, "hScrollChart")
        compare(loader.item.months.length, 12)
        compare(loader.item.height, 200)

        mouseClick(findChild(chart, "rangePill_6M"))
        compare(chart.range, 0)
        verify(!chart.scrolling)
        tryVerify(() => findChild(chart, "plainPlot") !== null)
        const plot = findChild(chart, "plainPlot")
        compare(plot.months.length, 6)
        compare(plot.height, 600 / 2.25)

        mouseClick(findChild(chart, "rangePill_3Y"))
        compare(chart.range, 2)
        tryVerify(() => loader.item && loader.item.objectName === "hScrollChart")
        compare(loader.item.months.length, 24)
        compare(loader.item.labelStep, 2)
    }

    function test_emptyMonthsShowOnlyPills() {
        const chart = createTemporaryObject(lineChartComponent, testCase, {
            months: [],
            series: [{ label: "Net Worth", color: "#546E7A", values: [] }]
        })
        verify(chart)
        const loader = findChild(chart, "chartLoader")
        verify(!loader.active)
        compare(chart.implicitHeight, findChild(chart, "rangePill_6M").height)
    }

    function test_scrollJumpsToNewestMonth() {
        const months = monthKeys(24)
        const chart = createTemporaryObject(scrollComponent, testCase, {
            months: months,
            series: [{ label: "Income", color: "#039BE5", values: ramp(24, 10) }],
            minY: 0,
            maxY: 300
        })
        verify(chart)
        waitForRendering(chart)
        // 24 months of 46 pixels in a 332-wide area.
        compare(chart.maxContentX, 24 * 46 - (400 - 68))
        tryCompare(chart, "contentX", chart.maxContentX)

        // Scrolled back by the user, then the owner rebuilds with a new list of the same months.
        const area = findChild(chart, "scrollArea")
        area.contentX = 0
        compare(chart.contentX, 0)
        chart.months = months.slice()
        tryCompare(chart, "contentX", chart.maxContentX)

        // A longer list: the maximum grows and the view follows.
        chart.months = monthKeys(36)
        tryCompare(chart, "contentX", 36 * 46 - (400 - 68))
        // Narrower: still on the newest month.
        chart.width = 300
        tryCompare(chart, "contentX", 36 * 46 - (300 - 68))
        // Dragged back by the user: a width change leaves the position alone.
        mouseDrag(area, 100, 60, 200, 0)
        tryVerify(() => !area.moving && chart.contentX < chart.maxContentX - 50)
        const kept = chart.contentX
        chart.width = 350
        wait(50)
        compare(chart.contentX, kept)
    }

    function test_tooltipShowsTouchedMonth() {
        const chart = createTemporaryObject(lineChartComponent, testCase, {
            months: monthKeys(6),
            series: [{ label: "Income", color: "#039BE5", values: [1, 2, 3, 4, 5, 6] },
                     { label: "Expenses", color: "#FFA726", values: [6, 5, 4, 3, 2, 1] }]
        })
        verify(chart)
        chart.range = 0
        tryVerify(() => findChild(chart, "plainPlot") !== null)
        const plot = findChild(chart, "plainPlot")
        waitForRendering(chart)
        mouseMove(plot, plot.xOf(2), plot.height / 2)
        tryCompare(plot, "hoveredIndex", 2)
        verify(plot.tooltipText.indexOf("Mar") === 0)
        verify(plot.tooltipText.indexOf("Income") > 0)
        verify(plot.tooltipText.indexOf("Expenses") > plot.tooltipText.indexOf("Income"))
        mouseMove(plot, plot.xOf(5) - 3, plot.height / 2)
        tryCompare(plot, "hoveredIndex", 5)
        // A single series: no series names.
        chart.series = [{ label: "Net Worth", color: "#546E7A", values: [1, 2, 3, 4, 5, 6] }]
        verify(plot.tooltipText.length > 0)
        verify(plot.tooltipText.indexOf("Net Worth") < 0)
        mouseMove(testCase, 790, 590)
        tryCompare(plot, "hoveredIndex", -1)
        compare(plot.tooltipText, "")
    }

    function test_donutHover() {
        const donut = createTemporaryObject(donutComponent, testCase, {
            x: 20,
            y: 20,
            entries: [{ label: "Zero", value: 0, color: "#039BE5" },
                      { label: "Rent", value: 30, color: "#26A69A" },
                      { label: "Food", value: 10, color: "#7E57C2" }]
        })
        verify(donut)
        const spy = createTemporaryObject(spyComponent, testCase, {
            target: donut,
            signalName: "hoverChanged"
        })
        waitForRendering(donut)
        const caption = findChild(donut, "donutCaption")
        const value = findChild(donut, "donutValue")
        compare(caption.text, "EXPENSE")
        compare(value.text, "$40")

        // 3 o'clock, 60 from the centre: Rent; moving within it reports nothing more.
        mouseMove(donut, 140, 80)
        tryCompare(spy, "count", 1)
        compare(spy.signalArguments[0][0], 1)
        compare(caption.text, "RENT")
        verify(value.text !== "$40")
        // The hole's tooltip follows what the hole shows, to the cent.
        const exact = findChild(donut, "donutExactTip")
        compare(exact.text, "₹30")
        mouseMove(donut, 138, 100)
        mouseMove(donut, 80, 140)
        compare(spy.count, 1)
        // 9 o'clock: Food.
        mouseMove(donut, 20, 80)
        tryCompare(spy, "count", 2)
        compare(spy.signalArguments[1][0], 2)
        compare(caption.text, "FOOD")
        // Into the hole: none.
        mouseMove(donut, 80, 80)
        tryCompare(spy, "count", 3)
        compare(spy.signalArguments[2][0], -1)
        compare(caption.text, "EXPENSE")
        compare(exact.text, "$40.25")

        // The card's highlight wins over the pointer.
        donut.highlightIndex = 1
        mouseMove(donut, 20, 80)
        tryCompare(spy, "count", 4)
        compare(caption.text, "RENT")
        // An index past the end (the data shrank) counts as none.
        donut.highlightIndex = 7
        compare(caption.text, "FOOD")
        // Leaving the box reports none.
        mouseMove(testCase, 700, 500)
        tryCompare(spy, "count", 5)
        compare(spy.signalArguments[4][0], -1)
    }

    function test_donutWithoutTotal() {
        const donut = createTemporaryObject(donutComponent, testCase, {
            entries: [{ label: "A", value: 0, color: "#039BE5" },
                      { label: "B", value: 0, color: "#26A69A" }]
        })
        verify(donut)
        const painter = findChild(donut, "donutPainter")
        verify(!painter.visible)
        verify(!findChild(donut, "donutCaption").visible)
    }

    function test_categoryList() {
        const list = createTemporaryObject(listComponent, testCase, {
            entries: [{ label: "Salary", value: 3000, color: "#039BE5" },
                      { label: "Rent", value: 1000, color: "#26A69A" }]
        })
        verify(list)
        const taps = createTemporaryObject(spyComponent, testCase, {
            target: list,
            signalName: "categoryTap"
        })
        const hovers = createTemporaryObject(spyComponent, testCase, {
            target: list,
            signalName: "hoverChanged"
        })
        waitForRendering(list)
        const row = findChild(list, "categoryRow_1")
        verify(row)
        mouseClick(row, 20, row.height / 2)
        compare(taps.count, 1)
        compare(taps.signalArguments[0][0], "Rent")
        // The whole row is the target, the share column too.
        mouseClick(row, row.width - 10, row.height / 2)
        compare(taps.count, 2)

        mouseMove(findChild(list, "categoryRow_0"), 30, 5)
        tryVerify(() => hovers.count > 0 && hovers.signalArguments[hovers.count - 1][0] === 0)
        mouseMove(row, 30, 5)
        tryVerify(() => hovers.signalArguments[hovers.count - 1][0] === 1)
        mouseMove(testCase, 700, 500)
        tryVerify(() => hovers.signalArguments[hovers.count - 1][0] === -1)
    }

    function test_emptyCategoryList() {
        const list = createTemporaryObject(listComponent, testCase, { entries: [] })
        verify(list)
        compare(list.implicitHeight, 0)
    }

    function test_cardAddButton() {
        const card = createTemporaryObject(cardComponent, testCase)
        verify(card)
        const add = findChild(card, "chartCardAdd")
        verify(!add.visible)
        card.showAdd = true
        verify(add.visible)
        const spy = createTemporaryObject(spyComponent, testCase, { target: card, signalName: "add" })
        waitForRendering(card)
        mouseClick(add)
        compare(spy.count, 1)
        // The body sits below the header and the card keeps 16 below itself.
        verify(card.implicitHeight >= 20 + 28 + 16 + 40 + 20 + 16)
    }

    function test_legendWraps() {
        const series = [{ label: "Income", color: "#039BE5" }, { label: "Expenses", color: "#FFA726" },
                        { label: "Net Worth", color: "#546E7A" }]
        const legend = createTemporaryObject(legendComponent, testCase, { width: 600, series: series })
        verify(legend)
        const oneLine = legend.implicitHeight
        verify(oneLine > 0)
        legend.width = 90
        tryVerify(() => legend.implicitHeight > 2 * oneLine)
    }
}
