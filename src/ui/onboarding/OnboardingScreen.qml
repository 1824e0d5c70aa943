pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQml.Models
import Pennaro

// The five introduction slides shown until the user leaves them once, by "Skip" or "Get Started".
Rectangle {
    id: root

    readonly property int currentIndex: pager.currentIndex
    readonly property int count: slides.count
    readonly property bool onLastSlide: pager.currentIndex >= slides.count - 1

    // The user left the slides.
    signal done

    function next() {
        if (root.onLastSlide)
            root.finish()
        else
            pager.incrementCurrentIndex()
    }

    function finish() {
        // A double press must not end the introduction twice.
        if (root._finished)
            return
        root._finished = true
        root.done()
    }

    property bool _finished: false

    color: Theme.pageBackground

    ObjectModel {
        id: slides

        WelcomeSlide {
            width: pager.width
            height: pager.height
        }
        NetWorthSlide {
            width: pager.width
            height: pager.height
        }
        CashFlowSlide {
            width: pager.width
            height: pager.height
        }
        GoalsSlide {
            width: pager.width
            height: pager.height
        }
        EfSlide {
            width: pager.width
            height: pager.height
        }
    }

    ListView {
        id: pager
        objectName: "slidePager"
        anchors.fill: parent
        model: slides
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        preferredHighlightBegin: 0
        preferredHighlightEnd: width
        // A highlight move is an in-out quad curve; a set duration gives the page turn its pace.
        highlightMoveDuration: 380
        highlightMoveVelocity: -1
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        focus: true
        keyNavigationEnabled: true
        activeFocusOnTab: false
    }

    Button {
        id: skipButton
        objectName: "skipButton"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 16
        anchors.rightMargin: 16
        visible: !root.onLastSlide
        flat: true
        text: "Skip"
        font.pixelSize: 15
        font.weight: Font.DemiBold
        font.capitalization: Font.MixedCase
        focusPolicy: Qt.StrongFocus
        Accessible.name: text
        contentItem: Text {
            text: skipButton.text
            font: skipButton.font
            color: Theme.textLight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        onClicked: root.finish()
        Keys.onReturnPressed: skipButton.clicked()
        Keys.onEnterPressed: skipButton.clicked()
    }

    Item {
        id: bottomBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 112

        // Fades the slides out under the controls.
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: Theme.alpha(Theme.pageBackground, 0)
                }
                GradientStop {
                    position: 0.45
                    color: Theme.pageBackground
                }
                GradientStop {
                    position: 1
                    color: Theme.pageBackground
                }
            }
        }
        // Swallows presses on the bar so they do not start a swipe underneath.
        MouseArea {
            anchors.fill: parent
            anchors.topMargin: parent.height * 0.45
        }

        RowLayout {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: 24
            anchors.rightMargin: 24
            anchors.bottomMargin: 24
            spacing: 6

            Repeater {
                model: slides.count

                Rectangle {
                    id: indicator

                    required property int index
                    readonly property bool current: index === pager.currentIndex

                    objectName: "indicator_" + index
                    implicitWidth: indicator.current ? 22 : 7
                    implicitHeight: 7
                    radius: height / 2
                    color: indicator.current ? Theme.blueGrey : Theme.outline
                    Behavior on implicitWidth {
                        NumberAnimation {
                            duration: 280
                            easing.type: Easing.InOutQuad
                        }
                    }
                    Behavior on color {
                        ColorAnimation {
                            duration: 280
                        }
                    }
                }
            }
            Item {
                Layout.fillWidth: true
            }
            Button {
                id: nextButton
                objectName: "nextButton"
                text: root.onLastSlide ? "Get Started" : "Next"
                font.pixelSize: 15
                font.weight: Font.Bold
                font.capitalization: Font.MixedCase
                leftPadding: 22
                rightPadding: 16
                topPadding: 12
                bottomPadding: 12
                focusPolicy: Qt.StrongFocus
                Accessible.name: text
                onClicked: root.next()
                Keys.onReturnPressed: nextButton.clicked()
                Keys.onEnterPressed: nextButton.clicked()

                contentItem: RowLayout {
                    spacing: 6

                    Text {
                        text: nextButton.text
                        font: nextButton.font
                        color: "white"
                    }
                    Icon {
                        name: root.onLastSlide ? "arrow_forward" : "chevron_right"
                        size: 20
                        color: "white"
                    }
                }
                background: Rectangle {
                    implicitHeight: 48
                    radius: 14
                    color: nextButton.down ? Qt.darker(Theme.blueGrey, 1.15) : nextButton.hovered ? Qt.darker(Theme.blueGrey, 1.06) : Theme.blueGrey

                    FocusRing {
                        shown: nextButton.visualFocus
                        cornerRadius: parent.radius
                    }
                }
            }
        }
    }
}
