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

        // The renderer's warm-up button is drawn once the pages are made, then let go: it must
        // not linger as a hidden control.
        function test_warmUpLetsGoOfItsButton() {
            const shell = makeShell()
            const warmUp = findChild(shell, "rendererWarmUp")
            verify(warmUp)
            tryVerify(() => warmUp.done, 5000, "the warm-up ran")
            verify(!warmUp.item)
            verify(!warmUp.active)
        }

        function fillItems() {
            DashboardFixture.addNetWorth("Asset", "Bank", 100)
            DashboardFixture.addNetWorth("Liability", "Loan", 40)
            DashboardFixture.addIncome("Salary", 300)
            DashboardFixture.addIncome("Bonus", 50)
            DashboardFixture.addExpense("Food", 50)
            DashboardFixture.addExpense("Rent", 900)
        }

        // The categories of the cards a list has made, in row order.
        function cardCategories(screen) {
            screen.list.forceLayout()
            const out = []
            for (let row = 0; row < screen.list.count; ++row) {
                const card = screen.list.itemAtIndex(row)
                out.push(card ? card.category : "?")
            }
            return out.join(",")
        }

        function test_tabNeverEntersAHiddenScreen_data() {
            return [
                { tag: "no items" },
                { tag: "cards on the hidden item pages", fill: fillItems }
            ]
        }

        // Tab goes round the shown page and the frame, never into a hidden screen.
        function test_tabNeverEntersAHiddenScreen(data) {
            const shell = makeShell(data.fill)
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

        function test_itemCardsAreMadeWhileHidden_data() {
            return [
                { tag: "net worth", page: Page.NetWorth, kind: TransactionType.NetWorth, cards: "Bank,Loan" },
                { tag: "income", page: Page.Income, kind: TransactionType.Income, cards: "Salary,Bonus" },
                { tag: "expense", page: Page.Expense, kind: TransactionType.Expense, cards: "Food,Rent" }
            ]
        }

        // An item page made ahead has read its list and made its cards before it is shown;
        // the switch shows those very cards.
        function test_itemCardsAreMadeWhileHidden(data) {
            const shell = makeShell(fillItems)
            const body = bodyOf(shell)
            const made = body.ahead[data.page].screen
            compare(made.kind, data.kind)
            verify(made.model.paused, "a hidden page follows no change")
            compare(made.list.count, 2)
            tryVerify(() => made.list.itemAtIndex(0) && made.list.itemAtIndex(1), 3000,
                      "the cards are made while hidden")
            const cards = [made.list.itemAtIndex(0), made.list.itemAtIndex(1)]
            compare(cardCategories(made), data.cards)
            App.openPage(data.page)
            compare(body.item, made)
            verify(!made.model.paused)
            compare(made.list.itemAtIndex(0), cards[0])
            compare(made.list.itemAtIndex(1), cards[1])
        }

        function test_hiddenItemPageCatchesUpInPlace_data() {
            return [
                { tag: "item added to the month",
                  change: () => DashboardFixture.addExpense("Travel", 30), cards: "Food,Rent,Travel" },
                { tag: "another month chosen",
                  change: () => DashboardFixture.setMonthIdx(1), cards: "Fun,Gym,Books" },
                { tag: "fewer items in the month chosen",
                  change: () => DashboardFixture.setMonthIdx(2), cards: "Tax" }
            ]
        }

        // Changes made while the expense page waits hidden show when it is shown, on the
        // cards made ahead: their rows are written over, not made again.
        function test_hiddenItemPageCatchesUpInPlace(data) {
            const shell = makeShell(() => {
                DashboardFixture.addExpense("Food", 50)
                DashboardFixture.addExpense("Rent", 900)
                DashboardFixture.addExpense("Fun", 20, 1)
                DashboardFixture.addExpense("Gym", 10, 1)
                DashboardFixture.addExpense("Books", 15, 1)
                DashboardFixture.addExpense("Tax", 70, 2)
            })
            const body = bodyOf(shell)
            const made = body.ahead[Page.Expense].screen
            tryVerify(() => made.list.itemAtIndex(0), 3000, "the cards are made while hidden")
            const first = made.list.itemAtIndex(0)
            data.change()
            compare(cardCategories(made), "Food,Rent", "the hidden page waits")
            App.openPage(Page.Expense)
            compare(body.item, made)
            compare(made.list.itemAtIndex(0), first, "the first card is the one made ahead")
            compare(cardCategories(made), data.cards)
            const fresh = createTemporaryObject(body.component(Page.Expense), root,
                                                { width: 1000, height: 600, kind: TransactionType.Expense })
            verify(fresh)
            compare(cardCategories(fresh), data.cards)
            compare(made.model.totalText, fresh.model.totalText)
            compare(made.model.categories, fresh.model.categories)
        }

        function addAssets() {
            for (let i = 0; i < 20; ++i)
                DashboardFixture.addNetWorth("Asset", "Bank", 100 + i)
        }

        function test_hiddenListOpensAtTheTop_data() {
            return [
                { tag: "a goal linked", fill: addAssets, change: () => {} },
                { tag: "the month's first items", change: addAssets },
                { tag: "a liability added", fill: addAssets,
                  change: () => DashboardFixture.addNetWorth("Liability", "Loan", 30) }
            ]
        }

        // The header of the net-worth page changes while it waits hidden (type totals, the
        // tag chips of a goal linked): the page still opens at the top.
        function test_hiddenListOpensAtTheTop(data) {
            const shell = makeShell(data.fill)
            const body = bodyOf(shell)
            const made = body.ahead[Page.NetWorth].screen
            waitForRendering(shell)
            data.change()
            DashboardFixture.addGoal("House", 1000, 0)
            DashboardFixture.addNetWorth("Asset", "Bank", 50, 0, false, "House")
            App.openPage(Page.NetWorth)
            compare(body.item, made)
            waitForRendering(made)
            verify(findChild(made, "goalTagChip_House"), "the goal's chip is shown")
            compare(made.list.headerItem.mapToItem(made.list, 0, 0).y, 0)
            compare(made.list.contentY, made.list.originY)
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

        function test_filterHandedOverIsTakenWhenShown_data() {
            return [
                { tag: "expense", page: Page.Expense, screen: "expenseScreen",
                  handOver: model => model.openExpenseCategory("Rent"), types: "", categories: "Rent" },
                { tag: "income", page: Page.Income, screen: "incomeScreen",
                  handOver: model => model.openIncomeCategory("Bonus"), types: "", categories: "Bonus" },
                { tag: "net worth", page: Page.NetWorth, screen: "networthScreen",
                  handOver: model => model.openLiabilityCategory("Loan"), types: "Liability",
                  categories: "Loan" }
            ]
        }

        // A filter handed over by the dashboard is taken by the page made ahead as it is
        // shown, once; the other hidden item pages leave it alone.
        function test_filterHandedOverIsTakenWhenShown(data) {
            const shell = makeShell(fillItems)
            const body = bodyOf(shell)
            const made = body.ahead[data.page].screen
            const others = [Page.NetWorth, Page.Income, Page.Expense].filter(page => page !== data.page)
                .map(page => body.ahead[page].screen)
            compare(made.model.count, 2)
            data.handOver(findChild(shell, "dashboardModel"))
            const screen = findChild(shell, data.screen)
            compare(screen, made)
            compare(screen.model.selectedTypes.join(","), data.types)
            compare(screen.model.selectedCategories.join(","), data.categories)
            compare(screen.model.count, 1)
            compare(screen.list.count, 1)
            for (const other of others) {
                verify(other.model.paused)
                compare(other.model.selectedCategories.length, 0)
            }
            compare(DashboardFixture.pendingExpFilter(), "")
            compare(DashboardFixture.pendingIncFilter(), "")
            compare(DashboardFixture.pendingNwCategory(), "")
            compare(DashboardFixture.pendingNwType(), "")

            App.openPage(Page.Dashboard)
            tryVerify(() => body.ahead[data.page] && !body.making, 20000)
            App.openPage(data.page)
            const again = findChild(shell, data.screen)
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
