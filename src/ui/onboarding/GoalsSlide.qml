import QtQuick
import Pennaro

SlideLayout {
    heroIcon: "flag"
    heroColor: Theme.warning
    title: "Set financial\ngoals"
    body: "Link net worth items to a goal and watch progress auto-compute as your assets grow \u2014 no manual updates needed."
    demo: GoalDemo {}
}
