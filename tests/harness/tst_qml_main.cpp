// Runs one Qt Quick test file (tst_*.qml, given with -input). A warning while a test function runs
// fails that function; one outside any test function fails the run (WarningGate).
#include "app_startup.h"
#include "test_harness.h"
#include "test_support.h"
#include "warning_gate.h"

#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(PennaroPlugin)

namespace {

// The runner's own application is made by quick_test_main; the environment must be private
// before that.
const bool isolated = [] {
    pno::test::isolateUserEnvironment();
    // Without a runtime folder Qt warns on first use of the standard paths, and every warning
    // fails this run; the private home is the user's own, mode 0700, as Qt requires.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", qgetenv("HOME"));
    return true;
}();

} // namespace

class Setup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable() {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        pno::loadBundledFonts();
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        pno::TestHarness::prepareRun();
    }
    void cleanupTestCase() { pno::TestHarness::finishRun(); }
};

int main(int argc, char** argv) {
    Q_UNUSED(isolated)
    pno::WarningGate::installEarly();
    Setup setup;
    const int result =
        quick_test_main_with_setup(argc, argv, "pennaro_qml", QUICK_TEST_SOURCE_DIR, &setup);
    if (!pno::WarningGate::watching()) {
        std::fprintf(stderr, "No test case ran as a PnoTestCase, so warnings went unchecked\n");
        return result ? result : 1;
    }
    if (const int strays = pno::WarningGate::strayWarnings(); strays > 0) {
        std::fprintf(stderr, "%d warning(s) outside test functions\n", strays);
        return result ? result : 1;
    }
    return result;
}

#include "tst_qml_main.moc"
