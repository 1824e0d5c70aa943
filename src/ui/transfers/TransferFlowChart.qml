pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Pennaro

// The rules drawn by source account: one box per source, in account order.
//   groups   the FlowGroupListModel of TransfersModel
//   editRequested(ruleKey), deleteRequested(ruleKey)
ColumnLayout {
    id: root

    property alias groups: repeater.model

    signal editRequested(string ruleKey)
    signal deleteRequested(string ruleKey)

    spacing: 12

    Repeater {
        id: repeater
        delegate: SourceGroup {
            Layout.fillWidth: true
            onEditRequested: key => root.editRequested(key)
            onDeleteRequested: key => root.deleteRequested(key)
        }
    }
}
