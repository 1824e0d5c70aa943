import QtQuick
import QtQuick.Layouts
import Pennaro

// Example net-worth items with their total.
DemoCard {
    spacing: 8

    NwRow {
        type: "Asset"
        name: "Mutual Fund"
        amount: "1,20,000"
    }
    RowDivider {}
    NwRow {
        type: "Asset"
        name: "Bank Account"
        amount: "45,500"
    }
    RowDivider {}
    NwRow {
        type: "Liability"
        typeColor: Theme.negative
        name: "Car Loan"
        amount: "2,50,000"
        amountColor: Theme.negative
    }
    RowDivider {}
    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 4

        CaptionText {
            Layout.fillWidth: true
            text: "NET WORTH"
            font.weight: Font.Bold
            font.letterSpacing: 0.6
        }
        TitleText {
            text: "\u221284,500"
            color: Theme.negative
            font.pixelSize: 16
            font.weight: Font.ExtraBold
        }
    }
}
