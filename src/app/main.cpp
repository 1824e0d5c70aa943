#include "app_startup.h"
#include "app_state.h"
#include "folder_chooser.h"
#include "storage/file_writer.h"
#include "storage/preferences.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QStringList>
#include <QtQml/qqmlextensionplugin.h>

#include <variant>

Q_IMPORT_QML_PLUGIN(PennaroPlugin)

int main(int argc, char* argv[]) {
    QStringList raw;
    for (int i = 0; i < argc; ++i)
        raw << QString::fromLocal8Bit(argv[i]);
    if (const auto exitCode = pno::answerWithoutDisplay(raw))
        return *exitCode;

    QGuiApplication app(argc, argv);
    const auto parsed = pno::parseArguments(QGuiApplication::arguments());
    if (const int* exitCode = std::get_if<int>(&parsed))
        return *exitCode;

    pno::prepareInterface(app);
    pno::FolderChooser chooser(nullptr);
    pno::Startup startup(pno::makeSystemPreferences(), std::make_shared<pno::AtomicFileWriter>(),
                         &chooser);
    if (const auto error = startup.start(std::get<pno::StartupOptions>(parsed))) {
        qCritical("pennaro: %s", qPrintable(*error));
        return 2;
    }
    // Quitting waits until the last requested data is on disk.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, startup.state(),
                     &pno::AppState::waitForSaves);

    QQmlApplicationEngine engine;
    if (!pno::loadMainWindow(engine))
        return 1;
    return QGuiApplication::exec();
}
