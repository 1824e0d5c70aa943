import QtQuick
import QtTest
import Pennaro
import PennaroTest

// The keyboard: the frame's shortcuts, Enter on a focused button, and a sheet's Enter, Esc and
// focus.
Item {
    id: root

    width: 1300
    height: 700

    PnoTestCase {
        id: testCase

        name: "Keys"
        when: windowShown

        Component {
            id: monthComponent

            MonthPickerModel {}
        }
        Component {
            id: shellComponent

            AppShell {}
        }
        Component {
            id: accountFormComponent

            AccountFormModel {}
        }

        function makeFrame(page, height) {
            TestHarness.freshStart({ onboardingDone: true, folder: "new", dataSet: true })
            const shell = createTemporaryObject(shellComponent, root,
                                                { width: 1000, height: height || 700 })
            verify(shell)
            const frame = findChild(shell, "pageFrame")
            verify(frame)
            App.setPage(page)
            return frame
        }

        function test_shortcut_data() {
            return [
                { tag: "Ctrl+1", key: Qt.Key_1, mods: Qt.ControlModifier, page: "dashboard" },
                { tag: "Ctrl+2", key: Qt.Key_2, mods: Qt.ControlModifier, page: "networth" },
                { tag: "Ctrl+4", key: Qt.Key_4, mods: Qt.ControlModifier, page: "expense" },
                { tag: "Ctrl+6", key: Qt.Key_6, mods: Qt.ControlModifier, page: "emergency" },
                { tag: "Ctrl+8", key: Qt.Key_8, mods: Qt.ControlModifier, page: "transfers" },
                { tag: "Ctrl+9 opens nothing", key: Qt.Key_9, mods: Qt.ControlModifier, page: "goals" },
                { tag: "Ctrl+,", key: Qt.Key_Comma, mods: Qt.ControlModifier, page: "settings" },
                { tag: "Alt+Left", key: Qt.Key_Left, mods: Qt.AltModifier, month: 1 },
                { tag: "Ctrl+PgUp", key: Qt.Key_PageUp, mods: Qt.ControlModifier, month: 1 },
                { tag: "Alt+Right", key: Qt.Key_Right, mods: Qt.AltModifier, month: -1 },
                { tag: "Ctrl+PgDown", key: Qt.Key_PageDown, mods: Qt.ControlModifier, month: -1 },
                { tag: "F1", key: Qt.Key_F1, mods: Qt.NoModifier, opens: "shortcutsSheet" },
                { tag: "Ctrl+N on goals", key: Qt.Key_N, mods: Qt.ControlModifier, opens: "goalModal" },
                { tag: "Ctrl+F", key: Qt.Key_F, mods: Qt.ControlModifier, opens: "searchPanel" },
            ]
        }

        function test_shortcut(data) {
            const frame = makeFrame("goals")
            // Away from the newest month, so both directions can move.
            createTemporaryObject(monthComponent, root).older()
            const before = App.monthIdx
            keyClick(data.key, data.mods)
            compare(App.page, data.page || "goals")
            compare(App.monthIdx, before + (data.month || 0))
            if (data.opens) {
                const sheet = findChild(frame, data.opens)
                verify(sheet, data.opens + " is open")
                tryVerify(() => sheet.opened)
            }
        }

        function test_enterPressesFocusedButton_data() {
            return [
                { tag: "Return", key: Qt.Key_Return },
                { tag: "keypad Enter", key: Qt.Key_Enter },
            ]
        }

        function test_enterPressesFocusedButton(data) {
            const frame = makeFrame("expense")
            const older = findChild(frame, "olderMonthButton")
            verify(older)
            older.forceActiveFocus(Qt.TabFocusReason)
            const before = App.monthIdx
            keyClick(data.key)
            compare(App.monthIdx, before + 1)
        }

        function openGoalSheet() {
            const frame = makeFrame("goals")
            const button = findChild(frame, "addGoal")
            verify(button, "the add goal button")
            button.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            const sheet = findChild(frame, "goalModal")
            verify(sheet)
            tryVerify(() => sheet.opened)
            return { button: button, sheet: sheet }
        }

        function goalsFile() {
            return TestHarness.readText(TestHarness.folder + "/goals" + TestHarness.suffix() + ".csv")
        }

        function test_sheetFocusEnterEsc() {
            const ctx = openGoalSheet()
            const name = findChild(ctx.sheet, "goalNameField")
            tryVerify(() => name.field.activeFocus, 5000, "the first field has focus")
            keyClick(Qt.Key_Return)
            verify(ctx.sheet.opened, "an empty name keeps the sheet open")
            verify(ctx.sheet.form.nameError.length > 0)
            keySequence("Esc")
            tryVerify(() => !ctx.sheet.visible)
            tryVerify(() => ctx.button.activeFocus, 5000, "focus is back on the button")
            verify(!goalsFile().includes("Keyed Goal"))
        }

        function test_enterInFieldSubmits() {
            const ctx = openGoalSheet()
            const name = findChild(ctx.sheet, "goalNameField")
            tryVerify(() => name.field.activeFocus)
            for (const c of "Keyed Goal")
                keyClick(c)
            const target = findChild(ctx.sheet, "goalTargetField")
            target.field.forceActiveFocus()
            for (const c of "5000")
                keyClick(c)
            keyClick(Qt.Key_Return)
            tryVerify(() => !ctx.sheet.visible)
            TestHarness.waitForSaves()
            verify(goalsFile().includes("Keyed Goal,5000"), goalsFile())
        }

        // Whether keyboard focus is on a control Tab reaches, in `item` or one of its children.
        function focusIsIn(item) {
            const focused = root.Window.activeFocusItem
            if (!focused || !focused.activeFocusOnTab)
                return false
            for (let it = focused; it; it = it.parent) {
                if (it === item)
                    return true
            }
            return false
        }

        function test_newOpensWithFirstFieldAndEscLeaves_data() {
            return [
                { tag: "item", page: "expense", sheet: "addTransactionScreen", first: "categoryBox" },
                { tag: "goal", page: "goals", sheet: "goalModal", first: "goalNameField" },
                { tag: "account", page: "accounts", sheet: "accountModal", first: "nameField" },
            ]
        }

        function test_newOpensWithFirstFieldAndEscLeaves(data) {
            const frame = makeFrame(data.page)
            const before = TestHarness.csvFiles(TestHarness.folder).map(
                                 f => TestHarness.readText(TestHarness.folder + "/" + f)).join()
            keyClick(Qt.Key_N, Qt.ControlModifier)
            const sheet = findChild(frame, data.sheet)
            verify(sheet, data.sheet)
            tryVerify(() => sheet.opened)
            const first = findChild(sheet, data.first)
            verify(first, data.first)
            tryVerify(() => focusIsIn(first), 5000, "focus in " + data.first + ", not " + root.Window.activeFocusItem)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !sheet.visible)
            TestHarness.waitForSaves()
            compare(TestHarness.csvFiles(TestHarness.folder).map(
                        f => TestHarness.readText(TestHarness.folder + "/" + f)).join(), before,
                    "Esc saved nothing")
        }
        function test_goalCardKeys_data() {
            return [
                { tag: "Enter edits", key: Qt.Key_Return, opens: "goalModal" },
                { tag: "Delete asks", key: Qt.Key_Delete, opens: "deleteGoalDialog" },
            ]
        }

        function test_goalCardKeys(data) {
            const frame = makeFrame("goals")
            // A goal to act on, added by keyboard.
            keyClick(Qt.Key_N, Qt.ControlModifier)
            const modal = findChild(frame, "goalModal")
            tryVerify(() => modal && modal.opened)
            for (const c of "Trip")
                keyClick(c)
            findChild(modal, "goalTargetField").field.forceActiveFocus()
            for (const c of "900")
                keyClick(c)
            keyClick(Qt.Key_Return)
            // The sheet goes once closed, so the next one found is new.
            tryVerify(() => !findChild(frame, "goalModal"))
            const repeater = findChild(frame, "activeGoals")
            verify(repeater, "the goals")
            tryVerify(() => repeater.count > 0)
            const card = repeater.itemAt(0)
            verify(card.activeFocusOnTab)
            card.forceActiveFocus(Qt.TabFocusReason)
            verify(findChild(card, "focusRing").visible)
            keyClick(data.key)
            const sheet = findChild(frame, data.opens)
            verify(sheet, data.opens)
            tryVerify(() => sheet.opened)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !sheet.visible)
            tryVerify(() => card.activeFocus, 5000, "focus is back on the card")
        }
        function test_focusScrollsIntoView() {
            // Short enough that the page scrolls.
            const frame = makeFrame("settings", 480)
            const screen = findChild(frame, "settingsScreen")
            verify(screen)
            compare(screen.contentY, 0)
            // The page's last link.
            let link = null
            for (let i = 0; findChild(screen, "link_" + i); ++i)
                link = findChild(screen, "link_" + i)
            verify(link)
            const top = () => link.mapToItem(screen, 0, 0).y
            verify(top() + link.height > screen.height, "the link starts below the fold")
            link.forceActiveFocus(Qt.TabFocusReason)
            tryVerify(() => top() >= 0 && top() + link.height <= screen.height, 5000,
                      "the focused link is in view at " + top())
        }

        // While a sheet is open the frame's navigation waits: nothing typed in it is lost to a
        // page change behind it, and Esc is the one way out.
        function test_globalKeysWaitWhileASheetIsOpen_data() {
            return [
                { tag: "item", page: "expense", sheet: "addTransactionScreen" },
                { tag: "goal", page: "goals", sheet: "goalModal" },
                { tag: "account", page: "accounts", sheet: "accountModal" },
                { tag: "rule", page: "transfers", sheet: "transferRuleModal", accounts: ["Salary", "Savings"] },
                { tag: "shortcuts", page: "goals", sheet: "shortcutsSheet", open: Qt.Key_F1 },
            ]
        }

        function test_globalKeysWaitWhileASheetIsOpen(data) {
            const frame = makeFrame(data.page)
            for (const name of data.accounts || []) {
                const form = createTemporaryObject(accountFormComponent, root)
                form.startAdd()
                form.name = name
                verify(form.save())
            }
            createTemporaryObject(monthComponent, root).older()
            const month = App.monthIdx
            if (data.open)
                keyClick(data.open)
            else
                keyClick(Qt.Key_N, Qt.ControlModifier)
            const sheet = findChild(frame, data.sheet)
            verify(sheet, data.sheet)
            tryVerify(() => sheet.opened)
            const keys = [
                [Qt.Key_Comma, Qt.ControlModifier], [Qt.Key_1, Qt.ControlModifier],
                [Qt.Key_Left, Qt.AltModifier], [Qt.Key_PageDown, Qt.ControlModifier],
                [Qt.Key_F, Qt.ControlModifier], [Qt.Key_F1, Qt.NoModifier]
            ]
            for (const [key, mods] of keys) {
                keyClick(key, mods)
                compare(App.page, data.page)
                compare(App.monthIdx, month)
                verify(sheet.opened, "the sheet stays open")
            }
            keyClick(Qt.Key_Escape)
            tryVerify(() => !sheet.visible)
            keyClick(Qt.Key_Comma, Qt.ControlModifier)
            compare(App.page, "settings", "the keys work again once it is closed")
        }
    }
}
