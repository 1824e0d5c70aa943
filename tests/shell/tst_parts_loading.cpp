/*
 * Tests partsLoading on small QML trees, with the window's incubation controller making
 * asynchronous loaders' parts over time. A loader set to asynchronous counts as loading until its
 * part is made, even when it is nested inside a part made at once. A plain item or a synchronous
 * loader never counts as loading, and a null root reports nothing loading.
 */
#include "parts_loading.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

// Screenshots and the accessibility walk wait on partsLoading: a part still being made must
// count, a finished or synchronous one must not.
class TstPartsLoading : public QObject {
    Q_OBJECT
private slots:
    void followsTheLoaders_data();
    void followsTheLoaders();
};

// Each body goes inside an Item root, and the inner part is always a Rectangle named "made" so the
// test can find it once it has been made.
void TstPartsLoading::followsTheLoaders_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("loadingAtFirst");
    const QByteArray part = "sourceComponent: Component { Rectangle { objectName: \"made\" } }";
    QTest::newRow("no loader") << QByteArray("Rectangle { objectName: \"made\" }") << false;
    QTest::newRow("made at once") << "Loader { " + part + " }" << false;
    QTest::newRow("made between frames") << "Loader { asynchronous: true; " + part + " }" << true;
    QTest::newRow("nested in a made part")
        << "Loader { sourceComponent: Component { Item { Loader { asynchronous: true; " + part +
               " } } } }"
        << true;
}

void TstPartsLoading::followsTheLoaders() {
    QFETCH(QByteArray, body);
    QFETCH(bool, loadingAtFirst);
    QQuickWindow window;
    QQmlEngine engine;
    // Hands incubation to the window, so asynchronous loaders are completed under its control;
    // QTRY_VERIFY then waits for that to happen.
    engine.setIncubationController(window.incubationController());
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nItem { " + body + " }", QUrl());
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    // Puts the tree into the window's scene.
    qobject_cast<QQuickItem*>(root.get())->setParentItem(window.contentItem());

    QCOMPARE(pno::partsLoading(root.get()), loadingAtFirst);
    QTRY_VERIFY(!pno::partsLoading(root.get()));
    QVERIFY(root->findChild<QObject*>(QStringLiteral("made")));
    QVERIFY(!pno::partsLoading(nullptr));
}

QTEST_MAIN(TstPartsLoading)
#include "tst_parts_loading.moc"
