pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Pennaro

// Every keyboard shortcut, two columns: the keys and what they do.
BottomSheet {
    id: root

    title: "Keyboard shortcuts"
    editsData: false

    Repeater {
        model: KeyMap.rows

        delegate: RowLayout {
            id: row

            required property var modelData

            width: root.bodyWidth
            spacing: 16
            Accessible.role: Accessible.StaticText
            Accessible.name: row.modelData.action + ", " + row.modelData.keys

            BodyText {
                Layout.preferredWidth: Math.min(220, root.bodyWidth / 2)
                text: row.modelData.keys
                font.weight: Font.DemiBold
            }
            BodyText {
                Layout.fillWidth: true
                text: row.modelData.action
                wrapMode: Text.Wrap
            }
        }
    }
}
