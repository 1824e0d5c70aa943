import QtQuick
import Pennaro

SlideLayout {
    heroIcon: "shield"
    heroColor: Theme.purple
    title: "Build your\nsafety net"
    body: "Dedicate fund entries as Emergency Fund and always know exactly how many months of expenses you have covered."
    demo: EfDemo {}
}
