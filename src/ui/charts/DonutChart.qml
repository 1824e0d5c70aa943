import QtQuick
import Pennaro

// DonutChart: a ring of coloured segments with a caption and a value in its hole; the segment
// under the mouse (or the one at highlightIndex) is drawn wider and pushed out, and the hole
// then shows its label and amount. All values zero or less: "No data".
//   entries (list of {label: string, value: real, color: color}): segment order; indexes
//           below count positions in this list
//   size (real): the diameter, 160 on every screen
//   centerLabel, centerValue (string): the hole's caption and value without a highlight
//   centerExact (string): centerValue to the cent, shown in a tooltip over the value
//   highlightIndex (int): the card's highlighted entry, -1 for none; wins over the mouse
//   currency (string): bind App.currency, so the hole's amount is rewritten when it changes
//   title (string): what the donut shows, the start of the sentence a screen reader says
//   signal hoverChanged(int index): the segment under the mouse changed (-1: none); only a
//           hovering pointer counts, touches do nothing
// Read: hoveredIndex.
Item {
    id: root

    property var entries: []
    property real size: 160
    property string centerLabel
    property string centerValue
    property string centerExact
    property int highlightIndex: -1
    property string currency
    property string title
    readonly property alias hoveredIndex: painter.hoveredIndex

    signal hoverChanged(int index)

    implicitWidth: root.size
    implicitHeight: root.size
    Accessible.role: Accessible.Chart
    Accessible.name: painter.summary

    DonutPainter {
        id: painter
        objectName: "donutPainter"
        width: root.size
        height: root.size
        visible: painter.total > 0
        entries: root.entries
        highlightIndex: root.highlightIndex
        currency: root.currency
        title: root.title
        onHoveredIndexChanged: root.hoverChanged(painter.hoveredIndex)
    }

    Column {
        visible: painter.total > 0
        anchors.centerIn: painter
        width: 80
        spacing: 2

        CaptionText {
            objectName: "donutCaption"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: (painter.shownIndex >= 0 ? painter.shownLabel : root.centerLabel).toUpperCase()
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.textGrey
            font.pixelSize: 10
            font.letterSpacing: 0.8
        }
        TitleText {
            objectName: "donutValue"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: painter.shownIndex >= 0 ? painter.shownValue : root.centerValue
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 15

            ExactAmountTip {
                objectName: "donutExactTip"
                text: painter.shownIndex >= 0 ? painter.shownExact : root.centerExact
            }
        }
    }

    HintText {
        visible: !(painter.total > 0)
        anchors.centerIn: painter
        text: "No data"
        color: Theme.textLight
        font.pixelSize: 13
    }
}
