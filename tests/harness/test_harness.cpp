/*
 * Drives the app's start-up from QML tests. The static prepareRun builds one Startup and one
 * FolderChooser that every case shares, and each case's freshStart restarts that Startup on new
 * in-memory preferences and a fake file writer, with options for folders, locks and failing
 * writes. The constructor hooks the chooser's requests so a test can answer with a path, cancel,
 * or leave the request to the dialog. Other helpers make temporary, read-only or unusable folders,
 * read and write files, and change the state to start saves. prepareRun must run before any
 * TestHarness is built.
 */
#include "test_harness.h"

#include "app_context.h"
#include "app_startup.h"
#include "app_state.h"
#include "fake_file_writer.h"
#include "folder_chooser.h"
#include "storage/csv_storage.h"
#include "storage/data_set_io.h"
#include "storage/preferences.h"
#include "test_support.h"

#include <QDir>
#include <QGuiApplication>
#include <QLockFile>
#include <QQmlEngine>

namespace pno {

namespace {

Startup& runStartup() {
    Startup* startup = AppContext::current().startup;
    // Every method that goes through runStartup relies on prepareRun having run; Q_ASSERT_X checks
    // this only in debug builds.
    Q_ASSERT_X(startup, "TestHarness", "prepareRun() was not called");
    return *startup;
}

} // namespace

namespace {
// Held at file scope so they outlive each TestHarness; only finishRun releases them.
std::unique_ptr<FolderChooser> runChooser;
std::unique_ptr<Startup> runStartupObject;
} // namespace

void TestHarness::prepareRun() {
    // A second call keeps the existing objects.
    if (runStartupObject)
        return;
    runChooser = std::make_unique<FolderChooser>(nullptr);
    // The tests answer; no dialog may open in an offscreen run.
    runChooser->setUsesDialog(false);
    runStartupObject =
        std::make_unique<Startup>(std::make_unique<MemoryPreferences>(),
                                  std::make_shared<test::FakeFileWriter>(), runChooser.get());
    (void)runStartupObject->start({});
}

void TestHarness::finishRun() {
    // The Startup goes first because it holds a raw pointer to the chooser.
    runStartupObject.reset();
    runChooser.reset();
}

// The palette is captured here so freshStart can restore it. m_chooser is the picker that
// prepareRun handed to the Startup.
TestHarness::TestHarness(QQmlEngine* engine, QObject* parent)
    : QObject(parent), m_engine(engine), m_desktopPalette(QGuiApplication::palette()),
      m_chooser(dynamic_cast<FolderChooser*>(runStartup().picker())) {
    // Connected before the shell's dialog, so an answer given here comes first.
    connect(m_chooser, &FolderChooser::requested, this, [this] {
        // Every request is counted, whatever the answer. With Answer::dialog neither branch runs,
        // so the request stays pending for the shell's dialog.
        ++m_requests;
        if (m_answer == Answer::path)
            m_chooser->deliverPath(m_answerPath);
        else if (m_answer == Answer::cancel)
            m_chooser->cancel();
    });
}

TestHarness::~TestHarness() {
    // Saves finish and read-only folders become writable before the members are destroyed after
    // this body, so the temporary directories in m_dirs can then be removed.
    waitForSaves();
    for (const QString& folder : std::as_const(m_readOnly))
        test::makeWritable(folder);
    // The run's storage gives up its lock file before the folders holding it are removed.
    if (Startup* startup = AppContext::current().startup)
        (void)startup->restart(std::make_unique<MemoryPreferences>(), m_writer, {});
}

TestHarness* TestHarness::create(QQmlEngine* qmlEngine, QJSEngine*) {
    return new TestHarness(qmlEngine);
}

QString TestHarness::freshStart(const QVariantMap& options) {
    // Undoes the previous case's readOnlyFolder so that its folder can be cleaned up later.
    for (const QString& folder : std::as_const(m_readOnly))
        test::makeWritable(folder);
    m_readOnly.clear();
    auto prefs = std::make_unique<MemoryPreferences>();
    // Per-case settings go back to their defaults: cancel as the answer, a zero request count, and
    // a new writer so that an earlier failWrites or setWritesFail does not carry over.
    m_answer = Answer::cancel;
    m_requests = 0;
    m_writer = std::make_shared<test::FakeFileWriter>();
    m_writer->failAll = options.value(QStringLiteral("failWrites")).toBool();
    m_folder.clear();

    if (options.value(QStringLiteral("onboardingDone")).toBool())
        prefs->setFlag(kPrefOnboardingDone, true);
    if (options.contains(QStringLiteral("appearance")))
        prefs->setText(kPrefAppearance, options.value(QStringLiteral("appearance")).toString());
    // Restores the palette in case an earlier case changed it with setDesktopWindowColor.
    if (QGuiApplication::palette() != m_desktopPalette)
        QGuiApplication::setPalette(m_desktopPalette);
    QString folder = options.value(QStringLiteral("folder")).toString();
    // "new" becomes a fresh temporary folder. Any other non-empty value is remembered as given,
    // and "" leaves no data folder.
    if (folder == QLatin1String("new"))
        folder = makeFolder(options.value(QStringLiteral("dataSet")).toBool());
    if (!folder.isEmpty())
        prefs->setText(kPrefDataFolder, folder);
    // Any lock from an earlier inUseElsewhere is dropped before a new one may be taken.
    m_otherRun.reset();
    if (!folder.isEmpty() && options.value(QStringLiteral("inUseElsewhere")).toBool()) {
        m_otherRun = std::make_unique<QLockFile>(folder + u'/' + FolderLock::kFileName);
        // tryLock(0) does not wait; if it fails, the case goes on with only a warning.
        if (!m_otherRun->tryLock(0))
            qWarning("could not lock %s", qPrintable(folder));
    }

    // The raw pointer is taken before prefs is moved into the Startup, which owns it from then on.
    m_prefs = prefs.get();
    Startup& startup = runStartup();
    if (const auto error = startup.restart(std::move(prefs), m_writer, {}))
        qWarning("could not start: %s", qPrintable(*error));
    // m_folder stays "" while the storage still needs setup; that is what this method returns and
    // what the folder property shows.
    if (!startup.storage()->needsSetup())
        m_folder = startup.storage()->folder();
    emit reset();
    return m_folder;
}

void TestHarness::releaseFolder() {
    m_otherRun.reset();
}

void TestHarness::answerFolder(const QString& path) {
    m_answer = Answer::path;
    m_answerPath = path;
}

void TestHarness::answerCancel() {
    m_answer = Answer::cancel;
}

void TestHarness::answerWithDialog() {
    m_answer = Answer::dialog;
}

QString TestHarness::makeFolder(bool withDataSet) {
    // Each QTemporaryDir is kept in m_dirs, so its folder lasts until the harness is destroyed.
    auto dir = std::make_unique<QTemporaryDir>();
    const QString path = dir->path();
    m_dirs.push_back(std::move(dir));
    if (withDataSet) {
        StorageData data;
        NetWorthItem item;
        item.id = 1705300000000;
        item.type = QStringLiteral("Asset");
        item.category = QStringLiteral("Bank");
        item.description = QStringLiteral("Savings");
        item.amount = 45500;
        item.monthYear = QStringLiteral("2024-01");
        data.nwItems = {item};
        AtomicFileWriter writer;
        // The sample set is written with a real AtomicFileWriter rather than the fake one, so
        // failWrites does not affect it.
        if (const auto error = saveDataSet(path, QStringLiteral("_20240115_093045"), data, writer))
            qWarning("could not write the sample data set: %s", qPrintable(*error));
    }
    return path;
}

QString TestHarness::unusableFolder() {
    const QString base = makeFolder(false);
    // A regular file named blocker makes any folder below it impossible to create.
    test::writeAll(base + QStringLiteral("/blocker"), "a file, not a folder");
    return base + QStringLiteral("/blocker/finance");
}

QString TestHarness::readOnlyFolder() {
    const QString folder = makeFolder(false);
    // The folder is recorded whether or not makeReadOnly succeeds, so the next freshStart makes it
    // writable either way.
    m_readOnly.append(folder);
    return test::makeReadOnly(folder) ? folder : QString();
}

bool TestHarness::isEmptyFolder(const QString& folder) const {
    // Hidden entries count, while "." and ".." do not.
    return QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

QString TestHarness::readText(const QString& path) const {
    return QString::fromUtf8(test::readAll(path));
}

bool TestHarness::writeText(const QString& path, const QString& text) {
    return test::writeAll(path, text.toUtf8());
}

QStringList TestHarness::csvFiles(const QString& folder) const {
    // Lists only regular files matching *.csv, sorted by name.
    return QDir(folder).entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
}

void TestHarness::setDesktopWindowColor(const QColor& color) {
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::Window, color);
    QGuiApplication::setPalette(palette);
}

QString TestHarness::preference(const QString& key) const {
    // m_prefs is null before the first freshStart; a key that is not set reads as "".
    return m_prefs ? m_prefs->text(key).value_or(QString()) : QString();
}

bool TestHarness::onboardingStored() const {
    return m_prefs && m_prefs->flag(kPrefOnboardingDone).value_or(false);
}

QString TestHarness::suffix() const {
    return runStartup().storage()->suffix();
}

int TestHarness::netWorthItemCount() const {
    return int(runStartup().state()->nwItems().size());
}

void TestHarness::waitForSaves() {
    if (AppState* state = AppContext::current().state)
        state->waitForSaves();
}

void TestHarness::setWritesFail(bool fail) {
    // Before the first freshStart there is no writer, so this does nothing.
    if (m_writer)
        m_writer->failAll = fail;
}

void TestHarness::touchData() {
    AppState* state = runStartup().state();
    // Writes back the value that efTargetMonths already has, so the data stays equal but the
    // change still goes through the setter.
    state->setEfTargetMonths(state->efTargetMonths());
}

void TestHarness::deleteFirstNetWorthItem() {
    AppState* state = runStartup().state();
    // Nothing happens when there are no net-worth items.
    if (!state->nwItems().isEmpty())
        state->deleteNwItem(state->nwItems().constFirst().id);
}

QString TestHarness::homePath() const {
    // Reads HOME from the process environment at the time of the call, so any change the runner
    // made to it shows here.
    return qEnvironmentVariable("HOME");
}

} // namespace pno
