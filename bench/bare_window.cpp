// The yardstick for start-up: the smallest Qt Quick program that shows a window of the app's
// size with one line of text. startup_time.py times its first frame next to the app's.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QUrl>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(
        QByteArrayLiteral("import QtQuick\n"
                          "Window {\n"
                          "    width: 1280; height: 800; visible: true\n"
                          "    title: \"bare\"\n"
                          "    Text { anchors.centerIn: parent; text: \"Bare window\" }\n"
                          "}\n"),
        QUrl(QStringLiteral("bare.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return QGuiApplication::exec();
}
