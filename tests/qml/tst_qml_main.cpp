// Runs the Qt Quick tests of this folder (tst_*.qml). A QML warning while a test function runs
// fails that function; one outside any test function fails the run.
#include "app_startup.h"
#include "test_harness.h"
#include "test_support.h"

#include <QQmlEngine>
#include <QQmlError>
#include <QQuickStyle>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(PennaroPlugin)

namespace {

// The runner's own application is made by quick_test_main; the environment must be private
// before that.
const bool isolated = [] {
    pno::test::isolateUserEnvironment();
    return true;
}();

int strayWarnings = 0;

void failOnWarnings(const QList<QQmlError>& warnings) {
    for (const QQmlError& warning : warnings) {
        const QByteArray text = "QML warning: " + warning.toString().toUtf8();
        if (QTest::currentTestFunction()) {
            QTest::qFail(text.constData(), qPrintable(warning.url().toString()), warning.line());
        } else {
            fprintf(stderr, "%s\n", text.constData());
            ++strayWarnings;
        }
    }
}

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
        // The engine reports every QML warning (binding errors, type errors, failed loads)
        // here as well as on standard error.
        QObject::connect(engine, &QQmlEngine::warnings, engine, &failOnWarnings);
    }
    void cleanupTestCase() { pno::TestHarness::finishRun(); }
};

int main(int argc, char** argv) {
    Q_UNUSED(isolated)
    Setup setup;
    const int result =
        quick_test_main_with_setup(argc, argv, "pennaro_qml", QUICK_TEST_SOURCE_DIR, &setup);
    if (strayWarnings > 0) {
        fprintf(stderr, "%d QML warning(s) outside test functions\n", strayWarnings);
        return result ? result : 1;
    }
    return result;
}

#include "tst_qml_main.moc"
