import QtQuick
import QtQuick.Layouts
import Pennaro

// The net-worth and savings cards: a header with icon buttons, then the big figure with its
// lines beside the chart (body at least 600 wide) or above it in a grey panel.
//   title, figureText, figureColor, figureExact (tooltip and accessible description; the
//   accessible name is the title and figureText)
//   subValue, subLabel, subColor, subExact: an optional line under the big figure
//   actions: the header's buttons; figures: the lines under the big figure; chart: the chart
Item {
    id: root

    property string title
    property string figureText
    property color figureColor: Theme.positive
    property string figureExact
    property string subValue
    property string subLabel
    property color subColor: Theme.textGrey
    property string subExact
    property alias actions: actionRow.data
    property alias figures: figureLines.data
    property alias chart: chartColumn.data

    readonly property int padding: 24
    readonly property real bodyWidth: root.width - 2 * root.padding
    readonly property bool wide: root.bodyWidth >= 600
    readonly property real columnWidth: root.wide ? (root.bodyWidth - 41) / 2 : root.bodyWidth
    readonly property real bodyHeight: root.wide
                                       ? Math.max(figureColumn.implicitHeight, chartColumn.implicitHeight)
                                       : figureColumn.implicitHeight + 16 + chartColumn.implicitHeight + 24

    implicitHeight: root.padding + header.height + 14 + root.bodyHeight + root.padding

    Rectangle {
        y: 1
        width: root.width
        height: root.height
        radius: Theme.cardRadius
        color: Theme.shadowSoft
    }
    Rectangle {
        anchors.fill: parent
        radius: Theme.cardRadius
        color: Theme.card
    }

    RowLayout {
        id: header
        x: root.padding
        y: root.padding
        width: root.bodyWidth
        height: 28
        spacing: 4

        TitleText {
            Layout.fillWidth: true
            text: root.title
            elide: Text.ElideRight
            font.pixelSize: 16
            font.weight: Font.DemiBold
        }
        Row {
            id: actionRow
            spacing: 4
        }
    }

    ColumnLayout {
        id: figureColumn
        x: root.padding
        y: header.y + header.height + 14
        width: root.columnWidth
        spacing: 0

        AmountText {
            objectName: "bigFigure"
            Layout.fillWidth: true
            text: root.figureText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: root.figureColor
            font.pixelSize: 30
            font.weight: Font.Bold
            activeFocusOnTab: root.figureExact.length > 0
            Accessible.role: Accessible.StaticText
            Accessible.name: root.title + ", " + root.figureText
            Accessible.description: root.figureExact

            ExactAmountTip {
                text: root.figureExact
            }
        }
        // A Tab stop for the exact change; the ring sits outside the row, clear of its layout.
        Item {
            id: subLine
            objectName: "subLine"
            visible: root.subValue.length > 0
            Layout.fillWidth: true
            Layout.topMargin: 2
            implicitHeight: subRow.implicitHeight
            activeFocusOnTab: subLine.visible && root.subExact.length > 0
            Accessible.role: Accessible.StaticText
            Accessible.name: (root.subExact.length > 0 ? root.subExact : root.subValue) + " " + root.subLabel

            RowLayout {
                id: subRow
                anchors.fill: parent
                spacing: 6

                HintText {
                    objectName: "subValue"
                    text: root.subValue
                    color: root.subColor
                    font.pixelSize: 13
                    font.weight: Font.DemiBold

                    ExactAmountTip {
                        text: root.subExact
                        focusItem: subLine
                    }
                }
                HintText {
                    Layout.fillWidth: true
                    text: root.subLabel
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            FocusRing {
                objectName: "subLineRing"
                shown: subLine.activeFocus
                cornerRadius: 4
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            implicitHeight: 1
            color: Theme.divider
        }
        ColumnLayout {
            id: figureLines
            Layout.fillWidth: true
            spacing: 8
        }
    }

    // Wide: a vertical line between the columns.
    Rectangle {
        visible: root.wide
        x: root.padding + root.columnWidth + 20
        y: figureColumn.y
        width: 1
        height: root.bodyHeight
        color: Theme.divider
    }

    // Narrow: the chart sits in a grey panel below the figures.
    Rectangle {
        visible: !root.wide
        x: root.padding
        y: figureColumn.y + figureColumn.implicitHeight + 16
        width: root.bodyWidth
        height: chartColumn.implicitHeight + 24
        radius: 12
        color: Theme.subtleFill
    }

    ColumnLayout {
        id: chartColumn
        x: root.wide ? root.padding + root.columnWidth + 41 : root.padding + 12
        y: root.wide ? figureColumn.y : figureColumn.y + figureColumn.implicitHeight + 16 + 12
        width: root.wide ? root.columnWidth : root.bodyWidth - 24
        spacing: 8
    }
}
