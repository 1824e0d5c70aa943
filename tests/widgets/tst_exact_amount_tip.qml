import QtQuick
import QtQuick.Controls
import QtTest
import Pennaro
import PennaroTest

// The exact amount behind a compact one shows on hover and on keyboard focus, after the
// shared delay for the pointer.
Item {
    id: root

    width: 400
    height: 300

    PnoTestCase {
        id: testCase

        name: "ExactAmountTip"
        when: windowShown

        Component {
            id: figureComponent

            Item {
                property alias tip: tip
                width: 120
                height: 30
                activeFocusOnTab: true

                Text {
                    text: "₹11.95 L"
                }
                ExactAmountTip {
                    id: tip
                    text: "₹11,95,000.50"
                }
            }
        }

        function test_delayIsShared() {
            compare(Theme.tooltipDelay, 600)
        }

        function test_hoverShowsTheExactAmount() {
            const figure = createTemporaryObject(figureComponent, root, { x: 50, y: 50 })
            verify(!figure.tip.shown)
            mouseMove(figure, 10, 10)
            tryVerify(() => figure.tip.shown)
            compare(figure.tip.ToolTip.text, "₹11,95,000.50")
            compare(figure.tip.ToolTip.delay, Theme.tooltipDelay)
            tryVerify(() => figure.tip.ToolTip.toolTip.visible, 2000)
            mouseMove(root, 300, 250)
            tryVerify(() => !figure.tip.shown)
        }

        function test_keyboardFocusShowsItAtOnce() {
            const figure = createTemporaryObject(figureComponent, root, { x: 50, y: 50 })
            mouseMove(root, 300, 250)
            figure.forceActiveFocus(Qt.TabFocusReason)
            verify(figure.tip.shown)
            compare(figure.tip.ToolTip.delay, 0)
            tryVerify(() => figure.tip.ToolTip.toolTip.visible)
            figure.focus = false
            verify(!figure.tip.shown)
        }

        function test_nothingWithoutText() {
            const figure = createTemporaryObject(figureComponent, root, { x: 50, y: 50 })
            figure.tip.text = ""
            figure.forceActiveFocus(Qt.TabFocusReason)
            verify(!figure.tip.shown)
        }
    }
}
