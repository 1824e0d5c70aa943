pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Pennaro

// The search across all months: a field, the number of matches with their sums, and the
// newest matches; choosing one opens its month and page with the card open, or, for a month
// the pages do not show, its edit form. Esc or a click outside closes it; the text stays for
// the next time.
Popup {
    id: root

    readonly property alias model: search
    readonly property alias field: field

    function openSearch() {
        root.open()
        search.prepare()
        field.forceActiveFocus()
        field.selectAll()
    }

    function choose(row: int) {
        root.close()
        search.choose(row)
    }

    parent: Overlay.overlay
    modal: true
    Overlay.modal: Scrim {}
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: Math.min(640, (parent ? parent.width : 640) - 24)
    height: Math.min(560, (parent ? parent.height : 560) - 48)
    x: parent ? (parent.width - width) / 2 : 0
    y: 24
    padding: 16

    background: Rectangle {
        radius: Theme.cardRadius
        color: Theme.card
    }

    SearchModel {
        id: search
        // Closed, it neither follows changes nor makes its index; opened, it catches up.
        paused: !root.visible
        onEditRequested: (kind, item) => ItemForm.openEdit(kind, item)
    }

    // The ids inside make this item immediate, which is intended: it replaces the style's own.
    contentItem: ColumnLayout { // qmllint disable deferred-property-id
        spacing: 10

        TextField {
            id: field
            objectName: "searchField"
            Layout.fillWidth: true
            placeholderText: "Search descriptions and categories in every month"
            placeholderTextColor: Theme.textLight
            color: Theme.textDark
            selectByMouse: true
            Accessible.name: "Search all months"
            onTextEdited: search.query = field.text
            Keys.onDownPressed: {
                if (results.count > 0) {
                    results.currentIndex = 0
                    results.forceActiveFocus()
                }
            }
            Keys.onReturnPressed: {
                if (results.count > 0)
                    root.choose(0)
            }
        }
        HintText {
            objectName: "searchTotal"
            Layout.fillWidth: true
            visible: search.totalText.length > 0
            text: search.totalText + (search.sumsText.length > 0 ? "  \u00B7  " + search.sumsText : "")
            wrapMode: Text.Wrap
            font.pixelSize: 13
            font.weight: Font.Medium
        }
        ListView {
            id: results
            objectName: "searchResults"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 2
            model: search.results
            keyNavigationEnabled: true
            activeFocusOnTab: true
            ScrollBar.vertical: ScrollBar {}
            Keys.onUpPressed: event => {
                if (results.currentIndex <= 0)
                    field.forceActiveFocus()
                else
                    event.accepted = false
            }
            delegate: SearchResultRow {
                focus: ListView.isCurrentItem
                onChosen: row => root.choose(row)
            }
        }
    }
}
