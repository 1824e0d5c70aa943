import QtQuick
import QtQuick.Layouts
import Pennaro

// The wide layout's top bar: logo and product name over the navigation column, then the title.
Rectangle {
    id: root

    implicitHeight: 64
    color: Theme.card

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.border
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.preferredWidth: 240
            Layout.fillHeight: true

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 20
                anchors.rightMargin: 16
                spacing: 12

                AppLogo {
                    objectName: "topBarLogo"
                    size: 36
                    onTapped: App.openPage(Page.Dashboard)
                }
                HeadingText {
                    Layout.fillWidth: true
                    text: "Pennaro"
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 20
                }
            }
        }
        Rectangle {
            Layout.preferredWidth: 1
            Layout.preferredHeight: 28
            color: Theme.border
        }
        HeadingText {
            objectName: "pageTitle"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            text: App.pageTitle
            elide: Text.ElideRight
            maximumLineCount: 1
            font.weight: Font.DemiBold
            Accessible.role: Accessible.Heading
            Accessible.name: App.pageTitle
        }
        SearchButton {}
        HistoryButtons {
            Layout.rightMargin: 16
        }
    }
}
