import QtQuick
import QtTest
import Pennaro
import PennaroTest

Item {
    id: root

    width: 1300
    height: 700

    PnoTestCase {
        id: testCase

        name: "OutsideChange"
        when: windowShown

        Component {
            id: shellComponent

            AppShell {}
        }

        // A shell on a small data set whose net-worth file another program then edits.
        function editedOutside(width) {
            TestHarness.freshStart({ onboardingDone: true, folder: "new", dataSet: true })
            const shell = createTemporaryObject(shellComponent, root, { width: width, height: 700 })
            verify(shell)
            const notice = findChild(shell, "outsideChangeNotice")
            verify(notice, "the frame holds the notice")
            verify(!notice.visible)
            const path = TestHarness.folder + "/networth" + TestHarness.suffix() + ".csv"
            const edited = TestHarness.readText(path) + "\n999,Asset,Cash,From outside,5.0,2024-01,0,"
            verify(TestHarness.writeText(path, edited))
            TestHarness.touchData()
            TestHarness.waitForSaves()
            tryVerify(() => notice.visible, 3000, "the edit is noticed")
            compare(findChild(notice, "outsideChangeText").text,
                    "networth" + TestHarness.suffix() + ".csv was changed outside Pennaro. Saving is paused until you choose.")
            compare(TestHarness.readText(path), edited, "nothing is written without a choice")
            return { shell: shell, notice: notice, path: path, edited: edited }
        }

        function test_choice_data() {
            return [
                { tag: "reload, wide", button: "reloadOutsideButton", width: 1000 },
                { tag: "keep mine, wide", button: "keepMineButton", width: 1000 },
                { tag: "reload, narrow", button: "reloadOutsideButton", width: 400 },
            ]
        }

        function test_choice(data) {
            const ctx = editedOutside(data.width)
            const before = TestHarness.netWorthItemCount()
            const button = findChild(ctx.notice, data.button)
            verify(button.visible && button.width > 0)
            mouseClick(button)
            tryVerify(() => !ctx.notice.visible, 2000)
            TestHarness.waitForSaves()
            if (data.button === "reloadOutsideButton") {
                compare(TestHarness.netWorthItemCount(), before + 1)
                compare(TestHarness.readText(ctx.path), ctx.edited)
            } else {
                compare(TestHarness.netWorthItemCount(), before)
                verify(!TestHarness.readText(ctx.path).includes("From outside"))
            }
        }
    }
}
