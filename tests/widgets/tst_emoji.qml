import QtQuick
import QtTest
import Pennaro
import PennaroTest

// The signs of empty states and reached goals are colour emoji: a machine without an emoji
// font draws them as an empty box, in the text colour only.
Item {
    id: root

    width: 400
    height: 300

    Component {
        id: emptyStateComponent

        EmptyState {
            message: "Nothing here yet"
        }
    }
    Component {
        id: signComponent

        Text {
            font.pixelSize: 36
        }
    }

    PnoTestCase {
        name: "Emoji"
        when: windowShown

        // How many pixels of the item are clearly coloured (not grey, white or black).
        function colouredPixels(item) {
            const image = grabImage(item)
            let count = 0
            for (let x = 0; x < image.width; ++x) {
                for (let y = 0; y < image.height; ++y) {
                    const c = image.pixel(x, y)
                    const high = Math.max(c.r, c.g, c.b)
                    const low = Math.min(c.r, c.g, c.b)
                    if (c.a > 0.5 && high - low > 0.25)
                        ++count
                }
            }
            return count
        }

        function test_emptyStateSign() {
            const state = createTemporaryObject(emptyStateComponent, root, {
                width: 300
            })
            verify(state)
            const sign = findChild(state, "emptyStateSign")
            verify(sign)
            compare(sign.text, "📭")
            waitForRendering(state)
            // The whole state: its message is grey, so colour can only come from the sign.
            verify(colouredPixels(state) > 50, "the mailbox is drawn in colour")
        }

        function test_signs_data() {
            return [{
                    "tag": "open mailbox",
                    "text": "📭"
                }, {
                    "tag": "party popper",
                    "text": "🎉"
                }]
        }

        function test_signs(data) {
            const sign = createTemporaryObject(signComponent, root, {
                text: data.text
            })
            verify(sign)
            waitForRendering(sign)
            verify(colouredPixels(sign) > 50, data.tag + " is drawn in colour")
        }
    }
}
