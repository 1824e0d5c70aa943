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

        name: "FallbackNotice"
        when: windowShown

        Component {
            id: shellComponent

            AppShell {}
        }

        readonly property string itemHeader: "id,type,category,description,amount,monthYear\n"

        // A shell on a data set whose expense file holds an amount with a decimal comma.
        function withCommaAmount() {
            const folder = TestHarness.makeFolder(true)
            const name = TestHarness.csvFiles(folder).find(f => f.startsWith("expense"))
            verify(name)
            const path = folder + "/" + name
            const bytes = itemHeader + "1,Essential,Rent,flat,\"1,5\",2024-03"
            verify(TestHarness.writeText(path, bytes))
            TestHarness.freshStart({ onboardingDone: true, folder: folder })
            const shell = createTemporaryObject(shellComponent, root, { width: 1000, height: 700 })
            verify(shell)
            const notice = findChild(shell, "fallbackNotice")
            verify(notice, "the frame holds the notice")
            tryVerify(() => notice.visible, 2000)
            compare(findChild(notice, "fallbackText").text,
                    name + " line 2, amount \"1,5\" would be saved as 0. Nothing is saved until you choose.")
            compare(findChild(notice, "openFolderButton").text, "Open the file's folder")
            compare(findChild(notice, "reloadFallbackButton").text, "Reload")
            compare(findChild(notice, "saveWithTheseValuesButton").text, "Save with these values")
            verify(!findChild(shell, "saveWarningBar").visible, "one notice says it")
            // Another change is not saved either.
            TestHarness.touchData()
            TestHarness.waitForSaves()
            compare(TestHarness.readText(path), bytes)
            return { notice: notice, path: path, bytes: bytes }
        }

        function test_choice_data() {
            return [
                { tag: "save with these values", button: "saveWithTheseValuesButton" },
                { tag: "reload after fixing the file", button: "reloadFallbackButton" },
            ]
        }

        function test_choice(data) {
            const ctx = withCommaAmount()
            const fixed = itemHeader + "1,Essential,Rent,flat,1.5,2024-03"
            if (data.button === "reloadFallbackButton")
                verify(TestHarness.writeText(ctx.path, fixed))
            mouseClick(findChild(ctx.notice, data.button))
            tryVerify(() => !ctx.notice.visible, 2000)
            TestHarness.touchData()
            TestHarness.waitForSaves()
            const written = TestHarness.readText(ctx.path)
            if (data.button === "reloadFallbackButton")
                verify(written.includes("1,Essential,Rent,flat,1.5,2024-03"), written)
            else
                verify(written.includes("1,Essential,Rent,flat,0.0,2024-03"), written)
        }
    }
}
