import QtQuick
import QtTest
import Pennaro
import PennaroTest

// TestCase itself is invisible; what the tests create goes into this item.
Item {
    id: root

    width: 1300
    height: 700

    PnoTestCase {
        id: testCase

        name: "Shell"
        when: windowShown

        Component {
            id: shellComponent

            AppShell {}
        }

        function makeShell(options, width) {
            TestHarness.freshStart(options)
            const shell = createTemporaryObject(shellComponent, root, {
                width: width === undefined ? 1000 : width,
                height: 700
            })
            verify(shell)
            return shell
        }

        function frameOf(shell) {
            const frame = findChild(shell, "pageFrame")
            verify(frame, "the page frame is shown")
            return frame
        }

        function visibleTitle(shell) {
            const frame = frameOf(shell)
            const bar = findChild(frame, frame.wide ? "desktopTopBar" : "mobileTopBar")
            return findChild(bar, "pageTitle").text
        }

        function test_firstRunGoesSlidesSetupFrame() {
            const shell = makeShell({})
            compare(shell.mode, "slides")
            const slides = findChild(shell, "onboardingScreen")
            verify(slides)
            verify(!findChild(shell, "setupScreen"))

            slides.done()
            compare(shell.mode, "setup")
            verify(TestHarness.onboardingStored())
            const setup = findChild(shell, "setupScreen")
            verify(setup)

            const folder = TestHarness.makeFolder(false)
            TestHarness.answerFolder(folder)
            mouseClick(findChild(setup, "chooseFolderButton"))
            mouseClick(findChild(setup, "getStartedButton"))
            tryCompare(shell, "mode", "frame", 5000)
            frameOf(shell)
            TestHarness.waitForSaves()
            compare(TestHarness.csvFiles(folder).length, 9)
            compare(TestHarness.preference("pno_data_folder"), folder)
        }

        function test_rememberedFolderOpensOnFrame() {
            const shell = makeShell({ onboardingDone: true, folder: "new", dataSet: true })
            compare(shell.mode, "frame")
            verify(!findChild(shell, "onboardingScreen"))
            verify(!findChild(shell, "setupScreen"))
            compare(TestHarness.netWorthItemCount(), 1)
            compare(visibleTitle(shell), "Dashboard")
        }

        function test_slidesComeBeforeFrameUntilDismissed() {
            const shell = makeShell({ folder: "new" })
            compare(shell.mode, "slides")
            findChild(shell, "onboardingScreen").done()
            compare(shell.mode, "frame")
        }

        function test_missingFolderOpensSetupWithoutSlides() {
            const shell = makeShell({ onboardingDone: true, folder: "/nonexistent/pennaro-data" })
            compare(shell.mode, "setup")
            verify(findChild(shell, "setupScreen"))
        }

        function test_layoutByWidth_data() {
            return [
                { tag: "899 uses the drawer", width: 899, wide: false },
                { tag: "900 uses the column", width: 900, wide: true },
                { tag: "narrow window", width: 420, wide: false },
                { tag: "wide window", width: 1280, wide: true }
            ]
        }

        function test_layoutByWidth(data) {
            const shell = makeShell({ onboardingDone: true, folder: "new" }, data.width)
            const frame = frameOf(shell)
            compare(frame.wide, data.wide)
            compare(findChild(frame, "desktopTopBar").visible, data.wide)
            compare(findChild(frame, "desktopSidebarNav").visible, data.wide)
            compare(findChild(frame, "mobileTopBar").visible, !data.wide)
            if (!data.wide)
                compare(findChild(frame, "mobileTopBar").height, 60)
            else
                compare(findChild(frame, "desktopSidebarNav").width, 240)
        }

        function test_resizeSwitchesLiveAndKeepsPage() {
            const shell = makeShell({ onboardingDone: true, folder: "new" }, 1000)
            App.setPage("goals")
            const frame = frameOf(shell)
            verify(frame.wide)
            shell.width = 899
            verify(!frame.wide)
            verify(findChild(frame, "mobileTopBar").visible)
            compare(visibleTitle(shell), "Goals")
            verify(findChild(shell, "goalsScreen"))
            shell.width = 900
            verify(frame.wide)
            compare(visibleTitle(shell), "Goals")
        }

        function test_pageTitleAndBody_data() {
            return [
                { tag: "expense", key: "expense", title: "Expenses", screen: "expenseScreen" },
                { tag: "transfers", key: "transfers", title: "Auto Transfers", screen: "transfersScreen" },
                { tag: "emergency", key: "emergency", title: "Emergency Fund", screen: "emergencyScreen" },
                { tag: "settings", key: "settings", title: "Settings", screen: "settingsScreen" },
                { tag: "unknown key", key: "reports", title: "Dashboard", screen: "dashboardScreen" }
            ]
        }

        function test_pageTitleAndBody(data) {
            const shell = makeShell({ onboardingDone: true, folder: "new" })
            App.setPage(data.key)
            compare(visibleTitle(shell), data.title)
            verify(findChild(shell, data.screen), data.screen + " is shown")
        }

        // The item pages share one screen: moving between them must give it the new kind.
        function test_itemPagesGetTheirKind() {
            const shell = makeShell({ onboardingDone: true, folder: "new" })
            const pages = [
                { page: Page.NetWorth, screen: "networthScreen", kind: TransactionType.NetWorth },
                { page: Page.Income, screen: "incomeScreen", kind: TransactionType.Income },
                { page: Page.Expense, screen: "expenseScreen", kind: TransactionType.Expense }
            ]
            for (const entry of pages) {
                App.openPage(entry.page)
                const screen = findChild(shell, entry.screen)
                verify(screen, entry.screen + " is shown")
                compare(screen.kind, entry.kind)
                for (const other of pages) {
                    if (other !== entry)
                        tryVerify(() => !findChild(shell, other.screen), 1000,
                                  other.screen + " is gone")
                }
            }
        }

        function test_navTileSelectsPage() {
            const shell = makeShell({ onboardingDone: true, folder: "new" })
            const nav = findChild(frameOf(shell), "desktopSidebarNav")
            const tile = findChild(nav, "navTile_expense")
            verify(tile)
            verify(!tile.selected)
            compare(findChild(tile, "tileLabel").text, "Expenses")
            mouseClick(tile)
            compare(App.page, "expense")
            verify(tile.selected)
            compare(visibleTitle(shell), "Expenses")
            // The chevron and tint fade in.
            tryCompare(findChild(tile, "chevron"), "opacity", 1)
            verify(!findChild(nav, "navTile_dashboard").selected)

            mouseClick(findChild(nav, "navTile_settings"))
            compare(App.page, "settings")
            compare(visibleTitle(shell), "Settings")

            // The logo leads home.
            mouseClick(findChild(frameOf(shell), "topBarLogo"))
            compare(App.page, "dashboard")
            verify(findChild(nav, "navTile_dashboard").selected)
        }

        function test_enterOnNavTileSelectsPage_data() {
            return [
                { tag: "Return", key: Qt.Key_Return, page: "goals" },
                { tag: "Enter", key: Qt.Key_Enter, page: "accounts" }
            ]
        }

        function test_enterOnNavTileSelectsPage(data) {
            const shell = makeShell({ onboardingDone: true, folder: "new" })
            const tile = findChild(findChild(frameOf(shell), "desktopSidebarNav"), "navTile_" + data.page)
            verify(tile)
            tile.forceActiveFocus(Qt.TabFocusReason)
            keyClick(data.key)
            compare(App.page, data.page)
            verify(tile.selected)
        }

        function test_drawerOpensNavigatesAndCloses() {
            const shell = makeShell({ onboardingDone: true, folder: "new" }, 600)
            const frame = frameOf(shell)
            const drawer = frame.drawer
            verify(!drawer.visible)
            mouseClick(findChild(frame, "menuButton"))
            tryCompare(drawer, "position", 1)

            // Esc closes it.
            keyClick(Qt.Key_Escape)
            tryCompare(drawer, "visible", false)

            mouseClick(findChild(frame, "menuButton"))
            tryCompare(drawer, "position", 1)
            const tile = findChild(drawer.contentItem, "navTile_accounts")
            verify(tile)
            mouseClick(tile)
            compare(App.page, "accounts")
            tryCompare(drawer, "visible", false)
            compare(visibleTitle(shell), "Accounts")
        }

        function test_drawerClosesWhenWindowWidens() {
            const shell = makeShell({ onboardingDone: true, folder: "new" }, 600)
            const frame = frameOf(shell)
            mouseClick(findChild(frame, "menuButton"))
            tryCompare(frame.drawer, "position", 1)
            shell.width = 1200
            tryCompare(frame.drawer, "visible", false)
        }

        function test_saveWarningShowsUntilNextGoodSave() {
            const shell = makeShell({ onboardingDone: true, folder: "new", failWrites: true })
            compare(shell.mode, "frame")
            const bar = findChild(frameOf(shell), "saveWarningBar")
            verify(bar.visible)
            const text = findChild(bar, "saveWarningText").text
            verify(text.indexOf("No space left on device") >= 0, text)
            // The file by its name, the folder once.
            verify(/: networth\S*\.csv in /.test(text), text)
            verify(text.indexOf(".csv in " + App.folderDisplayPath + " could not be written") >= 0, text)
            compare(text.indexOf(App.folderDisplayPath), text.lastIndexOf(App.folderDisplayPath))
            // What is tried again, and when the data last reached the disk.
            verify(/(All your changes will be saved again in \d+ s and when you quit|Saving all your changes again now)\. Nothing saved since Pennaro started\.$/.test(text), text)

            TestHarness.setWritesFail(false)
            TestHarness.touchData()
            TestHarness.waitForSaves()
            tryCompare(bar, "visible", false)
            compare(TestHarness.csvFiles(TestHarness.folder).length, 9)
        }

        // A backup that cannot be made (a file where the backups folder goes) is named in the
        // bar; the save itself goes through.
        function test_failedBackupShownAndTheSaveDone() {
            const shell = makeShell({ onboardingDone: true, folder: "new", dataSet: true })
            const bar = findChild(frameOf(shell), "saveWarningBar")
            verify(!bar.visible)
            verify(TestHarness.writeText(TestHarness.folder + "/backups", "in the way"))
            const expenseFile = TestHarness.folder + "/expense" + TestHarness.suffix() + ".csv"
            const before = TestHarness.readText(expenseFile)
            DashboardFixture.addExpense("Backup check", 11)
            TestHarness.waitForSaves()
            tryVerify(() => bar.visible)
            const text = findChild(bar, "saveWarningText").text
            verify(text.startsWith("The backup of the data folder could not be made ("), text)
            verify(text.indexOf("/backups") > 0, text)
            verify(text.endsWith("Your changes were saved; the backup is tried again at the next save."), text)
            const after = TestHarness.readText(expenseFile)
            verify(after !== before && after.indexOf("Backup check") > 0, after)
        }

        function test_noticeShowsMessageOnColour() {
            const shell = makeShell({ onboardingDone: true, folder: "new" })
            const notice = findChild(shell, "notice")
            verify(!notice.shown)
            App.notify("Data loaded from new folder", "#26A69A")
            verify(notice.shown)
            compare(findChild(notice, "noticeText").text, "Data loaded from new folder")
            compare(notice.color, Qt.color("#26A69A"))
            // It leaves by itself after three seconds.
            tryCompare(notice, "shown", false, 4500)
        }
    }
}
