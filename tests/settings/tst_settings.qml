import QtQuick
import QtQuick.Controls
import QtTest
import Pennaro
import PennaroTest

PnoTestCase {
    id: testCase

    name: "Settings"
    width: 1000
    height: 800
    when: windowShown
    // TestCase hides itself; the screens under test must be visible to take clicks and keys.
    visible: true

    readonly property var codes: ["INR", "USD", "EUR", "GBP", "JPY", "CAD", "AUD", "CHF", "CNY",
        "SGD", "AED", "HKD", "MYR", "BRL", "ZAR", "MXN", "KRW", "THB"]

    Component {
        id: screenComponent

        SettingsScreen {}
    }
    // An amount shown the way the screens show theirs.
    Component {
        id: shownAmountComponent

        Text {
            id: shownAmount

            required property real amount

            text: probe.text

            AmountProbe {
                id: probe
                amount: shownAmount.amount
            }
        }
    }
    // Every floating notice asked for since the test began.
    property var notices: []

    Connections {
        target: App

        function onNotice(message, color) {
            testCase.notices = testCase.notices.concat([{ message: message, color: color }])
        }
    }
    // Reads the clipboard back.
    TextEdit {
        id: pasteTarget
        visible: false
    }

    function init() {
        notices = []
    }

    function makeScreen(width) {
        TestHarness.freshStart({ onboardingDone: true, folder: "new" })
        const screen = createTemporaryObject(screenComponent, testCase, {
            width: width === undefined ? testCase.width : width,
            height: testCase.height
        })
        verify(screen)
        // Clicks land where the layouts put things only after they have run.
        waitForRendering(screen)
        return screen
    }

    function settingsFileText() {
        TestHarness.waitForSaves()
        return TestHarness.readText(TestHarness.folder + "/settings" + TestHarness.suffix() + ".csv")
    }

    function selectedCodes(screen) {
        return codes.filter(code => findChild(screen, "currency_" + code).selected)
    }

    function test_currencyTapSelectsAndWritesSettingsFile() {
        const screen = makeScreen()
        compare(selectedCodes(screen), ["INR"])
        verify(settingsFileText().indexOf("\ncurrency,INR\n") >= 0)

        const amount = createTemporaryObject(shownAmountComponent, testCase, { amount: 1500 })
        compare(amount.text, "\u20b91.5K")
        const tile = findChild(screen, "currency_USD")
        mouseClick(tile)

        compare(App.currency, "USD")
        compare(selectedCodes(screen), ["USD"])
        compare(amount.text, "$1.5K")
        const text = settingsFileText()
        verify(text.indexOf("\ncurrency,USD\n") >= 0, text)
    }

    function test_selectedTileLooksSelected() {
        const screen = makeScreen()
        const tile = findChild(screen, "currency_EUR")
        mouseClick(tile)
        tryCompare(tile.background, "color", Qt.color(App.accentColor))
        compare(tile.symbol, "\u20ac")
    }

    function test_tilesFlowWithinTheCard_data() {
        return [
            { tag: "wide", width: 1000, minLines: 2 },
            { tag: "narrow", width: 420, minLines: 4 }
        ]
    }

    function test_tilesFlowWithinTheCard(data) {
        const screen = makeScreen(data.width)
        const flow = findChild(screen, "currencyTiles")
        const card = findChild(screen, "preferencesCard")
        verify(card.width <= 600)
        compare(card.mapToItem(screen, card.width / 2, 0).x, screen.width / 2)
        const lines = {}
        for (const code of codes) {
            const tile = findChild(screen, "currency_" + code)
            verify(tile.x >= 0 && tile.x + tile.width <= flow.width + 0.5, code + " sticks out")
            lines[tile.y] = true
        }
        verify(Object.keys(lines).length >= data.minLines, Object.keys(lines).length + " lines")
    }

    // The visible item under `item` that shows `text`, if any.
    function findVisibleText(item, text) {
        if (item.visible === false)
            return null
        if (item.text === text)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findVisibleText(item.children[i], text)
            if (found)
                return found
        }
        return null
    }

    function test_tileTooltipNamesCurrency() {
        const screen = makeScreen()
        const tile = findChild(screen, "currency_JPY")
        verify(!findVisibleText(Overlay.overlay, "Japanese Yen"))
        mouseMove(tile, tile.width / 2, tile.height / 2)
        tryVerify(() => findVisibleText(Overlay.overlay, "Japanese Yen") !== null)
    }

    function test_accentTapRethemes() {
        const screen = makeScreen()
        const teal = findChild(screen, "accent_2")
        mouseClick(teal)
        compare(App.accentColor, Qt.color("#26A69A"))
        verify(teal.selected)
        verify(!findChild(screen, "accent_0").selected)
        // The theme moves to the new accent over its one animation.
        compare(Theme.animationDuration, 200)
        verify(Theme.accentMoving)
        tryCompare(findChild(screen, "changeFolderButton"), "tint", Qt.color("#26A69A"), 1000)
        verify(!Theme.accentMoving)
        verify(settingsFileText().indexOf("\naccentColorValue,4280723098\n") >= 0)
    }

    function test_choosingTheSelectedAccentStillSaves() {
        const screen = makeScreen()
        const current = findChild(screen, "accent_0")
        verify(current.selected)
        compare(App.saveWarning, "")
        // With writes failing, the warning can only come from a save this tap started.
        TestHarness.setWritesFail(true)
        mouseClick(current)
        TestHarness.waitForSaves()
        tryVerify(() => App.saveWarning !== "")
        verify(current.selected)
        compare(App.accentColor, Qt.color("#546E7A"))
        TestHarness.setWritesFail(false)
    }

    function test_changeFolder_data() {
        return [
            { tag: "cancelled", answer: "cancel", notice: "", currency: "USD" },
            { tag: "existing data set", answer: "data", notice: "Data loaded from new folder",
              color: "#26A69A" },
            { tag: "empty folder", answer: "empty",
              notice: "New folder ready \u2014 no existing data found", color: "#546E7A",
              currency: "INR" }
        ]
    }

    function test_changeFolder(data) {
        const screen = makeScreen()
        mouseClick(findChild(screen, "currency_USD"))
        const before = App.folderDisplayPath
        let folder = ""
        if (data.answer === "cancel") {
            TestHarness.answerCancel()
        } else {
            folder = TestHarness.makeFolder(data.answer === "data")
            TestHarness.answerFolder(folder)
        }

        mouseClick(findChild(screen, "changeFolderButton"))

        compare(TestHarness.folderRequests(), 1)
        const subtitle = findChild(findChild(screen, "folderRow"), "rowSubtitle")
        if (data.notice === "") {
            compare(notices.length, 0)
            compare(App.folderDisplayPath, before)
        } else {
            compare(notices.length, 1)
            compare(notices[0].message, data.notice)
            compare(notices[0].color, Qt.color(data.color))
            compare(TestHarness.preference("pno_data_folder"), folder)
            verify(App.folderDisplayPath !== before)
        }
        compare(subtitle.text, App.folderDisplayPath)
        if (data.currency)
            compare(App.currency, data.currency)
        verify(!findChild(screen, "folderError").visible)
        verify(findChild(screen, "changeFolderButton").enabled)
    }

    function test_unusableFolderShowsMessageNoNotice() {
        const screen = makeScreen()
        TestHarness.answerFolder(TestHarness.unusableFolder())
        mouseClick(findChild(screen, "changeFolderButton"))
        compare(notices.length, 0)
        const message = findChild(screen, "folderError")
        verify(message.visible)
        verify(message.text.endsWith("is a file, not a folder."), message.text)
        verify(findChild(screen, "changeFolderButton").enabled)
    }

    function test_readOnlyFolderChangesNothing() {
        const screen = makeScreen()
        mouseClick(findChild(screen, "currency_EUR"))
        const before = App.folderDisplayPath
        const settingsBefore = settingsFileText()
        const folder = TestHarness.readOnlyFolder()
        if (folder === "")
            skip("this file system cannot make a folder read-only for this user")
        TestHarness.answerFolder(folder)

        mouseClick(findChild(screen, "changeFolderButton"))

        compare(notices.length, 0)
        const message = findChild(screen, "folderError")
        verify(message.visible)
        compare(message.text.split(folder).length, 2, "names the folder once: " + message.text)
        verify(message.text.indexOf("cannot write to") >= 0, message.text)
        compare(App.folderDisplayPath, before)
        compare(App.currency, "EUR")
        compare(TestHarness.preference("pno_data_folder"), TestHarness.folder)
        compare(settingsFileText(), settingsBefore)
        verify(TestHarness.isEmptyFolder(folder))
    }

    function test_enterActivatesFocusedControls_data() {
        return [
            { tag: "Return on a currency tile", item: "currency_JPY", key: Qt.Key_Return },
            { tag: "Enter on a currency tile", item: "currency_CHF", key: Qt.Key_Enter },
            { tag: "Return on an accent swatch", item: "accent_3", key: Qt.Key_Return },
            { tag: "Enter on an accent swatch", item: "accent_4", key: Qt.Key_Enter }
        ]
    }

    function test_enterActivatesFocusedControls(data) {
        const screen = makeScreen()
        const control = findChild(screen, data.item)
        verify(control)
        control.forceActiveFocus(Qt.TabFocusReason)
        verify(control.activeFocus)
        verify(!control.selected)
        keyClick(data.key)
        verify(control.selected, data.item + " is chosen")
    }

    function test_linkRowCopiesAndNotifies_data() {
        return [
            { tag: "terms", index: 0, title: "Terms and Conditions", address: "https://pennaro.app/terms" },
            { tag: "privacy", index: 1, title: "Privacy Policy", address: "https://pennaro.app/privacy" }
        ]
    }

    function test_linkRowCopiesAndNotifies(data) {
        const screen = makeScreen()
        const row = findChild(screen, "link_" + data.index)
        verify(row)
        compare(findChild(row, "rowSubtitle").text, data.address.replace("https://", ""))

        // Anywhere on the row copies, the far right as well as the title.
        mouseClick(row, row.width - 4, row.height / 2)

        compare(notices.length, 1)
        compare(notices[0].message, data.title + " link copied: " + data.address)
        pasteTarget.text = ""
        pasteTarget.paste()
        compare(pasteTarget.text, data.address)
    }

    function test_aboutCardShowsVersion() {
        const screen = makeScreen()
        compare(findChild(screen, "versionText").text, "v1.0.8")
    }

    function test_tabMovesInReadingOrder() {
        const screen = makeScreen()
        const expected = codes.map(code => "currency_" + code)
            .concat(["accent_0", "accent_1", "accent_2", "accent_3", "accent_4",
                     "rangePill_System", "rangePill_Light", "rangePill_Dark",
                     "changeFolderButton", "backupsButton", "link_0", "link_1"])
        findChild(screen, expected[0]).forceActiveFocus(Qt.TabFocusReason)
        const seen = [testCase.Window.activeFocusItem.objectName]
        for (let i = 1; i < expected.length; ++i) {
            keyClick(Qt.Key_Tab)
            seen.push(testCase.Window.activeFocusItem.objectName)
        }
        compare(seen, expected)

        // The keyboard works the focused control: Space on a swatch or an appearance, Return
        // on a link row.
        keyClick(Qt.Key_Return)
        compare(notices.length, 1)
        compare(notices[0].message, "Privacy Policy link copied: https://pennaro.app/privacy")
        for (let i = 0; i < 4; ++i)
            keyClick(Qt.Key_Backtab)
        compare(testCase.Window.activeFocusItem.objectName, "rangePill_Dark")
        keyClick(Qt.Key_Space)
        compare(ThemeMode.appearance, 2)
        verify(ThemeMode.dark)
        keyClick(Qt.Key_Backtab)
        keyClick(Qt.Key_Backtab)
        keyClick(Qt.Key_Backtab)
        compare(testCase.Window.activeFocusItem.objectName, "accent_4")
        keyClick(Qt.Key_Space)
        compare(App.accentColor, Qt.color("#EF5350"))
    }

    function test_focusedControlIsScrolledIntoView() {
        const screen = makeScreen(420)
        screen.height = 300
        waitForRendering(screen)
        verify(screen.contentHeight > screen.height)
        const last = findChild(screen, "link_1")
        last.forceActiveFocus(Qt.TabFocusReason)
        const top = screen.contentItem.mapFromItem(last, 0, 0).y
        verify(top >= screen.contentY && top + last.height <= screen.contentY + screen.height,
               "row at " + top + ", view at " + screen.contentY)
    }

    // The day's first save kept the set as it was; the sheet lists that backup and restores
    // it through the normal save, keeping what it replaces as another backup.
    function test_backupsSheetListsAndRestores() {
        TestHarness.freshStart({ onboardingDone: true, folder: "new", dataSet: true })
        const screen = createTemporaryObject(screenComponent, testCase,
                                             { width: testCase.width, height: testCase.height })
        waitForRendering(screen)
        const items = TestHarness.netWorthItemCount()
        DashboardFixture.addNetWorth("Asset", "Cash", 5)
        TestHarness.waitForSaves()
        compare(TestHarness.netWorthItemCount(), items + 1)

        const button = findChild(screen, "backupsButton")
        screen.contentY = screen.contentHeight - screen.height
        waitForRendering(screen)
        mouseClick(button)
        let sheet = findChild(screen, "backupsSheet")
        tryVerify(() => sheet && sheet.opened)
        const rows = findChild(sheet.contentItem, "backupRows")
        compare(rows.count, 1)
        const row = rows.itemAt(0)
        verify(/^\w{3} \d{1,2} \w{3} \d{4} · \d{2}:\d{2}:\d{2}$/.test(findChild(row, "backupWhen").text),
               findChild(row, "backupWhen").text)
        compare(findChild(row, "backupCounts").text.indexOf(items + " net-worth · "), 0)

        // Restore asks once more; Cancel keeps everything.
        mouseClick(findChild(row, "restoreButton"))
        const confirm = findChild(row, "restoreConfirm")
        verify(confirm.visible)
        waitForRendering(confirm)
        verify(findChild(row, "restoreQuestion").text.startsWith("Replace your data with the backup of "))
        mouseClick(findChild(row, "cancelRestoreButton"))
        verify(!confirm.visible)
        compare(TestHarness.netWorthItemCount(), items + 1)

        mouseClick(findChild(row, "restoreButton"))
        waitForRendering(confirm)
        mouseClick(findChild(row, "confirmRestoreButton"))
        tryVerify(() => !sheet.visible)
        compare(TestHarness.netWorthItemCount(), items)
        compare(notices.length, 1)
        verify(notices[0].message.startsWith("Restored the backup of "), notices[0].message)
        TestHarness.waitForSaves()

        // Opened again, by keyboard: the restore kept the replaced set too.
        button.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Space)
        sheet = findChild(screen, "backupsSheet")
        tryVerify(() => sheet && sheet.opened)
        compare(findChild(sheet.contentItem, "backupRows").count, 2)
        compare(findChild(findChild(sheet.contentItem, "backupRows").itemAt(0), "backupCounts").text
                    .indexOf((items + 1) + " net-worth · "), 0)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !sheet.visible)
    }
}
