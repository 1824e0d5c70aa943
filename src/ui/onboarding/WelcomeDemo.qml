import QtQuick
import QtQuick.Layouts
import Pennaro

// Three example figures side by side.
RowLayout {
    spacing: 10

    MiniStatCard {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        label: "NET WORTH"
        figure: "18.5 L"
        note: "\u2191 4.2%"
        noteColor: Theme.positive
    }
    MiniStatCard {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        label: "INCOME"
        figure: "85,000"
        note: "This month"
    }
    MiniStatCard {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        label: "SAVED"
        figure: "51%"
        note: "Rate"
    }
}
