import QtQuick
import Pennaro

SlideLayout {
    title: "Your complete\nfinancial picture"
    body: "Track net worth, income, expenses, goals, and emergency funds \u2014 all in one private, offline app."
    demo: WelcomeDemo {}
}
