#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace pno {

// Makes every warning of the Qt Quick test run a failure: console.warn, the engine's own
// warnings and qWarning/qCritical from our C++. One raised inside a test function fails that
// function (unless the test declared it with ignoreWarning()); one raised anywhere else fails
// the run.
class WarningGate : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    static WarningGate* create(QQmlEngine*, QJSEngine*) { return new WarningGate; }

    // From main(), before anything else runs: warnings until the tests start are counted.
    static void installEarly();
    // Puts the gate in front of the handler the test library installs when it starts its log.
    // PnoTestCase calls it as soon as a test case runs; the library's handler must stay behind
    // ours, since only it knows the messages a test declared with ignoreWarning().
    Q_INVOKABLE void watch();

    // Warnings raised outside any test function.
    [[nodiscard]] static int strayWarnings();
    // Whether a test case put the gate in place.
    [[nodiscard]] static bool watching();
};

} // namespace pno
