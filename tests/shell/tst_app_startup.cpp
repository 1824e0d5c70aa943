/*
 * Tests how the program starts. parseArguments turns the command line into options or an exit
 * code. answerWithoutDisplay answers help and version before any application exists.
 * Startup::start either loads data or leaves things for the setup screen. Run builds a Startup
 * that owns memory preferences and keeps a raw pointer, so the test can read those preferences
 * afterwards. start returns an optional message that is empty when nothing was refused. The cases
 * cover a first run, a remembered folder, a --data-folder that is adopted or whose existing set is
 * reused, and folders that are refused and hand their message to the setup screen.
 */
#include "app_context.h"
#include "app_startup.h"
#include "app_state.h"
#include "fake_folder_picker.h"
#include "setup_model.h"
#include "storage/csv_storage.h"
#include "storage/data_files.h"
#include "storage/file_writer.h"
#include "storage/preferences.h"
#include "test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace pno;

namespace {

// A start-up whose preferences the test can read afterwards.
struct Run {
    MemoryPreferences* prefs = nullptr;
    test::FakeFolderPicker picker;
    Startup startup;

    // prefs is declared before startup, so p.get() is read before std::move(p) hands ownership to
    // the Startup; swapping the two fields would read an already-moved pointer.
    explicit Run(std::unique_ptr<MemoryPreferences> p = std::make_unique<MemoryPreferences>())
        : prefs(p.get()), startup(std::move(p), std::make_shared<AtomicFileWriter>(), &picker) {}
};

// Builds preferences as an earlier run would leave them, optionally with the onboarding slides
// marked as seen.
std::unique_ptr<MemoryPreferences> remembering(const QString& folder, bool onboardingDone) {
    auto prefs = std::make_unique<MemoryPreferences>();
    prefs->setText(kPrefDataFolder, folder);
    if (onboardingDone)
        prefs->setFlag(kPrefOnboardingDone, true);
    return prefs;
}

} // namespace

class TstAppStartup : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void helpWithoutDisplay_data();
    void helpWithoutDisplay();
    void firstRunWaitsForSetup();
    void rememberedFolderLoadsBeforeWindow();
    void dataFolderAdoptsLikeSetup();
    void dataFolderReusesExistingSet();
    void unusableDataFolderOpensSetup_data();
    void unusableDataFolderOpensSetup();
};

void TstAppStartup::parse_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode"); // -1: the program goes on
    QTest::addColumn<QString>("folder");
    const QString cwd = QDir::currentPath();
    // An exit code of 0 answers help or version, and 2 marks a usage error such as an unknown
    // option, a stray argument or a missing value.
    QTest::newRow("nothing") << QStringList{"pennaro"} << -1 << QString();
    QTest::newRow("help") << QStringList{"pennaro", "--help"} << 0 << QString();
    QTest::newRow("version") << QStringList{"pennaro", "--version"} << 0 << QString();
    QTest::newRow("unknown option") << QStringList{"pennaro", "--colour"} << 2 << QString();
    QTest::newRow("stray argument") << QStringList{"pennaro", "money"} << 2 << QString();
    QTest::newRow("folder without value")
        << QStringList{"pennaro", "--data-folder"} << 2 << QString();
    // A value of only spaces counts as no folder at all.
    QTest::newRow("blank folder") << QStringList{"pennaro", "--data-folder", " "} << 2 << QString();
    // A trailing slash is dropped: "/data/fin/" becomes "/data/fin".
    QTest::newRow("absolute folder")
        << QStringList{"pennaro", "--data-folder", "/data/fin/"} << -1 << "/data/fin";
    // The "=" form works too, and a relative value is resolved against the current folder with
    // "./" removed, giving cwd + "/samples/demo".
    QTest::newRow("relative folder")
        << QStringList{"pennaro", "--data-folder=samples/./demo"} << -1 << cwd + "/samples/demo";
}

void TstAppStartup::parse() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, folder);
    const auto result = parseArguments(args);
    if (exitCode >= 0) {
        QVERIFY(std::holds_alternative<int>(result));
        QCOMPARE(std::get<int>(result), exitCode);
        return;
    }
    QVERIFY(std::holds_alternative<StartupOptions>(result));
    const auto& options = std::get<StartupOptions>(result);
    // value_or lets a missing folder compare equal to an empty QString.
    QCOMPARE(options.dataFolder.value_or(QString()), folder);
}

void TstAppStartup::helpWithoutDisplay_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode"); // -1: needs the application first
    // Help is answered even when a Qt option comes before it, and "-v" is the short form of
    // version; a Qt option alone, or a folder, gives no answer, which value_or turns into -1.
    QTest::newRow("help") << QStringList{"pennaro", "-platform", "xcb", "--help"} << 0;
    QTest::newRow("version") << QStringList{"pennaro", "-v"} << 0;
    QTest::newRow("qt option only") << QStringList{"pennaro", "-platform", "offscreen"} << -1;
    QTest::newRow("folder") << QStringList{"pennaro", "--data-folder", "/x"} << -1;
}

void TstAppStartup::helpWithoutDisplay() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    const auto code = answerWithoutDisplay(args);
    QCOMPARE(code.value_or(-1), exitCode);
}

// With no preferences and no options, start returns no message but loads nothing;
// AppContext::current exposes the very objects the Startup made, and the slides are due on a first
// run.
void TstAppStartup::firstRunWaitsForSetup() {
    Run run;
    QVERIFY(!run.startup.start({}));
    QVERIFY(run.startup.storage()->needsSetup());
    QVERIFY(!run.startup.state()->isLoaded());
    const AppContext& ctx = AppContext::current();
    QCOMPARE(ctx.state, run.startup.state());
    QCOMPARE(ctx.storage, run.startup.storage());
    QCOMPARE(ctx.picker, &run.picker);
    QCOMPARE(ctx.startup, &run.startup);
    QVERIFY(run.startup.showOnboarding());
}

// The remembered folder is loaded inside start, before any window exists; because the temporary
// folder was empty, a new set of nine files is written.
void TstAppStartup::rememberedFolderLoadsBeforeWindow() {
    QTemporaryDir dir;
    Run run(remembering(dir.path(), true));
    QVERIFY(!run.startup.start({}));
    QVERIFY(run.startup.state()->isLoaded());
    QVERIFY(!run.startup.showOnboarding());
    run.startup.state()->waitForSaves();
    QCOMPARE(QDir(dir.path()).entryList({"*.csv"}, QDir::Files).size(), 9);
}

// The folder does not exist yet: start creates it and remembers it, but does not set the
// onboarding flag.
void TstAppStartup::dataFolderAdoptsLikeSetup() {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/fresh";
    Run run;
    StartupOptions options;
    options.dataFolder = folder;
    QVERIFY(!run.startup.start(options));
    QVERIFY(run.startup.state()->isLoaded());
    // A scripted start skips the slides for this run only.
    QVERIFY(!run.startup.showOnboarding());
    QVERIFY(!run.prefs->flag(kPrefOnboardingDone).value_or(false));
    QCOMPARE(run.prefs->text(kPrefDataFolder), std::optional<QString>(folder));
    run.startup.state()->waitForSaves();
    QCOMPARE(QDir(folder).entryList({"*.csv"}, QDir::Files).size(), 9);
}

void TstAppStartup::dataFolderReusesExistingSet() {
    QTemporaryDir dir;
    // Each file is written with the text of empty data under one fixed suffix, making a complete
    // existing set.
    for (auto file : datafiles::kAllFiles) {
        const QString path = datafiles::filePath(dir.path(), file, "_20240115_093045");
        QVERIFY(test::writeAll(path, datafiles::fileText(file, StorageData{}).toUtf8()));
    }
    Run run;
    StartupOptions options;
    options.dataFolder = dir.path();
    QVERIFY(!run.startup.start(options));
    // The set's suffix is adopted and no new files are added beside it.
    QCOMPARE(run.startup.storage()->suffix(), QString("_20240115_093045"));
    QCOMPARE(QDir(dir.path()).entryList({"*.csv"}, QDir::Files).size(), 9);
}

void TstAppStartup::unusableDataFolderOpensSetup_data() {
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<bool>("remembered"); // a folder from an earlier run is remembered
    QTest::newRow("below a file") << "plain/inner"
                                  << "is a file, not a folder" << false;
    QTest::newRow("below a file, folder remembered") << "plain/inner"
                                                     << "is a file, not a folder" << true;
    QTest::newRow("read-only folder") << "locked"
                                      << "cannot write to" << false;
    // A missing folder below a read-only one is refused with a different wording from a read-only
    // folder itself.
    QTest::newRow("below a read-only folder") << "locked/sub"
                                              << "cannot be created in" << true;
}

void TstAppStartup::unusableDataFolderOpensSetup() {
    QFETCH(QString, given);
    QFETCH(QString, refusal);
    QFETCH(bool, remembered);
    QTemporaryDir dir;
    // "plain" is a regular file that blocks "plain/inner"; "locked" is made read-only only for the
    // rows that use it.
    QVERIFY(test::writeAll(dir.filePath("plain"), "x"));
    QVERIFY(QDir().mkdir(dir.filePath("locked")));
    if (given.startsWith("locked") && !test::makeReadOnly(dir.filePath("locked")))
        QSKIP("this file system cannot make a folder read-only for this user");
    // "earlier" stands for the folder remembered from an earlier run; it must stay empty, which
    // shows start did not fall back to loading it.
    QVERIFY(QDir().mkdir(dir.filePath("earlier")));
    const QString earlier = dir.filePath("earlier");

    Run run(remembered ? remembering(earlier, true) : std::make_unique<MemoryPreferences>());
    StartupOptions options;
    options.dataFolder = dir.filePath(given);
    const auto message = run.startup.start(options);
    // Write access is restored before any check, so a failing check still lets the temporary
    // folder be removed.
    test::makeWritable(dir.filePath("locked"));

    QVERIFY(message);
    QVERIFY2(message->contains(refusal), qPrintable(*message));
    // The folder once, in full: no doubled path.
    QVERIFY2(message->count(dir.filePath(given)) == 1, qPrintable(*message));
    // Nothing loaded or remembered: the setup screen opens, without the slides.
    QVERIFY(!run.startup.state()->isLoaded());
    // A refusal leaves the preferences as they were: the earlier folder when one was remembered,
    // otherwise nothing.
    QCOMPARE(run.prefs->text(kPrefDataFolder),
             remembered ? std::optional<QString>(earlier) : std::nullopt);
    QVERIFY(QDir(earlier).isEmpty());
    QVERIFY(!run.startup.showOnboarding());
    // It opens with the folder picked and the same message.
    SetupModel setup;
    QCOMPARE(setup.folder(), dir.filePath(given));
    QCOMPARE(setup.error(), *message);
    QVERIFY(setup.canStart());
}

PNO_TEST_MAIN(TstAppStartup)

#include "tst_app_startup.moc"
