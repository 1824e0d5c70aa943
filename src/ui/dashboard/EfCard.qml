import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Pennaro

// The emergency fund at a glance: balance, progress towards the target and its share, in the
// status colour. Tapping it asks for the sheet of the fund's assets.
//   model: the DashboardModel
ItemDelegate {
    id: root

    required property DashboardModel model

    padding: 0
    implicitHeight: row.implicitHeight + 24
    // A Tab stop, so the fund's sheet is a key away.
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
    // Read as the card shows it: the title, the balance and, with a target, how far along.
    Accessible.name: "Emergency Fund, " + root.model.efBalanceText
                     + (root.model.efShowsProgress ? ", " + root.model.efPercentText + ", " + root.model.efLeftText : "")
    Accessible.description: root.model.efBalanceShown ? root.model.efBalanceExact : ""

    background: Item {
        Rectangle {
            y: 1
            width: parent.width
            height: parent.height
            radius: Theme.cardRadius
            color: Theme.shadowSoft
        }
        Rectangle {
            anchors.fill: parent
            radius: Theme.cardRadius
            color: root.down ? Theme.pressedCard : Theme.card
            clip: true
            Rectangle {
                width: 4
                height: parent.height
                color: Theme.tone(root.model.efColor)
            }
        }
        FocusRing {
            shown: root.visualFocus
            cornerRadius: Theme.cardRadius
        }
    }

    // The ids inside make this item immediate, which is intended: it replaces the style's own.
    contentItem: Item { // qmllint disable deferred-property-id
        RowLayout {
            id: row
            x: 16
            y: 12
            width: parent.width - 32
            spacing: 0

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                HintText {
                    text: "Emergency Fund"
                    font.pixelSize: 13
                }
                HeadingText {
                    objectName: "efBalance"
                    Layout.topMargin: 4
                    Layout.fillWidth: true
                    text: root.model.efBalanceText
                    elide: Text.ElideRight
                    color: root.model.efBalanceShown ? Theme.textDark : Theme.textLight
                    font.pixelSize: 22

                    ExactAmountTip {
                        text: root.model.efBalanceShown ? root.model.efBalanceExact : ""
                        focusItem: null
                    }
                }
                Rectangle {
                    visible: root.model.efShowsProgress
                    Layout.topMargin: 6
                    Layout.fillWidth: true
                    implicitHeight: 4
                    radius: 3
                    color: Theme.divider
                    Rectangle {
                        width: parent.width * root.model.efProgress
                        height: parent.height
                        radius: 3
                        color: Theme.tone(root.model.efColor)
                    }
                }
                HintText {
                    objectName: "efLeft"
                    visible: root.model.efShowsProgress
                    Layout.topMargin: 4
                    Layout.fillWidth: true
                    text: root.model.efLeftText
                    elide: Text.ElideRight
                }
            }
            Rectangle {
                visible: root.model.efShowsProgress
                Layout.leftMargin: 12
                implicitWidth: percent.implicitWidth + 20
                implicitHeight: percent.implicitHeight + 8
                radius: 20
                color: Theme.alpha(root.model.efColor, 26)
                HintText {
                    id: percent
                    objectName: "efPercent"
                    anchors.centerIn: parent
                    text: root.model.efPercentText
                    color: Theme.tone(root.model.efColor)
                    font.pixelSize: 13
                    font.weight: Font.Bold
                }
            }
            Icon {
                Layout.leftMargin: 8
                name: "chevron_right"
                size: 20
                color: Theme.textLight
            }
        }
    }
}
