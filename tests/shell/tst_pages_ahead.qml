import QtQuick
import QtTest
import Pennaro
import PennaroTest

// The app's frame makes the other pages' screens while idle and keeps them hidden: a switch
// shows one of them, and the page must look and behave as one made at that moment.
Item {
    id: root

    width: 1300
    height: 700

    PnoTestCase {
        id: testCase

        name: "PagesAhead"
        when: windowShown

        Component {
            id: shellComponent

            AppShell {
                makePagesAhead: true
            }
        }

        // A shell on a new data set, with every other page made ahead.
        function makeShell(fill) {
            TestHarness.freshStart({ onboardingDone: true, folder: "new" })
            if (fill)
                fill()
            const shell = createTemporaryObject(shellComponent, root, { width: 1000, height: 700 })
            verify(shell)
            const body = findChild(shell, "body")
            verify(body)
            tryVerify(() => Object.keys(body.ahead).length === 8 && !body.making, 20000,
                      "the other pages are made")
            return shell
        }

        function bodyOf(shell) {
            return findChild(shell, "body")
        }

        function isInside(item, ancestor) {
            for (let it = item; it; it = it.parent) {
                if (it === ancestor)
                    return true
            }
            return false
        }

        function test_madeAheadScreensAreHiddenAndUnnamed() {
            const shell = makeShell()
            const body = bodyOf(shell)
            compare(body.item.objectName, "dashboardScreen")
            for (const page of PageTable.otherPages(Page.Dashboard)) {
                const holder = body.ahead[page]
                verify(holder, "page " + page + " is made")
                verify(!holder.visible)
                compare(holder.screen.objectName, "")
            }
            // Only the shown page answers to its name.
            verify(!findChild(shell, "goalsScreen"))
            verify(!findChild(shell, "expenseScreen"))
        }

        // Tab goes round the shown page and the frame, never into a hidden screen.
        function test_tabNeverEntersAHiddenScreen() {
            const shell = makeShell()
            const body = bodyOf(shell)
            const hidden = PageTable.otherPages(Page.Dashboard).map(page => body.ahead[page])
            findChild(shell, "navTile_dashboard").forceActiveFocus(Qt.TabFocusReason)
            for (let i = 0; i < 60; ++i) {
                keyClick(Qt.Key_Tab)
                const focused = root.Window.activeFocusItem
                verify(focused, "something has focus")
                for (const holder of hidden)
                    verify(!isInside(focused, holder), "focus stays out of hidden screens")
            }
        }

        function test_switchShowsTheScreenMadeAhead_data() {
            return [
                { tag: "net worth", page: Page.NetWorth, screen: "networthScreen", kind: TransactionType.NetWorth },
                { tag: "expense", page: Page.Expense, screen: "expenseScreen", kind: TransactionType.Expense },
                { tag: "goals", page: Page.Goals, screen: "goalsScreen" },
                { tag: "settings", page: Page.Settings, screen: "settingsScreen" },
                { tag: "emergency", page: Page.Emergency, screen: "emergencyScreen" }
            ]
        }

        function test_switchShowsTheScreenMadeAhead(data) {
            const shell = makeShell()
            const body = bodyOf(shell)
            const made = body.ahead[data.page].screen
            App.openPage(data.page)
            compare(body.item, made)
            compare(made.objectName, data.screen)
            verify(made.visible)
            compare(findChild(shell, data.screen), made)
            if (data.kind !== undefined)
                compare(made.kind, data.kind)
            // The page left is gone and made again while idle.
            tryVerify(() => !findChild(shell, "dashboardScreen"), 1000, "the dashboard is gone")
            tryVerify(() => body.ahead[Page.Dashboard] && !body.making, 20000, "the dashboard is made again")
            verify(!body.ahead[Page.Dashboard].visible)
        }

        // Items added and a month chosen while the expense page waited hidden are on it.
        function test_changesWhileHiddenAreShown() {
            const shell = makeShell()
            DashboardFixture.addExpense("Food", 50)
            DashboardFixture.addExpense("Rent", 900, 1)
            App.openPage(Page.Expense)
            const screen = findChild(shell, "expenseScreen")
            tryCompare(screen.model, "count", 1)
            compare(screen.list.count, 1)
            App.openPage(Page.Dashboard)
            DashboardFixture.setMonthIdx(1)
            DashboardFixture.addExpense("Travel", 30, 1)
            tryVerify(() => bodyOf(shell).ahead[Page.Expense] && !bodyOf(shell).making, 20000)
            App.openPage(Page.Expense)
            const again = findChild(shell, "expenseScreen")
            tryCompare(again.model, "count", 2)
            compare(again.model.categories.join(","), "Food,Rent,Travel")
        }

        // A page kept hidden follows no change (its models are paused) and, once shown, reads
        // exactly what a page made at that moment reads.
        function test_hiddenPageCatchesUpWhenShown_data() {
            return [
                { tag: "dashboard", page: Page.Dashboard, from: Page.Goals,
                  change: () => DashboardFixture.addNetWorth("Asset", "Cash", 500),
                  probe: screen => findChild(screen, "assetsStat").value },
                { tag: "emergency fund", page: Page.Emergency,
                  change: () => DashboardFixture.addExpense("Rent", 600),
                  probe: screen => findChild(findChild(screen, "efTargetBox"), "figureAmount").text },
                { tag: "goals", page: Page.Goals,
                  change: () => DashboardFixture.addGoal("House", 1000, 250),
                  probe: screen => findChild(screen, "goalCount").text }
            ]
        }

        function test_hiddenPageCatchesUpWhenShown(data) {
            const shell = makeShell()
            const body = bodyOf(shell)
            if (data.from !== undefined) {
                App.openPage(data.from)
                tryVerify(() => body.ahead[data.page] && !body.making, 20000, "the page is made again")
            }
            const screen = body.ahead[data.page].screen
            const before = data.probe(screen)
            data.change()
            compare(data.probe(screen), before, "the hidden page waits")
            App.openPage(data.page)
            compare(body.item, screen)
            const fresh = createTemporaryObject(body.component(data.page), root, { width: 1000, height: 600 })
            verify(fresh)
            verify(data.probe(fresh) !== before, "the change shows on a page made now")
            compare(data.probe(screen), data.probe(fresh))
        }

        // A filter handed over by the dashboard is taken by the page as it is shown, once.
        function test_filterHandedOverIsTakenWhenShown() {
            const shell = makeShell(() => {
                DashboardFixture.addExpense("Food", 50)
                DashboardFixture.addExpense("Rent", 900)
            })
            const body = bodyOf(shell)
            verify(body.ahead[Page.Expense])
            findChild(shell, "dashboardModel").openExpenseCategory("Rent")
            const screen = findChild(shell, "expenseScreen")
            verify(screen)
            compare(screen.model.selectedCategories.join(","), "Rent")
            compare(screen.model.count, 1)
            compare(DashboardFixture.pendingExpFilter(), "")

            App.openPage(Page.Dashboard)
            tryVerify(() => body.ahead[Page.Expense] && !body.making, 20000)
            App.openPage(Page.Expense)
            const again = findChild(shell, "expenseScreen")
            compare(again.model.selectedCategories.length, 0)
            compare(again.model.count, 2)
        }

        // Ctrl+N belongs to the shown page, though the other pages that have one are made.
        function test_newShortcutOnlyOnTheShownPage() {
            const shell = makeShell()
            App.openPage(Page.Goals)
            const goals = findChild(shell, "goalsScreen")
            verify(goals)
            goals.forceActiveFocus()
            keySequence("Ctrl+N")
            tryVerify(() => findChild(shell, "goalModal") && findChild(shell, "goalModal").opened, 3000,
                      "the goal editor opens")
            // The hidden pages' own editors stay closed.
            for (const name of ["accountModal", "transferRuleModal"]) {
                const modal = findChild(shell, name)
                verify(!modal || !modal.opened, name + " stays closed")
            }
        }
    }
}
