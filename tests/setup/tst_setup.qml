import QtQuick
import QtTest
import Pennaro
import PennaroTest

// TestCase itself is invisible; what the tests create goes into this item.
Item {
    id: root

    width: 800
    height: 700

    PnoTestCase {
        id: testCase

        name: "Setup"
        when: windowShown

        Component {
            id: shellComponent

            AppShell {}
        }

        property Item shell: null

        function init() {
            TestHarness.freshStart({ onboardingDone: true })
            shell = createTemporaryObject(shellComponent, root, { width: 800, height: 700 })
            verify(shell)
            compare(shell.mode, "setup")
        }

        function screen() {
            return findChild(shell, "setupScreen")
        }

        function part(name) {
            const item = findChild(screen(), name)
            verify(item, name)
            return item
        }

        function test_cancelBeforeAnyPick() {
            TestHarness.answerCancel()
            mouseClick(part("chooseFolderButton"))
            compare(TestHarness.folderRequests(), 1)
            verify(part("chooseFolderButton").visible)
            verify(!part("pickedFolderRow").visible)
            verify(!part("getStartedButton").enabled)
        }

        function test_cancelAfterChangeKeepsFolder() {
            const first = TestHarness.makeFolder(false)
            TestHarness.answerFolder(first)
            mouseClick(part("chooseFolderButton"))
            verify(part("pickedFolderRow").visible)
            verify(!part("chooseFolderButton").visible)
            verify(part("getStartedButton").enabled)
            compare(screen().model.folder, first)

            TestHarness.answerCancel()
            mouseClick(part("changeFolderButton"))
            compare(TestHarness.folderRequests(), 2)
            compare(screen().model.folder, first)
            verify(part("getStartedButton").enabled)
        }

        function test_folderUnderHomeShownWithTilde() {
            const folder = TestHarness.homePath() + "/Finance"
            TestHarness.answerFolder(folder)
            mouseClick(part("chooseFolderButton"))
            compare(part("pickedFolderText").text, "~/Finance")
            // Picking stores nothing.
            compare(TestHarness.preference("pno_data_folder"), "")
        }

        function test_startOnEmptyFolderWritesNineFiles() {
            const folder = TestHarness.makeFolder(false)
            TestHarness.answerFolder(folder)
            mouseClick(part("chooseFolderButton"))
            mouseClick(part("getStartedButton"))
            // Busy at once: everything disabled, the spinner in place of the label.
            verify(screen().model.loading)
            verify(!part("changeFolderButton").enabled)
            verify(!part("getStartedButton").enabled)
            verify(findChild(part("getStartedButton"), "busyIndicator").visible)

            tryCompare(shell, "mode", "frame", 5000)
            TestHarness.waitForSaves()
            const files = TestHarness.csvFiles(folder)
            compare(files.length, 9)
            const suffix = TestHarness.suffix()
            verify(/^_\d{8}_\d{6}$/.test(suffix), suffix)
            verify(files.indexOf("networth" + suffix + ".csv") >= 0)
            verify(files.indexOf("transfer_rules" + suffix + ".csv") >= 0)
        }

        function test_startWithExistingDataSet() {
            const folder = TestHarness.makeFolder(true)
            TestHarness.answerFolder(folder)
            mouseClick(part("chooseFolderButton"))
            mouseClick(part("getStartedButton"))
            tryCompare(shell, "mode", "frame", 5000)
            compare(TestHarness.suffix(), "_20240115_093045")
            compare(TestHarness.netWorthItemCount(), 1)
            compare(TestHarness.preference("pno_file_suffix"), "_20240115_093045")
        }

        function test_unusableFolderShowsMessageAndStaysUsable() {
            TestHarness.answerFolder(TestHarness.unusableFolder())
            mouseClick(part("chooseFolderButton"))
            verify(!part("setupError").visible)
            mouseClick(part("getStartedButton"))
            tryCompare(part("setupError"), "visible", true, 5000)
            verify(part("setupErrorText").text.length > 0)
            compare(shell.mode, "setup")
            verify(!screen().model.loading)
            verify(part("getStartedButton").enabled)
            verify(part("changeFolderButton").enabled)

            // Another folder clears the message and starts.
            TestHarness.answerFolder(TestHarness.makeFolder(false))
            mouseClick(part("changeFolderButton"))
            verify(!part("setupError").visible)
            mouseClick(part("getStartedButton"))
            tryCompare(shell, "mode", "frame", 5000)
        }

        function test_tabFollowsReadingOrder() {
            const choose = part("chooseFolderButton")
            choose.forceActiveFocus()
            verify(choose.activeFocus)
            TestHarness.answerFolder(TestHarness.makeFolder(false))
            keyClick(Qt.Key_Space)
            compare(TestHarness.folderRequests(), 1)
            const change = part("changeFolderButton")
            change.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(part("getStartedButton").activeFocus)
        }
    }
}
