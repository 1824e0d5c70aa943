import QtQuick
import QtQuick.Controls
import QtTest
import Pennaro
import PennaroTest

PnoTestCase {
    id: testCase

    name: "Dashboard"
    width: 1000
    height: 800
    when: windowShown
    visible: true

    Component {
        id: screenComponent

        DashboardScreen {}
    }

    function makeScreen(fill) {
        TestHarness.freshStart({ onboardingDone: true, folder: "new" })
        if (fill)
            fill()
        const screen = createTemporaryObject(screenComponent, testCase, {
            width: testCase.width,
            height: testCase.height
        })
        verify(screen)
        tryVerify(() => screen.complete, 5000, "the parts made after the first frame")
        waitForRendering(screen)
        return screen
    }

    // The figure cards come with the page; the charts and the cards below them follow between
    // frames, and then nothing is missing.
    function test_figuresFirstThenTheRest() {
        TestHarness.freshStart({ onboardingDone: true, folder: "new" })
        fillMonth()
        const screen = createTemporaryObject(screenComponent, testCase, {
            width: testCase.width,
            height: testCase.height
        })
        verify(screen)
        compare(findChild(findChild(screen, "netWorthCard"), "bigFigure").text, "\u20B9100")
        compare(findChild(findChild(screen, "savingsCard"), "bigFigure").text, "\u20B92.3K")
        verify(!screen.complete)
        verify(!findChild(screen, "expenseBreakdown"))
        // The savings card waits for the pair above it rather than moving down when it comes.
        const savingsCard = findChild(screen, "savingsCard")
        verify(!savingsCard.visible)
        const savingsTop = () => screen.contentItem.mapFromItem(savingsCard, 0, 0).y
        tryVerify(() => savingsCard.visible, 5000)
        waitForItemPolished(savingsCard.parent)
        const firstTop = savingsTop()
        tryVerify(() => screen.complete, 5000)
        waitForRendering(screen)
        compare(savingsTop(), firstTop)
        for (const name of ["netWorthChart", "cashFlowChart", "allocationCard", "liabilityCard",
                            "incomeBreakdown", "expenseBreakdown", "goalsCard", "efCard"])
            verify(findChild(screen, name), name)
    }

    // Brings an item of the screen into view, so clicks land on it.
    function reveal(screen, item) {
        const y = screen.contentItem.mapFromItem(item, 0, 0).y
        screen.contentY = Math.max(0, Math.min(screen.contentHeight - screen.height, y - 100))
        waitForRendering(screen)
    }

    function plannedFileText() {
        TestHarness.waitForSaves()
        return TestHarness.readText(TestHarness.folder + "/planned" + TestHarness.suffix() + ".csv")
            .replace(/\r\n/g, "\n")
    }

    function fillMonth() {
        DashboardFixture.addExpense("Food", 50)
        DashboardFixture.addExpense("Rent", 900)
        DashboardFixture.addIncome("Salary", 3000)
        DashboardFixture.addIncome("Dividends", 200)
        DashboardFixture.addNetWorth("Asset", "Stocks", 600)
        DashboardFixture.addNetWorth("Asset", "Cash", 400)
        DashboardFixture.addNetWorth("Liability", "Loan", 800)
        DashboardFixture.addNetWorth("Liability", "Card", 100)
    }

    function test_changeAndRatesUnderTheFigures() {
        const screen = makeScreen(() => {
            fillMonth()
            DashboardFixture.addNetWorth("Asset", "Cash", 50, 1)
        })
        const netWorth = findChild(screen, "netWorthCard")
        // 1000 − 900 now against 50 the month before.
        compare(findChild(netWorth, "subValue").text, "+\u20B950 (+100.0%)")
        compare(findChild(netWorth, "subValue").color, Theme.positive)
        const savings = findChild(screen, "savingsCard")
        compare(findChild(savings, "subValue").text, "70.3%")
        compare(findChild(findChild(screen, "expenseShareStat"), "statValue").text, "29.7%")
        // The exact amount in the accessible text of a figure line, and keyboard focus reaches it.
        const assets = findChild(screen, "assetsStat")
        compare(assets.Accessible.name, "Assets: \u20B91,000")
        verify(assets.activeFocusOnTab)
        // The allocation card's difference column: Stocks 600 of 1000, planned 60%.
        compare(findChild(screen, "difference_0").text, "\u20B90")
    }

    // The line under the net-worth figure is a Tab stop for its exact change, marked as one.
    function test_subLineTakesFocusWithRing() {
        const screen = makeScreen(() => {
            fillMonth()
            DashboardFixture.addNetWorth("Asset", "Cash", 50, 1)
        })
        const card = findChild(screen, "netWorthCard")
        const sub = findChild(card, "subLine")
        const ring = findChild(sub, "subLineRing")
        verify(!ring.visible, "no ring before focus")
        findChild(card, "bigFigure").forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Tab)
        verify(sub.activeFocus, "Tab reaches the line under the figure")
        verify(ring.visible, "the ring shows on Tab focus")
        keyClick(Qt.Key_Tab)
        verify(!ring.visible, "and goes with the focus")
    }

    function test_firstMonthShowsADash() {
        const screen = makeScreen(fillMonth)
        const sub = findChild(findChild(screen, "netWorthCard"), "subValue")
        compare(sub.text, "\u2014")
        compare(sub.color, Theme.textGrey)
    }

    function test_tapsNavigateWithPendingFilter_data() {
        return [
            { tag: "expense category", card: "expenseBreakdown", row: "categoryRow_1",
              page: "expense", exp: "Food", inc: "", nwCategory: "", nwType: "" },
            { tag: "income category", card: "incomeBreakdown", row: "categoryRow_0",
              page: "income", exp: "", inc: "Salary", nwCategory: "", nwType: "" },
            { tag: "liability category", card: "liabilityCard", row: "categoryRow_1",
              page: "networth", exp: "", inc: "", nwCategory: "Card", nwType: "Liability" },
            { tag: "asset category", card: "allocationCard", row: "allocationTap_1",
              page: "networth", exp: "", inc: "", nwCategory: "Cash", nwType: "Asset" },
            { tag: "income figure", card: "savingsCard", row: "incomeStat",
              page: "income", exp: "", inc: "", nwCategory: "", nwType: "" },
            { tag: "expenses figure", card: "savingsCard", row: "expensesStat",
              page: "expense", exp: "", inc: "", nwCategory: "", nwType: "" }
        ]
    }
    function test_tapsNavigateWithPendingFilter(data) {
        const screen = makeScreen(fillMonth)
        compare(DashboardFixture.page(), "dashboard")
        const card = findChild(screen, data.card)
        verify(card, data.card)
        const target = findChild(card, data.row)
        verify(target, data.row)
        reveal(screen, target)
        mouseClick(target)
        compare(DashboardFixture.page(), data.page)
        compare(DashboardFixture.pendingExpFilter(), data.exp)
        compare(DashboardFixture.pendingIncFilter(), data.inc)
        compare(DashboardFixture.pendingNwCategory(), data.nwCategory)
        compare(DashboardFixture.pendingNwType(), data.nwType)
    }

    function startEditing(screen) {
        const card = findChild(screen, "allocationCard")
        reveal(screen, card)
        mouseClick(findChild(card, "allocationEdit"))
        waitForRendering(screen)
        return card
    }

    function typeInto(card, index, text) {
        const field = findChild(card, "plannedField_" + index)
        verify(field && field.visible, "field " + index)
        mouseClick(field)
        verify(field.activeFocus)
        field.selectAll()
        keyClick(Qt.Key_Delete)
        for (let i = 0; i < text.length; ++i)
            keyClick(text[i])
    }

    function test_allocationEditSaveWritesPlannedFile() {
        const screen = makeScreen(fillMonth)
        const card = startEditing(screen)
        compare(findChild(card, "plannedField_0").text, "60")
        typeInto(card, 0, "70")
        typeInto(card, 1, "30")
        compare(findChild(card, "allocationTotal").text, "Total: 100%")
        mouseClick(findChild(card, "allocationSave"))
        compare(screen.model.allocation.editing, false)
        verify(!findChild(card, "plannedField_0").visible)
        compare(findChild(card, "plannedText_0").text, "70%")
        compare(findChild(card, "plannedText_1").text, "30%")
        const text = plannedFileText()
        verify(/\nStocks,70(\.0)?\n/.test(text), text)
        verify(/\nCash,30(\.0)?(\n|$)/.test(text), text)
        verify(text.indexOf("Stocks") < text.indexOf("Cash"), text)
    }

    function test_allocationSaveRefusesBadValues_data() {
        return [
            { tag: "sum below 100", first: "50", second: "30",
              message: "Planned % must add up to 100% — currently 80%." },
            { tag: "a word and a share above 100", first: "lots", second: "130",
              message: "Enter a number from 0-100 for Stocks, Cash." },
            { tag: "a sum with decimals", first: "49.5", second: "50",
              message: "Planned % must add up to 100% — currently 99.5%." }
        ]
    }
    function test_allocationSaveRefusesBadValues(data) {
        const screen = makeScreen(fillMonth)
        const before = plannedFileText()
        const card = startEditing(screen)
        typeInto(card, 0, data.first)
        typeInto(card, 1, data.second)
        mouseClick(findChild(card, "allocationSave"))
        const error = findChild(card, "allocationError")
        verify(error.visible)
        compare(error.text, data.message)
        compare(screen.model.allocation.editing, true)
        compare(findChild(card, "plannedField_0").text, data.first)
        compare(plannedFileText(), before)
        // Cancel puts the planned values back.
        mouseClick(findChild(card, "allocationCancel"))
        compare(screen.model.allocation.editing, false)
        compare(findChild(card, "plannedText_0").text, "60%")
        verify(!error.visible)
    }

    // While editing, the running total keeps its decimals, the fields show "33.33" whole and
    // Save reads white on the accent.
    function test_allocationEditingLook() {
        const screen = makeScreen(fillMonth)
        const card = startEditing(screen)
        typeInto(card, 0, "33.33")
        typeInto(card, 1, "66.66")
        const total = findChild(card, "allocationTotal")
        compare(total.text, "Total: 99.99%")
        verify(Qt.colorEqual(total.color, Theme.negative))
        const field = findChild(card, "plannedField_0")
        verify(field.contentWidth <= field.width, field.contentWidth + " in " + field.width)
        const save = findChild(card, "allocationSave")
        verify(Qt.colorEqual(save.contentItem.color, "white"))
    }

    // However far back the history charts were scrolled, every rebuild brings them to the
    // newest month: a month change, a planned-share save.
    function test_historyChartsReturnToNewestMonth() {
        const screen = makeScreen(() => {
            fillMonth()
            for (let back = 1; back < 24; ++back) {
                DashboardFixture.addNetWorth("Asset", "Stocks", 100 + back, back)
                DashboardFixture.addIncome("Salary", 1000 + back, back)
            }
        })
        const charts = ["netWorthChart", "cashFlowChart"].map(name => findChild(screen, name))
        const scrollers = charts.map(chart => {
            chart.range = 3 // all months
            tryVerify(() => findChild(chart, "hScrollChart") !== null)
            const scroller = findChild(chart, "hScrollChart")
            tryVerify(() => scroller.maxContentX > 0, 2000, "the chart scrolls")
            tryCompare(scroller, "contentX", scroller.maxContentX)
            return scroller
        })
        const scrollBack = () => scrollers.forEach(scroller => {
            findChild(scroller, "scrollArea").contentX = 0
            compare(scroller.contentX, 0)
        })

        scrollBack()
        DashboardFixture.setMonthIdx(1)
        scrollers.forEach(scroller => tryCompare(scroller, "contentX", scroller.maxContentX))

        DashboardFixture.setMonthIdx(0)
        scrollers.forEach(scroller => tryCompare(scroller, "contentX", scroller.maxContentX))
        scrollBack()
        const allocation = screen.model.allocation
        allocation.startEditing()
        verify(allocation.save())
        scrollers.forEach(scroller => tryCompare(scroller, "contentX", scroller.maxContentX))
    }

    function test_emptyMonthShowsPlaceholders() {
        const screen = makeScreen(null)
        const income = findChild(screen, "incomeBreakdown")
        verify(!findChild(income, "donut").visible)
        compare(income.title, "Income Breakdown")
        verify(findChild(income, "chartCardAdd").visible)
        compare(findChild(findChild(screen, "netWorthCard"), "bigFigure").color, Theme.positive)
    }

    function test_donutHoverHighlightsListRow() {
        const screen = makeScreen(fillMonth)
        const card = findChild(screen, "expenseBreakdown")
        reveal(screen, card)
        const donut = findChild(card, "donut")
        // Rent (900 of 950) covers the ring from 12 o'clock clockwise almost all the way; a
        // point at 3 o'clock inside the ring is Rent.
        mouseMove(donut, 80 + 58, 80)
        compare(card.highlightIndex, 0)
        compare(findChild(card, "categoryList").highlightIndex, 0)
        mouseMove(donut, 80, 80) // the hole
        compare(card.highlightIndex, -1)
        const row = findChild(card, "categoryRow_1")
        mouseMove(row, 10, 5)
        compare(card.highlightIndex, 1)
        compare(findChild(donut, "donutCaption").text, "FOOD")
    }

    function test_linkedAssetsSheet_data() {
        return [
            { tag: "fund items", target: "efCard", title: "Emergency Fund Assets", rows: 2,
              empty: "" },
            { tag: "goal without linked items", target: "goalRow", title: "Bike", rows: 0,
              empty: "No assets linked to this goal yet" },
            { tag: "goal with a linked item", target: "goalRow", title: "House", rows: 1,
              empty: "" }
        ]
    }
    function test_linkedAssetsSheet(data) {
        let goalId = -1
        const screen = makeScreen(function () {
            DashboardFixture.addNetWorth("Asset", "Bank", 300, 0, true)
            DashboardFixture.addNetWorth("Asset", "Cash", 100, 0, true)
            DashboardFixture.addNetWorth("Asset", "Stocks", 250, 0, false, "house")
            DashboardFixture.addExpense("Food", 100)
            goalId = DashboardFixture.addGoal(data.title === "House" ? "House" : "Bike", 1000, 10)
        })
        let target = findChild(screen, data.target)
        if (data.target === "goalRow")
            target = findChild(findChild(screen, "goalsCard"), "goalRow_" + goalId)
        verify(target)
        reveal(screen, target)
        mouseClick(target)
        let sheet = null
        tryVerify(() => {
            sheet = findChild(screen, "linkedAssetsSheet")
            return sheet !== null && sheet.opened
        })
        compare(sheet.title, data.title)
        compare(sheet.items.length, data.rows)
        if (data.rows === 0)
            compare(findChild(sheet.contentItem, "sheetEmpty").text, data.empty)
        verify(sheet.height <= testCase.height * 0.7 + 1)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !sheet.visible)
    }

    // Two goal rows to a line in equal halves on a wide card, the last odd one in the left
    // half; one to a line, 10 below each, on a narrow one.
    function test_goalRowsShareLines_data() {
        return [
            { tag: "one goal, wide", width: 1000, goals: 1, columns: 2 },
            { tag: "three goals, wide", width: 1000, goals: 3, columns: 2 },
            { tag: "two goals, narrow", width: 500, goals: 2, columns: 1 }
        ]
    }
    function test_goalRowsShareLines(data) {
        const ids = []
        TestHarness.freshStart({ onboardingDone: true, folder: "new" })
        DashboardFixture.addExpense("Food", 100)
        for (let i = 0; i < data.goals; ++i)
            ids.push(DashboardFixture.addGoal("Goal " + i, 1000, 10))
        const screen = createTemporaryObject(screenComponent, testCase, {
            width: data.width,
            height: testCase.height
        })
        tryVerify(() => screen.complete, 5000)
        const card = findChild(screen, "goalsCard")
        waitForRendering(screen)
        const rows = ids.map(id => findChild(card, "goalRow_" + id))
        const rowWidth = data.columns === 2 ? (card.bodyWidth - 12) / 2 : card.bodyWidth
        const first = card.mapFromItem(rows[0], 0, 0)
        let lineTop = first.y
        for (let i = 0; i < rows.length; ++i) {
            const at = card.mapFromItem(rows[i], 0, 0)
            const column = i % data.columns
            if (i > 0 && column === 0)
                lineTop += rows[i - 1].height + 10
            compare(rows[i].width, rowWidth, "width of row " + i)
            compare(at.x, first.x + column * (rowWidth + 12), "left of row " + i)
            compare(at.y, lineTop, "top of row " + i)
        }
        const last = rows[rows.length - 1]
        const below = card.height - card.spaceBelow - card.padding
                      - (card.mapFromItem(last, 0, 0).y + last.height)
        compare(below, data.columns === 1 ? 10 : 0, "space below the last row")
    }

    // The goal rows and the fund's card are Tab stops after the goals card's add button, and
    // open their sheets from the keyboard.
    function test_sheetsOpenByKeyboard_data() {
        return [
            { tag: "goal row, Return", from: "add", to: "goalRow", key: Qt.Key_Return,
              title: "Bike" },
            { tag: "fund card, Space", from: "goalRow", to: "efCard", key: Qt.Key_Space,
              title: "Emergency Fund Assets" }
        ]
    }
    function test_sheetsOpenByKeyboard(data) {
        let goalId = -1
        const screen = makeScreen(function () {
            DashboardFixture.addNetWorth("Asset", "Bank", 300, 0, true)
            DashboardFixture.addExpense("Food", 100)
            goalId = DashboardFixture.addGoal("Bike", 1000, 10)
        })
        const goalsCard = findChild(screen, "goalsCard")
        const named = {
            add: findChild(goalsCard, "chartCardAdd"),
            goalRow: findChild(goalsCard, "goalRow_" + goalId),
            efCard: findChild(screen, "efCard")
        }
        named[data.from].forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Tab)
        verify(named[data.to].activeFocus, "Tab reaches " + data.to)
        keyClick(data.key)
        let sheet = null
        tryVerify(() => {
            sheet = findChild(screen, "linkedAssetsSheet")
            return sheet !== null && sheet.opened
        })
        compare(sheet.title, data.title)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !sheet.visible)
    }

    // The fund's sheet leads to its page; a goal's sheet has no such action.
    function test_efSheetOpensTheFundPage() {
        const screen = makeScreen(fillMonth)
        let sheet = screen.openEfSheet()
        tryVerify(() => sheet.opened)
        const action = findChild(sheet.contentItem, "sheetAction")
        verify(action.visible)
        compare(action.text, "Open Emergency Fund")
        mouseClick(action)
        tryVerify(() => !sheet.visible)
        compare(DashboardFixture.page(), "emergency")

        sheet = screen.openGoalSheet(1, "Bike", "red")
        tryVerify(() => sheet.opened)
        verify(!findChild(sheet.contentItem, "sheetAction").visible)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !sheet.visible)
    }
}
