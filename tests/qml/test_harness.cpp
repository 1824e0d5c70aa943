/*
 * Gives QML tests a fresh application for each case. freshStart builds in-memory preferences, a
 * CSV storage writing through a switchable writer, and an app state. It then binds them into the
 * shared AppContext, asks the App singleton to rebind and emits reset. Folder requests from
 * storage reach a chooser that the harness answers itself: with a set path, with a cancel, or by
 * leaving the request to the shell's dialog, as set by answerFolder, answerCancel or
 * answerWithDialog. Temporary folders last as long as the harness, and retire waits for pending
 * saves before unbinding the context.
 */
#include "test_harness.h"

#include "app_bridge.h"
#include "app_context.h"
#include "app_state.h"
#include "folder_chooser.h"
#include "storage/csv_storage.h"
#include "storage/data_set_io.h"
#include "storage/file_writer.h"
#include "storage/preferences.h"
#include "test_support.h"

#include <QDir>
#include <QQmlEngine>

#include <atomic>

namespace pno {

namespace test {

// Writes through to the disk, or fails every write while told to.
class SwitchableWriter final : public FileWriter {
public:
    // The flag is checked on each call, so setWritesFail takes effect from the next write, even in
    // the middle of a case.
    std::optional<QString> writeFile(const QString& path, const QByteArray& bytes) override {
        if (fail.load())
            return QStringLiteral("No space left on device");
        return real.writeFile(path, bytes);
    }
    // Atomic so the flag can be set from the test side while a save is running through this
    // writer.
    std::atomic<bool> fail{false};

private:
    AtomicFileWriter real;
};

} // namespace test

TestHarness::TestHarness(QQmlEngine* engine, QObject* parent)
    : QObject(parent), m_engine(engine), m_chooser(std::make_unique<FolderChooser>(nullptr)) {
    // Connected before the shell's dialog, so an answer given here comes first.
    connect(m_chooser.get(), &FolderChooser::requested, this, [this] {
        // Every request is counted, whatever the answer turns out to be.
        ++m_requests;
        // Answer::dialog does neither, so the request stays open for the shell's own dialog to
        // handle.
        if (m_answer == Answer::path)
            m_chooser->deliverPath(m_answerPath);
        else if (m_answer == Answer::cancel)
            m_chooser->cancel();
    });
}

TestHarness::~TestHarness() {
    retire();
}

// Factory for the QML singleton. The JS engine argument is unused, and the QML engine is kept so
// freshStart can find the App singleton.
TestHarness* TestHarness::create(QQmlEngine* qmlEngine, QJSEngine*) {
    return new TestHarness(qmlEngine);
}

void TestHarness::retire() {
    // Pending saves finish before the context is unbound, so none of them runs against a state the
    // context no longer names.
    if (m_state)
        m_state->waitForSaves();
    AppContext& ctx = AppContext::current();
    // The shared context is cleared only while it still points at this harness's state, so a
    // context bound by someone else is left alone.
    if (ctx.state == m_state.get())
        ctx = AppContext{};
}

QString TestHarness::freshStart(const QVariantMap& options) {
    // Objects of the previous case stay alive until the new ones are bound, so nothing the
    // old page still shows points at freed memory.
    auto oldPrefs = std::move(m_prefs);
    auto oldStorage = std::move(m_storage);
    auto oldState = std::move(m_state);
    // The old case's pending saves finish before any new object is made. The old objects
    // themselves are freed only when this function returns.
    if (oldState)
        oldState->waitForSaves();

    m_prefs = std::make_unique<MemoryPreferences>();
    // Each case starts with cancel as the answer and no counted requests.
    m_answer = Answer::cancel;
    m_requests = 0;
    // A new writer for each case, so failWrites left on by the previous case does not carry over.
    m_writer = std::make_shared<test::SwitchableWriter>();
    m_writer->fail = options.value("failWrites").toBool();
    m_folder.clear();

    if (options.value("onboardingDone").toBool())
        m_prefs->setFlag(kPrefOnboardingDone, true);
    QString folder = options.value("folder").toString();
    // The value "new" asks for a fresh temporary folder, seeded with a sample data set when
    // dataSet is true. Any other non-empty value is stored as the path as it stands.
    if (folder == QLatin1String("new"))
        folder = makeFolder(options.value("dataSet").toBool());
    if (!folder.isEmpty())
        m_prefs->setText(kPrefDataFolder, folder);

    m_storage = std::make_unique<CsvStorage>(*m_prefs, m_chooser.get(), m_writer);
    m_storage->init();
    m_state = std::make_unique<AppState>();
    // The state is loaded only when storage has a usable folder, and the init result is ignored.
    // Otherwise m_folder stays empty, and that empty string is what freshStart returns.
    if (!m_storage->needsSetup()) {
        m_folder = m_storage->folder();
        (void)m_state->init(m_storage.get());
    }

    AppContext& ctx = AppContext::current();
    ctx.storage = m_storage.get();
    ctx.state = m_state.get();
    ctx.picker = m_chooser.get();
    // Onboarding is shown unless storage reports it done, for example through the onboardingDone
    // option stored above.
    ctx.showOnboarding = !m_storage->onboardingDone();

    if (m_engine) {
        // Looks up the App singleton by its registered type and asks it to rebind to the objects
        // just placed in the context.
        const int id = qmlTypeId("Pennaro", 1, 0, "App");
        if (auto* bridge = m_engine->singletonInstance<AppBridge*>(id))
            bridge->rebind();
    }
    emit reset();
    return m_folder;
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
    // Each temporary folder is kept in m_dirs, so it stays on disk until the harness is destroyed.
    auto dir = std::make_unique<QTemporaryDir>();
    const QString path = dir->path();
    m_dirs.push_back(std::move(dir));
    if (withDataSet) {
        // The sample data set holds one net-worth item and is saved under a fixed suffix. A failed
        // save only logs a warning.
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
        if (const auto error = saveDataSet(path, QStringLiteral("_20240115_093045"), data, writer))
            qWarning("could not write the sample data set: %s", qPrintable(*error));
    }
    return path;
}

QString TestHarness::unusableFolder() {
    const QString base = makeFolder(false);
    // A regular file named blocker sits where a folder of the returned path would have to be
    // created, so that path can never become a folder.
    test::writeAll(base + QStringLiteral("/blocker"), "a file, not a folder");
    return base + QStringLiteral("/blocker/finance");
}

QString TestHarness::readText(const QString& path) const {
    return QString::fromUtf8(test::readAll(path));
}

bool TestHarness::writeText(const QString& path, const QString& text) const {
    return test::writeAll(path, text.toUtf8());
}

QStringList TestHarness::csvFiles(const QString& folder) const {
    return QDir(folder).entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
}

QString TestHarness::preference(const QString& key) const {
    // Returns an empty string before any case has started, or when the key is unset.
    return m_prefs ? m_prefs->text(key).value_or(QString()) : QString();
}

bool TestHarness::onboardingStored() const {
    return m_prefs && m_prefs->flag(kPrefOnboardingDone).value_or(false);
}

QString TestHarness::suffix() const {
    return m_storage ? m_storage->suffix() : QString();
}

int TestHarness::netWorthItemCount() const {
    // Returns 0 before the first freshStart.
    return m_state ? int(m_state->nwItems().size()) : 0;
}

void TestHarness::waitForSaves() {
    if (m_state)
        m_state->waitForSaves();
}

// Affects only the current case's writer; the next freshStart sets the flag again from its
// options.
void TestHarness::setWritesFail(bool fail) {
    if (m_writer)
        m_writer->fail = fail;
}

void TestHarness::touchData() {
    // Stores the value the state already holds, so a change goes through without altering any
    // data.
    if (m_state)
        m_state->setEfTargetMonths(m_state->efTargetMonths());
}

QString TestHarness::homePath() const {
    // Reads HOME as it is at the moment of the call.
    return qEnvironmentVariable("HOME");
}

} // namespace pno
