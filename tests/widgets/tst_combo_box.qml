import QtQuick
import QtQuick.Controls
import QtTest
import Pennaro
import PennaroTest

// A drop-down list longer than the window, in a modal sheet as the form's month list and the
// copy dialog's From and To are: the wheel scrolls it and every entry can be reached.
Item {
    id: root

    width: 400
    height: 600

    Component {
        id: sheetComponent

        Popup {
            property alias combo: combo

            modal: true
            dim: false
            width: 340
            height: 160
            PnoComboBox {
                id: combo
                width: 300
                label: "Month"
                model: Array.from({ length: 24 }, (_, i) => "Month " + (i + 1))
                shownIndex: 0
            }
        }
    }

    PnoTestCase {
        name: "ComboBox"
        when: windowShown

        function test_wheelReachesEveryEntry() {
            const sheet = createTemporaryObject(sheetComponent, root, { x: 20, y: 20 })
            verify(sheet)
            sheet.open()
            tryCompare(sheet, "opened", true)
            const combo = sheet.combo
            mouseClick(combo.box)
            const popup = combo.box.popup
            tryCompare(popup, "opened", true)
            const list = popup.contentItem
            verify(list)
            verify(popup.height <= root.height, "the list stays inside the window")
            verify(list.contentHeight > list.height, "the list is longer than its popup")
            verify(list.interactive)

            for (let i = 0; i < 40 && !list.atYEnd; ++i) {
                mouseWheel(list, list.width / 2, list.height / 2, 0, -120)
                wait(20)
            }
            tryVerify(() => list.atYEnd, 3000, "the wheel reaches the end")
            const last = list.itemAtIndex(23)
            verify(last, "the last month has a row")
            const bottom = last.mapToItem(list, 0, last.height).y
            verify(bottom <= list.height + 1, "the last month is in view: " + bottom + " of " + list.height)
            mouseClick(last)
            tryCompare(popup, "opened", false)
        }
    }
}
