import QtQuick
import QtTest
import Pennaro
import PennaroTest

// Undo and redo from the frame: the notice's button, the top bar's buttons and the keys.
Item {
    id: root

    width: 1300
    height: 700

    PnoTestCase {
        id: testCase

        name: "History"
        when: windowShown

        Component {
            id: shellComponent

            AppShell {}
        }

        // A shell on the small data set (one net-worth item) whose item was just deleted.
        function afterDelete(width) {
            TestHarness.freshStart({ onboardingDone: true, folder: "new", dataSet: true })
            const shell = createTemporaryObject(shellComponent, root, { width: width, height: 700 })
            verify(shell)
            const frame = findChild(shell, "pageFrame")
            const bar = findChild(frame, frame.wide ? "desktopTopBar" : "mobileTopBar")
            const undo = findChild(bar, "undoButton")
            const redo = findChild(bar, "redoButton")
            verify(undo && redo)
            verify(!undo.enabled, "nothing to undo yet")
            compare(undo.Accessible.name, "Nothing to undo")
            TestHarness.deleteFirstNetWorthItem()
            compare(TestHarness.netWorthItemCount(), 0)
            return { shell: shell, notice: findChild(shell, "notice"), undo: undo, redo: redo }
        }

        function noticeText(ctx) {
            return findChild(ctx.notice, "noticeText").text
        }

        function test_noticeUndo() {
            const ctx = afterDelete(1000)
            tryVerify(() => ctx.notice.shown)
            compare(noticeText(ctx), "Asset “Savings” deleted")
            compare(ctx.notice.Accessible.role, Accessible.AlertMessage)
            const button = ctx.notice.actionButton
            tryVerify(() => button.visible)
            compare(button.text, "Undo")
            mouseClick(button)
            compare(TestHarness.netWorthItemCount(), 1)
            // The undo has its own notice, whose button does the change again.
            tryVerify(() => ctx.notice.shown)
            compare(noticeText(ctx), "Undone: delete asset “Savings”")
            compare(button.text, "Redo")
            // By keyboard alone: the button takes focus and Space presses it.
            button.forceActiveFocus()
            verify(button.activeFocusOnTab)
            keyClick(Qt.Key_Space)
            compare(TestHarness.netWorthItemCount(), 0)
            TestHarness.waitForSaves()
            verify(!TestHarness.readText(TestHarness.folder + "/networth" + TestHarness.suffix()
                                         + ".csv").includes("Savings"), "the redo was saved")
        }

        function test_frameButtonsAndKeys_data() {
            return [
                { tag: "wide", width: 1000 },
                { tag: "narrow", width: 400 },
            ]
        }

        function test_frameButtonsAndKeys(data) {
            const ctx = afterDelete(data.width)
            verify(ctx.undo.enabled && ctx.undo.visible)
            verify(!ctx.redo.enabled)
            compare(ctx.undo.Accessible.name, "Undo delete asset “Savings”")
            mouseClick(ctx.undo)
            compare(TestHarness.netWorthItemCount(), 1)
            verify(!ctx.undo.enabled)
            verify(ctx.redo.enabled)
            compare(ctx.redo.Accessible.name, "Redo delete asset “Savings”")
            mouseClick(ctx.redo)
            compare(TestHarness.netWorthItemCount(), 0)

            ctx.shell.forceActiveFocus()
            keyClick(Qt.Key_Z, Qt.ControlModifier)
            compare(TestHarness.netWorthItemCount(), 1, "Ctrl+Z")
            keyClick(Qt.Key_Z, Qt.ControlModifier | Qt.ShiftModifier)
            compare(TestHarness.netWorthItemCount(), 0, "Ctrl+Shift+Z")
            keyClick(Qt.Key_Z, Qt.ControlModifier)
            compare(TestHarness.netWorthItemCount(), 1)
            keyClick(Qt.Key_Y, Qt.ControlModifier)
            compare(TestHarness.netWorthItemCount(), 0, "Ctrl+Y")
        }
    }
}
