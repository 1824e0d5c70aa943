import QtQuick
import QtQuick.Layouts

// Two cards side by side with equal widths and heights from 560 pixels, else one above the
// other. Give each card Layout.fillWidth: true, Layout.preferredWidth: 1 (equal shares) and
// Layout.fillHeight: true.
GridLayout {
    id: root

    readonly property bool wide: root.width >= 560
    readonly property real cellWidth: root.wide ? (root.width - root.columnSpacing) / 2 : root.width

    columns: root.wide ? 2 : 1
    columnSpacing: 16
    // The cards keep their own space below.
    rowSpacing: 0
}
