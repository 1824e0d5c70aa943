import QtQuick
import QtTest
import Pennaro
import PennaroTest

// A folder another run holds: the frame says so, refuses edits before any is typed, and takes
// them once the other run has let go.
Item {
    id: root

    width: 1000
    height: 700

    PnoTestCase {
        id: testCase

        name: "ReadOnly"
        when: windowShown

        Component {
            id: frameComponent

            PageFrame {}
        }

        SignalSpy {
            id: noticeSpy
            target: App
            signalName: "notice"
        }

        function test_refusesUpFrontThenTakesEditsOnceFree() {
            TestHarness.freshStart({ onboardingDone: true, folder: "new", dataSet: true, inUseElsewhere: true })
            verify(App.readOnly)
            App.setPage("expense")
            const frame = createTemporaryObject(frameComponent, root, { width: root.width, height: root.height })
            waitForRendering(frame)
            const bar = findChild(frame, "saveWarningBar")
            verify(bar.visible)
            const said = findChild(bar, "saveWarningText").text
            verify(said.startsWith("Read-only: " + TestHarness.folder + " is in use by another program"), said)
            verify(said.indexOf("checks every few seconds") > 0, said)

            noticeSpy.clear()
            const form = findChild(frame, "addTransactionScreen")
            mouseClick(findChild(frame, "addItemButton"))
            wait(100)
            verify(!form.opened, "no form opens for an edit that cannot be kept")
            compare(noticeSpy.count, 1)
            compare(noticeSpy.signalArguments[0][0], App.readOnlyText)
            compare(App.unwrittenChanges, 0)

            TestHarness.releaseFolder()
            tryVerify(() => !App.readOnly, 8000, "the lock is tried again and taken")
            verify(!bar.visible)
            mouseClick(findChild(frame, "addItemButton"))
            tryCompare(form, "opened", true)
        }
    }
}
