import QtQuick
import Pennaro

// The page for the current key; a key that names no page shows the dashboard.
Loader {
    id: root

    readonly property string pageKey: App.bodyPage

    focus: true
    sourceComponent: {
        switch (root.pageKey) {
        case "networth":
            return networth
        case "income":
            return income
        case "expense":
            return expense
        case "goals":
            return goals
        case "accounts":
            return accounts
        case "transfers":
            return transfers
        case "emergency":
            return emergency
        case "settings":
            return settings
        default:
            return dashboard
        }
    }

    Component {
        id: dashboard
        DashboardScreen {
            objectName: "dashboardScreen"
        }
    }
    Component {
        id: networth
        TransactionScreen {
            objectName: "networthScreen"
            kind: "networth"
        }
    }
    Component {
        id: income
        TransactionScreen {
            objectName: "incomeScreen"
            kind: "income"
        }
    }
    Component {
        id: expense
        TransactionScreen {
            objectName: "expenseScreen"
            kind: "expense"
        }
    }
    Component {
        id: goals
        GoalsScreen {
            objectName: "goalsScreen"
        }
    }
    Component {
        id: accounts
        AccountsScreen {
            objectName: "accountsScreen"
        }
    }
    Component {
        id: transfers
        AutoTransfersScreen {
            objectName: "transfersScreen"
        }
    }
    Component {
        id: emergency
        EmergencyFundScreen {
            objectName: "emergencyScreen"
        }
    }
    Component {
        id: settings
        SettingsScreen {
            objectName: "settingsScreen"
        }
    }
}
