// Writes a PNG of each screen: the introduction slides, the setup screen (empty and with a
// folder picked) and every page of the frame, at 1280x800 and 420x800. It works on a copy of
// the data folder and keeps its preferences in memory, so neither the data nor the user's
// settings change.
#include "app_bridge.h"
#include "app_startup.h"
#include "app_state.h"
#include "chart_gallery.h"
#include "pages.h"
#include "setup_model.h"
#include "shooter.h"
#include "storage/csv_storage.h"
#include "storage/file_writer.h"
#include "storage/folder_picker.h"
#include "storage/preferences.h"
#include "theme_colors.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(PennaroPlugin)

using shots::settle;
using shots::Shooter;

namespace {

// Answers every folder request with one fixed folder.
class FixedPicker final : public pno::FolderPicker {
public:
    explicit FixedPicker(QString path) : m_path(std::move(path)) {}
    // Calls done at once with the fixed path and ignores the text it is given.
    void pickFolder(const QString&, Done done) override { done(m_path); }

private:
    QString m_path;
};

// Copies only the top level of the source: files and folders whose names match *.csv. Files are
// copied and folders are recreated empty. It returns false if the source folder is missing or any
// single copy fails. QFile::copy won't overwrite an existing target, so the target folder is
// expected to be new.
bool copyCsvFiles(const QString& from, const QString& to) {
    const QDir source(from);
    if (!source.exists())
        return false;
    const auto entries = source.entryInfoList({QStringLiteral("*.csv")},
                                              QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString target = QDir(to).filePath(entry.fileName());
        // A folder standing where a data file belongs makes that file unreadable; keep it so
        // the warning for that case can be seen too.
        const bool copied =
            entry.isDir() ? QDir().mkpath(target) : QFile::copy(entry.filePath(), target);
        if (!copied)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    // Settings written by anything below land in a private folder, never the user's.
    QTemporaryDir configHome;
    // The variable is set before the application object exists, so every later read of settings
    // uses it; the folder is deleted when main returns.
    qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());

    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes a PNG of every Pennaro screen at 1280 and 420 pixels wide."));
    parser.addHelpOption();
    const QCommandLineOption folderOption(
        QStringLiteral("data-folder"),
        QStringLiteral("Data folder to show (copied first; without it the pages show a new, "
                       "empty data set)."),
        QStringLiteral("DIR"));
    const QCommandLineOption outOption(QStringLiteral("out"),
                                       QStringLiteral("Folder for the PNG files (default: shots)."),
                                       QStringLiteral("DIR"), QStringLiteral("shots"));
    const QCommandLineOption widthsOption(
        QStringLiteral("widths"), QStringLiteral("Comma-separated widths (default: 1280,420)."),
        QStringLiteral("LIST"), QStringLiteral("1280,420"));
    const QCommandLineOption galleryOption(
        QStringLiteral("gallery"),
        QStringLiteral("Write the chart gallery (every chart component) instead of the screens."));
    const QCommandLineOption keepOpenOption(
        QStringLiteral("keep-open"),
        QStringLiteral("With --gallery: leave the gallery open afterwards, to try it by hand."));
    parser.addOption(galleryOption);
    parser.addOption(keepOpenOption);
    parser.addOption(folderOption);
    parser.addOption(outOption);
    const QCommandLineOption scenesOption(
        QStringLiteral("scenes"),
        QStringLiteral("Comma-separated names of the feature scenes to run after the pages "
                       "(default: all; \"none\" runs none)."),
        QStringLiteral("LIST"));
    const QCommandLineOption themeOption(
        QStringLiteral("theme"),
        QStringLiteral("Appearance to draw: light (default), dark or system."),
        QStringLiteral("NAME"), QStringLiteral("light"));
    parser.addOption(widthsOption);
    parser.addOption(scenesOption);
    parser.addOption(themeOption);
    // parse lets a bad command line exit with code 2 and a prefixed message, where process would
    // end the program by itself.
    if (!parser.parse(QGuiApplication::arguments())) {
        std::fprintf(stderr, "pennaro-screenshot: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::printf("%s", qPrintable(parser.helpText()));
        return 0;
    }
    QList<int> widths;
    // Each comma-separated part is trimmed, so "1280, 420" gives 1280 and 420. A trailing comma
    // leaves an empty part, which fails toInt and stops with code 2, as does any width below 320
    // or above 4000.
    for (const QString& part : parser.value(widthsOption).split(QLatin1Char(','))) {
        bool ok = false;
        const int w = part.trimmed().toInt(&ok);
        if (!ok || w < 320 || w > 4000) {
            std::fprintf(stderr, "pennaro-screenshot: bad width '%s'\n", qPrintable(part));
            return 2;
        }
        widths << w;
    }
    const auto appearance = pno::theme::appearanceFromKey(parser.value(themeOption));
    // An empty result means the text names none of the known appearances.
    if (!appearance) {
        std::fprintf(stderr, "pennaro-screenshot: --theme takes light, dark or system, not '%s'\n",
                     qPrintable(parser.value(themeOption)));
        return 2;
    }
    const QString outDir = parser.value(outOption);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "pennaro-screenshot: cannot create %s\n", qPrintable(outDir));
        return 2;
    }

    // The gallery branch returns before the data copy, the startup and the main window are made.
    if (parser.isSet(galleryOption)) {
        pno::prepareInterface(app);
        return runChartGallery(outDir, widths, parser.isSet(keepOpenOption));
    }

    // The copy folder is always created; without --data-folder it stays empty, which gives the
    // new, empty data set the help text describes.
    QTemporaryDir dataCopy;
    if (parser.isSet(folderOption) && !copyCsvFiles(parser.value(folderOption), dataCopy.path())) {
        std::fprintf(stderr, "pennaro-screenshot: cannot read the data folder %s\n",
                     qPrintable(parser.value(folderOption)));
        return 2;
    }

    pno::prepareInterface(app);
    FixedPicker picker(dataCopy.path());
    // Preferences live only in memory, and the appearance is stored before the startup object gets
    // them, so the windows open in the requested theme.
    auto prefs = std::make_unique<pno::MemoryPreferences>();
    prefs->setText(pno::kPrefAppearance, pno::theme::appearanceKey(*appearance));
    pno::Startup startup(std::move(prefs), std::make_shared<pno::AtomicFileWriter>(), &picker);
    (void)startup.start({});
    pno::CsvStorage& storage = *startup.storage();
    pno::AppState& state = *startup.state();

    QQmlApplicationEngine engine;
    if (!pno::loadMainWindow(engine))
        return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    auto* bridge = engine.singletonInstance<pno::AppBridge*>(qmlTypeId("Pennaro", 1, 0, "App"));
    if (!window || !bridge)
        return 1;
    Shooter shooter(window, outDir);
    // Gives the freshly loaded window time to finish its first layout before any picture is taken.
    settle(800);

    // The slides, one by one.
    for (int width : widths) {
        shooter.setWidth(width);
        QObject* slides = window->findChild<QObject*>(QStringLiteral("onboardingScreen"));
        // A slide is shot once the page turn has ended: the pager rests on the current slide.
        auto* pager = slides ? slides->findChild<QObject*>(QStringLiteral("slidePager")) : nullptr;
        // Polls every 16 ms, for at most 5 s, until the pager has stopped moving and its contentX
        // is within half a pixel of currentIndex times its width. For example, index 2 at width
        // 420 rests at 840. With no pager it returns at once.
        const auto waitForSlide = [pager] {
            QElapsedTimer waited;
            waited.start();
            while (pager && waited.elapsed() < 5000) {
                const double rest =
                    pager->property("currentIndex").toInt() * pager->property("width").toDouble();
                if (!pager->property("moving").toBool() &&
                    qAbs(pager->property("contentX").toDouble() - rest) < 0.5)
                    break;
                settle(16);
            }
        };
        // Five slides are shot, and next is called only between them, so the last slide isn't
        // turned past. The loop does nothing if the onboarding screen isn't found.
        for (int i = 0; i < 5 && slides; ++i) {
            waitForSlide();
            shooter.shoot(QStringLiteral("01-slide%1").arg(i + 1), 100);
            if (i < 4)
                QMetaObject::invokeMethod(slides, "next");
        }
        // Start again from the first slide for the next width.
        bridge->dismissOnboarding();
        settle(100);
        startup.replayOnboarding();
        settle(300);
    }
    bridge->dismissOnboarding();

    // The setup screen, empty and with the folder picked.
    for (int width : widths) {
        shooter.setWidth(width);
        shooter.shoot(QStringLiteral("02-setup"));
    }
    // If the setup model isn't found, the setup steps are skipped and only the load check below
    // decides what happens next.
    if (auto* setup = window->findChild<pno::SetupModel*>(QStringLiteral("setupModel"))) {
        setup->pickFolder();
        for (int width : widths) {
            shooter.setWidth(width);
            shooter.shoot(QStringLiteral("03-setup-picked"));
        }
        setup->getStarted();
        QElapsedTimer waited;
        waited.start();
        // Waits up to 10 s for the set chosen in setup to load.
        while (!state.isLoaded() && waited.elapsed() < 10000)
            settle(50);
    }
    if (!state.isLoaded()) {
        // Setup refused the folder: show its message, then open the set the way a start with
        // this folder remembered would, so the frame's warning can be seen as well.
        for (int width : widths) {
            shooter.setWidth(width);
            shooter.shoot(QStringLiteral("04-setup-error"));
        }
        if (!storage.setFolder(dataCopy.path()))
            (void)state.init(&storage);
    }
    // The page shots need a loaded set; without one the run stops with code 1.
    if (!state.isLoaded()) {
        std::fprintf(stderr, "pennaro-screenshot: the data set did not load\n");
        return 1;
    }

    // Every page of the frame.
    const QList<pno::PageInfo>& pages = pno::pageTable();
    for (int width : widths) {
        shooter.setWidth(width);
        for (int i = 0; i < pages.size(); ++i) {
            bridge->openPage(pages.at(i).page);
            shooter.shoot(QStringLiteral("%1-%2").arg(10 + i).arg(pages.at(i).key), 700);
        }
        // The drawer is opened only while the frame reports it isn't wide, so it is shot only at
        // the narrower widths, on the dashboard.
        bridge->openPage(pno::Page::Dashboard);
        if (QObject* frame = window->findChild<QObject*>(QStringLiteral("pageFrame"))) {
            auto* drawer = frame->property("drawer").value<QObject*>();
            if (drawer && !frame->property("wide").toBool()) {
                QMetaObject::invokeMethod(drawer, "open");
                shooter.shoot(QStringLiteral("20-drawer"), 700);
                QMetaObject::invokeMethod(drawer, "close");
                settle(400);
            }
        }
    }
    // The notice is shot once, at the last width the loop above set.
    bridge->notify(QStringLiteral("Data loaded from new folder"), QColor(0xFF26A69A));
    shooter.shoot(QStringLiteral("21-notice"), 400);

    // The features' own scenes, each on the same loaded data set.
    const QStringList wanted = parser.isSet(scenesOption)
                                   ? parser.value(scenesOption).split(QLatin1Char(','))
                                   : QStringList();
    shots::SceneContext context{window, bridge, &state, &shooter, widths};
    for (const shots::Scene& scene : shots::scenes()) {
        if (!wanted.isEmpty() && !wanted.contains(scene.name))
            continue;
        std::printf("scene %s\n", qPrintable(scene.name));
        // Each scene starts from the dashboard after a short settle, so no scene depends on the
        // page the previous one left open.
        bridge->openPage(pno::Page::Dashboard);
        settle(200);
        scene.run(context);
    }

    // Pending saves finish before main returns, which is when the temporary data copy is deleted.
    state.waitForSaves();
    // The count covers every picture taken by the shooter, including those taken by the scenes.
    std::printf("%d screenshots in %s\n", shooter.count(), qPrintable(outDir));
    return 0;
}
