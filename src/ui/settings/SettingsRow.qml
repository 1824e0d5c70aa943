import QtQuick
import QtQuick.Layouts
import Pennaro

// One settings line: a title with a line below it taking the remaining width, a 12-pixel gap,
// then the trailing controls; a thin divider follows unless it is the card's last line.
ColumnLayout {
    id: root

    property string title
    property string subtitle
    property int subtitleLines: 1
    property bool last: false
    default property alias trailing: trailingRow.data

    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 14
        Layout.bottomMargin: 14
        spacing: 12

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            TitleText {
                Layout.fillWidth: true
                text: root.title
                font.pixelSize: 15
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
            HintText {
                objectName: "rowSubtitle"
                Layout.fillWidth: true
                visible: root.subtitle.length > 0
                text: root.subtitle
                font.pixelSize: 13
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                maximumLineCount: root.subtitleLines
                elide: Text.ElideRight
            }
        }
        Row {
            id: trailingRow
            Layout.alignment: Qt.AlignVCenter
            spacing: 8
        }
    }
    RowDivider {
        visible: !root.last
    }
}
