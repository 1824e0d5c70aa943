/*
 * Reads the command line, prepares the Qt application's look, and builds the objects one run
 * shares. parseArguments yields either options or an exit code; answerWithoutDisplay runs it on
 * just the help and version flags, so these answer before any display is opened. Startup owns the
 * preferences, writer, storage and state: start builds the storage, then the state, optionally
 * adopts a command-line folder, loads the data set when a folder is known, and publishes
 * everything in AppContext. restart swaps in new preferences and a new writer while keeping the
 * old objects alive until restarted has let listeners move to the new ones.
 */
#include "app_startup.h"

#include "app_constants.h"
#include "app_context.h"
#include "app_state.h"
#include "setup_model.h"
#include "storage/csv_storage.h"
#include "storage/file_writer.h"
#include "storage/preferences.h"
#include "version.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QTextStream>

#include <cstdio>

namespace pno {

namespace {

// A newline is added when the text lacks one, so a message never runs into the next line of
// output.
void printTo(FILE* stream, const QString& text) {
    QTextStream out(stream);
    out << text;
    if (!text.endsWith(QLatin1Char('\n')))
        out << '\n';
}

} // namespace

std::variant<StartupOptions, int> parseArguments(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Pennaro, a personal finance tracker that keeps its data in CSV files."));
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Show this help and exit."));
    const QCommandLineOption versionOption({QStringLiteral("v"), QStringLiteral("version")},
                                           QStringLiteral("Show the version and exit."));
    const QCommandLineOption folderOption(
        QStringLiteral("data-folder"),
        QStringLiteral("Open the data folder DIR as if it had been chosen on the setup screen "
                       "(an existing data set is reused, an empty folder gets a new one) and "
                       "remember it. Skips the introduction for this run."),
        QStringLiteral("DIR"));
    parser.addOption(helpOption);
    parser.addOption(versionOption);
    parser.addOption(folderOption);

    const QString program = QStringLiteral("pennaro");
    // A parse error or a stray positional argument gives exit code 2; help and version give 0.
    if (!parser.parse(arguments)) {
        printTo(stderr,
                QStringLiteral("%1: %2\nTry '%1 --help'.").arg(program, parser.errorText()));
        return 2;
    }
    if (parser.isSet(helpOption)) {
        // Without an application object Qt cannot know the program's name.
        printTo(stdout, parser.helpText().replace(QStringLiteral("<executable_name>"), program));
        return 0;
    }
    if (parser.isSet(versionOption)) {
        printTo(stdout, QStringLiteral("Pennaro %1").arg(QLatin1String(kAppVersion)));
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        printTo(stderr, QStringLiteral("%1: unexpected argument '%2'\nTry '%1 --help'.")
                            .arg(program, parser.positionalArguments().constFirst()));
        return 2;
    }
    StartupOptions options;
    if (parser.isSet(folderOption)) {
        const QString dir = parser.value(folderOption);
        // A value made only of spaces is refused. Otherwise the folder is made absolute against
        // the working directory and cleaned: "data/../x" run from /home/a gives "/home/a/x".
        if (dir.trimmed().isEmpty()) {
            printTo(stderr, QStringLiteral("%1: --data-folder needs a folder path").arg(program));
            return 2;
        }
        options.dataFolder = QDir::cleanPath(QDir(dir).absolutePath());
    }
    return options;
}

std::optional<int> answerWithoutDisplay(const QStringList& rawArguments) {
    static const QStringList asks = {QStringLiteral("-h"), QStringLiteral("--help"),
                                     QStringLiteral("-help"), QStringLiteral("-v"),
                                     QStringLiteral("--version")};
    // mid(1) skips the program name.
    for (const QString& argument : rawArguments.mid(1)) {
        if (asks.contains(argument)) {
            // Only these two: everything else may be an option for Qt itself.
            const auto result = parseArguments({rawArguments.constFirst(), argument});
            if (const int* code = std::get_if<int>(&result))
                return *code;
        }
    }
    return std::nullopt;
}

bool loadBundledFonts() {
    static const char* const files[] = {
        ":/assets/fonts/DMSans_400Regular.ttf",   ":/assets/fonts/DMSans_500Medium.ttf",
        ":/assets/fonts/DMSans_600SemiBold.ttf",  ":/assets/fonts/DMSans_700Bold.ttf",
        ":/assets/fonts/DMSans_800ExtraBold.ttf", ":/assets/fonts/MaterialIcons-Regular.ttf",
    };
    bool all = true;
    for (const char* file : files) {
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) < 0) {
            printTo(stderr,
                    QStringLiteral("Pennaro: could not load the font %1").arg(QLatin1String(file)));
            all = false;
        }
    }
    return all;
}

void prepareInterface(QGuiApplication& app) {
    QCoreApplication::setOrganizationName(QStringLiteral("Pennaro"));
    QCoreApplication::setApplicationName(QStringLiteral("Pennaro"));
    // Only the first character of the version constant is dropped.
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kAppVersion).mid(1));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Pennaro"));
    // Names the installed launcher entry, so Wayland desktops show its icon for the window.
    QGuiApplication::setDesktopFileName(QStringLiteral("app.pennaro.Pennaro"));
    // The default locale is fixed, so number and date formatting does not follow the system
    // settings.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    // A font that fails to load is reported on standard error but does not stop start-up.
    loadBundledFonts();
    QFont font(QStringLiteral("DM Sans"));
    font.setPixelSize(14);
    app.setFont(font);
    app.setWindowIcon(QIcon(QStringLiteral(":/assets/app_icon.png")));
}

Startup::Startup(std::unique_ptr<Preferences> prefs, std::shared_ptr<FileWriter> writer,
                 FolderPicker* picker, QObject* parent)
    : QObject(parent), m_prefs(std::move(prefs)), m_writer(std::move(writer)), m_picker(picker) {}

Startup::~Startup() {
    AppContext& ctx = AppContext::current();
    // The context is cleared only if this start-up filled it; entries from a newer start-up are
    // kept.
    if (ctx.startup == this)
        ctx = AppContext{};
    // Pending writes finish here, before the members, storage and state included, are destroyed.
    if (m_state)
        m_state->waitForSaves();
}

std::optional<QString> Startup::restart(std::unique_ptr<Preferences> prefs,
                                        std::shared_ptr<FileWriter> writer,
                                        const StartupOptions& options) {
    // What the old page still shows keeps pointing at live objects until everything follows
    // the new ones.
    auto oldPrefs = std::exchange(m_prefs, std::move(prefs));
    auto oldWriter = std::exchange(m_writer, std::move(writer));
    auto oldStorage = std::move(m_storage);
    auto oldState = std::move(m_state);
    // The old state's pending saves finish before the new storage and state are built.
    if (oldState)
        oldState->waitForSaves();
    auto error = start(options);
    // restarted fires once AppContext holds the new objects, so listeners can rebind; the old
    // objects are freed only when this function returns.
    emit restarted();
    return error;
}

std::optional<QString> Startup::start(const StartupOptions& options) {
    m_storage = std::make_unique<CsvStorage>(*m_prefs, m_picker, m_writer);
    m_storage->init();
    m_state = std::make_unique<AppState>();

    // The introduction shows until the storage records it as done; a command-line folder hides it
    // for this run only.
    bool showOnboarding = !m_storage->onboardingDone();
    std::optional<QString> refusal;
    if (options.dataFolder) {
        const QString& dir = *options.dataFolder;
        // If the folder is refused, either here or by setFolder, the storage is put back on its
        // previous folder and suffix, so the remembered choice stays.
        refusal = checkDataFolder(dir);
        if (!refusal) {
            const QString oldFolder = m_storage->folder();
            const QString oldSuffix = m_storage->suffix();
            if (const auto error = m_storage->setFolder(dir)) {
                refusal = QStringLiteral("Pennaro cannot use %1: %2").arg(dir, *error);
                m_storage->restoreFolder(oldFolder, oldSuffix);
            }
        }
        // A scripted start means the user knows the program; the mark is not stored.
        showOnboarding = false;
    }
    // A refused folder opens the setup screen, not the remembered folder: the user asked
    // for another one.
    if (!refusal && !m_storage->needsSetup()) {
        // A load error is only printed: start still returns no refusal, since it reports only a
        // refused command-line folder.
        if (const auto error = m_state->init(m_storage.get()))
            printTo(stderr, QStringLiteral("Pennaro: %1").arg(*error));
    }

    AppContext& ctx = AppContext::current();
    ctx.startup = this;
    ctx.storage = m_storage.get();
    ctx.state = m_state.get();
    ctx.picker = m_picker;
    // refusedFolder and refusal are set together, and both are empty when nothing was refused.
    ctx.refusedFolder = refusal ? *options.dataFolder : QString();
    ctx.refusal = refusal.value_or(QString());
    setShowOnboarding(showOnboarding);
    return refusal;
}

void Startup::dismissOnboarding() {
    if (m_storage)
        m_storage->markOnboardingDone();
    setShowOnboarding(false);
}

void Startup::replayOnboarding() {
    setShowOnboarding(true);
}

// Emits only on a real change, so repeated dismissals stay quiet.
void Startup::setShowOnboarding(bool on) {
    if (on == m_showOnboarding)
        return;
    m_showOnboarding = on;
    emit showOnboardingChanged();
}

QString mainQmlUrl() {
    return QStringLiteral("qrc:/qt/qml/Pennaro/shell/Main.qml");
}

bool loadMainWindow(QQmlApplicationEngine& engine) {
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(mainQmlUrl()));
    // load reports no status itself, so an empty list of root objects is taken to mean the window
    // could not be created.
    return !engine.rootObjects().isEmpty();
}

} // namespace pno
