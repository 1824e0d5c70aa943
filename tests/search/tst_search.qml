import QtQuick
import QtQuick.Controls
import QtTest
import Pennaro
import PennaroTest

// The search across all months inside the real frame: Ctrl+F or the top bar's button, typing,
// the keyboard through the results, and where a chosen result leads.
Item {
    id: root

    width: 1000
    height: 760

    PnoTestCase {
        id: testCase

        name: "Search"
        when: windowShown

        Component {
            id: frameComponent

            PageFrame {}
        }

        // On the dashboard of a fresh folder: rent in two months and in a month older than
        // the 24 the pages show, and a café expense.
        function makeFrame(width) {
            TestHarness.freshStart({ onboardingDone: true, folder: "new" })
            ItemsFixture.addItems(2, [
                { id: 11, type: "Essential", category: "Housing", description: "Rent", amount: 900, month: 0 },
                { id: 12, type: "Essential", category: "Housing", description: "Rent", amount: 880, month: 4 },
                { id: 13, type: "Essential", category: "Housing", description: "Old rent", amount: 500, monthKey: "2019-06" },
                { id: 14, type: "Non Essential", category: "Café", description: "Crème brûlée", amount: 7.5, month: 4 }
            ])
            App.setPage("dashboard")
            const frame = createTemporaryObject(frameComponent, root, {
                width: width === undefined ? root.width : width,
                height: root.height
            })
            verify(frame)
            waitForRendering(frame)
            return frame
        }

        function shownButton(frame) {
            const bar = findChild(frame, frame.wide ? "desktopTopBar" : "mobileTopBar")
            return findChild(bar, "searchButton")
        }

        function typeQuery(panel, text) {
            const field = panel.field
            tryVerify(() => field.activeFocus)
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
            // The index is made on a worker thread as the panel opens.
            tryCompare(panel.model, "preparing", false)
        }

        function test_ctrlFOpensAndFinds() {
            const frame = makeFrame()
            const panel = shownButton(frame).panel
            keySequence(StandardKey.Find)
            tryVerify(() => panel.opened)
            typeQuery(panel, "RENT")
            compare(panel.model.total, 3)
            compare(findChild(panel.contentItem, "searchTotal").text, "3 matches  \u00B7  Expenses \u20B92.3K")
            keyClick(Qt.Key_Escape)
            tryVerify(() => !panel.visible)
        }

        function test_accentsAndCase() {
            const frame = makeFrame()
            const panel = shownButton(frame).panel
            mouseClick(shownButton(frame))
            tryVerify(() => panel.opened)
            typeQuery(panel, "CREME")
            compare(panel.model.total, 1)
            compare(panel.model.results[0].description, "Crème brûlée")
        }

        function test_keyboardChoiceOpensMonthPageAndCard() {
            const frame = makeFrame()
            const panel = shownButton(frame).panel
            keySequence(StandardKey.Find)
            tryVerify(() => panel.opened)
            typeQuery(panel, "rent")
            keyClick(Qt.Key_Down)
            const list = findChild(panel.contentItem, "searchResults")
            tryVerify(() => list.activeFocus || list.currentItem.activeFocus)
            keyClick(Qt.Key_Down) // the older of the two shown months
            keyClick(Qt.Key_Return)
            tryVerify(() => !panel.visible)
            compare(App.page, "expense")
            compare(App.monthIdx, 4)
            const screen = findChild(frame, "expenseScreen")
            verify(screen)
            tryVerify(() => screen.list.itemAtIndex(screen.model.rowOfItem(12)) !== null)
            tryCompare(screen.list.itemAtIndex(screen.model.rowOfItem(12)), "expanded", true)
        }

        function test_olderMonthOpensTheEditForm() {
            const frame = makeFrame()
            const panel = shownButton(frame).panel
            keySequence(StandardKey.Find)
            tryVerify(() => panel.opened)
            typeQuery(panel, "old rent")
            compare(panel.model.results[0].month, "June 2019")
            mouseClick(findChild(panel.contentItem, "searchResult_0"))
            const form = findChild(frame, "addTransactionScreen")
            tryCompare(form, "opened", true)
            compare(findChild(form, "formTitle").text, "Edit Expense")
            compare(App.page, "dashboard")
        }

        function test_narrowFrameHasTheButtonToo() {
            const frame = makeFrame(420)
            const button = shownButton(frame)
            verify(button.visible)
            compare(button.Accessible.name, "Search all months")
            mouseClick(button)
            tryVerify(() => button.panel.opened)
            // It fits the window it opens in, with a margin.
            verify(button.panel.width <= button.panel.parent.width - 24)
        }
    }
}
