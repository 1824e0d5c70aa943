#include "app_startup.h"
#include "app_state.h"
#include "folder_chooser.h"
#include "quit_on_signals.h"
#include "storage/file_writer.h"
#include "storage/preferences.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QStringList>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <variant>

Q_IMPORT_QML_PLUGIN(PennaroPlugin)

int main(int argc, char* argv[]) {
    QStringList raw;
    for (int i = 0; i < argc; ++i)
        raw << QString::fromLocal8Bit(argv[i]);
    if (const auto exitCode = pno::answerWithoutDisplay(raw))
        return *exitCode;

    // Widgets only for the folder dialog where the desktop offers none of its own.
    QApplication app(argc, argv);
    // Asked to stop by the system or a terminal, the run ends as a closed window does.
    pno::QuitOnSignals quitOnSignals;
    const auto parsed = pno::parseArguments(QGuiApplication::arguments());
    if (const int* exitCode = std::get_if<int>(&parsed))
        return *exitCode;

    pno::prepareInterface(app);
    pno::FolderChooser chooser(nullptr);
    pno::Startup startup(pno::makeSystemPreferences(), std::make_shared<pno::AtomicFileWriter>(),
                         &chooser);
    // A refused data folder is said once here and again on the setup screen, where the user
    // can choose another.
    if (const auto refusal = startup.start(std::get<pno::StartupOptions>(parsed)))
        std::fprintf(stderr, "pennaro: %s\n", qPrintable(*refusal));
    // Quitting waits until the last requested data is on disk, and tries a failed save once
    // more.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, startup.state(),
                     &pno::AppState::saveBeforeQuit);

    QQmlApplicationEngine engine;
    if (!pno::loadMainWindow(engine))
        return 1;
    return QGuiApplication::exec();
}
