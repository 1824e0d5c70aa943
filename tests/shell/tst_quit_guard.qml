import QtQuick
import QtTest
import Pennaro
import PennaroTest

// The question before quitting while changes have not reached the disk.
Item {
    id: root

    width: 900
    height: 700

    PnoTestCase {
        id: testCase

        name: "QuitGuard"
        when: windowShown

        Component {
            id: guardComponent

            QuitGuard {}
        }

        SignalSpy {
            id: quitSpy
            signalName: "quitConfirmed"
        }

        // A guard on a data set whose last `changes` changes could not be written.
        function guardWithUnwritten(changes) {
            TestHarness.freshStart({ onboardingDone: true, folder: "new", dataSet: true })
            TestHarness.setWritesFail(true)
            for (let i = 0; i < changes; ++i)
                TestHarness.touchData()
            TestHarness.waitForSaves()
            const guard = createTemporaryObject(guardComponent, root)
            verify(guard)
            quitSpy.clear()
            quitSpy.target = guard
            return guard
        }

        function test_quitsAtOnceWhenAllIsWritten() {
            TestHarness.freshStart({ onboardingDone: true, folder: "new", dataSet: true })
            TestHarness.touchData()
            TestHarness.waitForSaves()
            compare(App.unwrittenChanges, 0)
            const guard = createTemporaryObject(guardComponent, root)
            verify(guard.mayQuit())
            verify(!guard.opened)
        }

        function test_asksWhatWouldBeLost() {
            const guard = guardWithUnwritten(3)
            compare(App.unwrittenChanges, 3)
            verify(!guard.mayQuit())
            tryVerify(() => guard.opened)
            compare(findChild(guard.contentItem, "quitLossText").text,
                    "3 changes are not saved. Quitting now loses them.")
            verify(findChild(guard.contentItem, "quitReasonText").text.length > 0,
                   "the save error says why")
            compare(findChild(guard.contentItem, "keepOpenButton").text, "Keep Pennaro open")
            compare(findChild(guard.contentItem, "quitWithoutSavingButton").text, "Quit without saving")
            compare(findChild(guard.contentItem, "quitSaveCopyButton").text, "Save a copy to another folder…")
        }

        function test_oneChange() {
            const guard = guardWithUnwritten(1)
            verify(!guard.mayQuit())
            compare(findChild(guard.contentItem, "quitLossText").text,
                    "1 change is not saved. Quitting now loses it.")
        }

        function test_keepOpen_data() {
            return [
                { tag: "button", key: 0 },
                { tag: "Esc", key: Qt.Key_Escape },
                { tag: "Return on the first focus", key: Qt.Key_Return },
            ]
        }

        function test_keepOpen(data) {
            const guard = guardWithUnwritten(2)
            verify(!guard.mayQuit())
            tryVerify(() => guard.opened)
            tryVerify(() => findChild(guard.contentItem, "keepOpenButton").activeFocus)
            if (data.key)
                keyClick(data.key)
            else
                mouseClick(findChild(guard.contentItem, "keepOpenButton"))
            tryVerify(() => !guard.visible)
            compare(quitSpy.count, 0)
            // Asked again at the next close.
            verify(!guard.mayQuit())
        }

        function test_quitWithoutSaving() {
            const guard = guardWithUnwritten(2)
            verify(!guard.mayQuit())
            tryVerify(() => guard.opened)
            mouseClick(findChild(guard.contentItem, "quitWithoutSavingButton"))
            compare(quitSpy.count, 1)
            verify(guard.mayQuit(), "the close that follows goes through")
        }

        // By keyboard alone: back from the safe answer to "Quit without saving".
        function test_quitByKeyboard() {
            const guard = guardWithUnwritten(2)
            verify(!guard.mayQuit())
            tryVerify(() => findChild(guard.contentItem, "keepOpenButton").activeFocus)
            keyClick(Qt.Key_Backtab)
            verify(findChild(guard.contentItem, "quitWithoutSavingButton").activeFocus)
            keyClick(Qt.Key_Space)
            compare(quitSpy.count, 1)
        }

        function test_saveCopyThenQuit() {
            const guard = guardWithUnwritten(2)
            verify(!guard.mayQuit())
            tryVerify(() => guard.opened)
            const target = TestHarness.makeFolder() + "/copy"
            TestHarness.answerFolder(target)
            mouseClick(findChild(guard.contentItem, "quitSaveCopyButton"))
            tryCompare(quitSpy, "count", 1)
            compare(TestHarness.csvFiles(target).length, 9)
            verify(guard.mayQuit())
        }

        function test_refusedCopyKeepsTheQuestion_data() {
            return [
                { tag: "unusable folder", folder: () => TestHarness.unusableFolder(), error: true },
                { tag: "cancelled", folder: null, error: false },
            ]
        }

        function test_refusedCopyKeepsTheQuestion(data) {
            const guard = guardWithUnwritten(2)
            verify(!guard.mayQuit())
            tryVerify(() => guard.opened)
            if (data.folder)
                TestHarness.answerFolder(data.folder())
            else
                TestHarness.answerCancel()
            mouseClick(findChild(guard.contentItem, "quitSaveCopyButton"))
            const error = findChild(guard.contentItem, "quitCopyError")
            tryVerify(() => !guard.copying)
            compare(error.visible, data.error)
            if (data.error)
                verify(error.text.startsWith("The copy was not saved: "), error.text)
            verify(guard.opened)
            compare(quitSpy.count, 0)
        }
    }
}
