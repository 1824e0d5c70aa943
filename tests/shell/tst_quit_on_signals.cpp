// A stop asked for by the system or a terminal ends the run as closing the window does.
#include "quit_on_signals.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>

namespace {

const QString kLock = QStringLiteral("pennaro-folder-in-use.lock");

} // namespace

class TestQuitOnSignals : public QObject {
    Q_OBJECT

private slots:
    void signalQuitsTheEventLoop_data() {
        QTest::addColumn<int>("sig");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }

    // Without the handler the signal ends this test process, which fails it.
    void signalQuitsTheEventLoop() {
        QFETCH(int, sig);
        pno::QuitOnSignals quit;
        QVERIFY(quit.active());
        QTimer::singleShot(0, [sig] { std::raise(sig); });
        // A loop the signal did not end is stopped with another code.
        QTimer::singleShot(10000, [] { QCoreApplication::exit(7); });
        QCOMPARE(QCoreApplication::exec(), 0);
    }

    void theAppWritesItsSetAndReleasesTheFolderOnSigterm() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QProcess app;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        app.setProcessEnvironment(env);
        app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app.start(QStringLiteral(PNO_APP), {QStringLiteral("--data-folder"), folder.path()});
        QVERIFY2(app.waitForStarted(10000), qPrintable(app.errorString()));
        const QString lock = folder.filePath(kLock);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lock), 20000);

        QVERIFY(::kill(pid_t(app.processId()), SIGTERM) == 0);
        QVERIFY(app.waitForFinished(20000));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
        QVERIFY2(!QFile::exists(lock), "the folder lock is left behind");
        // The new folder's first save, queued at start, is on disk.
        const QStringList files =
            QDir(folder.path()).entryList({QStringLiteral("*.csv")}, QDir::Files);
        QCOMPARE(files.size(), 9);
    }
};

PNO_TEST_MAIN_WITH(TestQuitOnSignals, QCoreApplication)
#include "tst_quit_on_signals.moc"
