pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Pennaro

// BarChartWidget: the category list beside a donut: per entry a colour swatch, the label,
// the amount and its share of the total ("Actual", one decimal; "0.0%" when the total is not
// positive). Draws no bars. Empty entries: an empty box.
//   entries (list of {label: string, value: real, color: color}): row order
//   highlightIndex (int): the row drawn highlighted, -1 for none
//   currency (string): bind App.currency, so the amounts are rewritten when it changes
//   signal hoverChanged(int index): the pointer entered a row (its index) or left (-1)
//   signal categoryTap(string label): a row was clicked or tapped
Item {
    id: root

    property var entries: []
    property int highlightIndex: -1
    property string currency
    // The row under the pointer, -1 for none.
    property int hoveredRow: -1

    signal hoverChanged(int index)
    signal categoryTap(string label)

    readonly property int shareWidth: 44

    implicitWidth: 280
    implicitHeight: rows.count > 0 ? column.implicitHeight : 0

    onHoveredRowChanged: root.hoverChanged(root.hoveredRow)

    CategoryListModel {
        id: rows
        entries: root.entries
        currency: root.currency
    }

    Column {
        id: column
        visible: rows.count > 0
        width: root.width
        spacing: 0

        Item {
            width: parent.width
            height: header.implicitHeight + 6

            CaptionText {
                id: header
                anchors.right: parent.right
                anchors.rightMargin: 4
                width: root.shareWidth
                horizontalAlignment: Text.AlignHCenter
                text: "Actual"
            }
        }

        Repeater {
            model: rows

            delegate: Item {
                id: row

                required property int index
                required property string label
                required property color color
                required property string amountText
                required property string amountExact
                required property string shareText
                readonly property bool highlighted: row.index === root.highlightIndex

                objectName: "categoryRow_" + row.index
                width: column.width
                height: line.implicitHeight + 10 + 2

                Rectangle {
                    width: parent.width
                    height: parent.height - 2
                    radius: 6
                    color: row.highlighted ? Theme.alpha(row.color, 20) : Theme.alpha(row.color, 0)
                    Behavior on color {
                        ColorAnimation {
                            duration: 150
                        }
                    }
                }

                RowLayout {
                    id: line
                    x: 4
                    y: 5
                    width: parent.width - 8
                    spacing: 6

                    Rectangle {
                        implicitWidth: 8
                        implicitHeight: 8
                        radius: 2
                        color: row.color
                    }
                    HintText {
                        Layout.fillWidth: true
                        text: row.label
                        elide: Text.ElideRight
                        color: row.highlighted ? Theme.textDark : Theme.labelText
                        font.pixelSize: 13
                        font.weight: row.highlighted ? Font.DemiBold : Font.Normal
                    }
                    HintText {
                        text: row.amountText
                        color: Theme.textDark
                        font.pixelSize: 13
                        font.weight: Font.DemiBold

                        ExactAmountTip {
                            text: row.amountExact
                            focusItem: null
                        }
                    }
                    HintText {
                        Layout.preferredWidth: root.shareWidth
                        horizontalAlignment: Text.AlignHCenter
                        text: row.shareText
                    }
                }

                HoverHandler {
                    id: rowHover
                    cursorShape: Qt.PointingHandCursor
                    onHoveredChanged: {
                        if (rowHover.hovered)
                            root.hoveredRow = row.index
                        else if (root.hoveredRow === row.index)
                            root.hoveredRow = -1
                    }
                }
                TapHandler {
                    onTapped: root.categoryTap(row.label)
                }
            }
        }
    }
}
