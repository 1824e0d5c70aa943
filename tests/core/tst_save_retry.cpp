/*
 * Checks that AppState tries a failed save again with a growing delay, counts the changes that
 * have not reached the disk, tries once more at quit, and stops retrying when a data file was
 * changed outside. Each test builds an Env: memory preferences pointing at a temporary folder, a
 * CsvStorage that writes through a FakeFileWriter whose failAll flag makes the writes fail, and an
 * AppState that owns a FakeRetryTimer. The fake records each delay it is asked for and holds the
 * callback until the test calls fire(), so the retry schedule runs without real time passing.
 * waitForSaves() follows each change or fire, so the outcome of the save is settled before the
 * checks.
 */
#include "app_state.h"
#include "clock.h"
#include "retry_timer.h"
#include "storage/csv_storage.h"
#include "storage/data_set_io.h"
#include "storage/preferences.h"
#include "storage_test_helpers.h"
#include "test_support.h"

#include <QTemporaryDir>
#include <QTest>

using namespace pno;
using namespace std::chrono_literals;

// A failed save is tried again, later and later, and once more at quit; the timer is the
// test's, fired by hand.
namespace {

// Holds at most one pending callback: each start replaces the previous one, and stop drops it.
class FakeRetryTimer final : public RetryTimer {
public:
    // Delays are appended in call order, so a test can compare the whole schedule at once.
    void start(std::chrono::milliseconds delay, std::function<void()> fire) override {
        delays.append(delay);
        m_fire = std::move(fire);
    }
    void stop() override { m_fire = nullptr; }
    [[nodiscard]] bool waiting() const { return bool(m_fire); }
    void fire() {
        // The slot is cleared before the call, so a retry that fails and calls start again keeps
        // its new callback instead of having it wiped afterwards; firing with nothing pending does
        // nothing.
        auto f = std::exchange(m_fire, nullptr);
        if (f)
            f();
    }
    QList<std::chrono::milliseconds> delays;

private:
    std::function<void()> m_fire;
};

// Members are built in declaration order, so writer and prefs exist before storage is constructed
// from them.
struct Env {
    explicit Env(const QString& folder)
        : writer(std::make_shared<test::FakeFileWriter>()), storage(prefs, nullptr, writer) {
        // The folder is set before init, so the storage opens the temporary folder.
        prefs.setText(kPrefDataFolder, folder);
        storage.init();
        auto fake = std::make_unique<FakeRetryTimer>();
        // The raw pointer is taken before ownership moves into state; it stays valid as long as
        // the Env, which owns the state, lives.
        timer = fake.get();
        state.setRetryTimer(std::move(fake));
    }
    std::shared_ptr<test::FakeFileWriter> writer;
    MemoryPreferences prefs;
    CsvStorage storage;
    AppState state;
    FakeRetryTimer* timer = nullptr;
};

ExpenseItem expense(qint64 id) {
    return ExpenseItem{id, "Essential", "Rent", "flat", 10.0, "2024-03"};
}

// Reads the expense file back from the disk rather than asking the state, so only what was really
// written counts.
qsizetype expensesOnDisk(const CsvStorage& storage) {
    return loadDataSet(storage.folder(), storage.suffix()).expItems.size();
}

} // namespace

class TestSaveRetry : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Clock::setFixed(std::nullopt); }

    // What quitting now would lose: the changes since the last save that reached the disk,
    // counted while saves fail, none once the retry has written them.
    void failedSavesCountAsUnwritten() {
        QTemporaryDir dir;
        Env env(dir.path());
        QCOMPARE(env.state.init(&env.storage), std::nullopt);
        env.state.addExpItem(expense(1));
        env.state.waitForSaves();
        QCOMPARE(env.state.unwrittenChanges(), 0);

        env.writer->failAll = true;
        env.state.addExpItem(expense(2));
        env.state.deleteExpItem(1);
        env.state.addExpItem(expense(3));
        env.state.waitForSaves();
        QVERIFY(!env.state.lastSaveError().isEmpty());
        // Add 2, delete 1 and add 3 each count, although none of them was written.
        QCOMPARE(env.state.unwrittenChanges(), 3);

        env.writer->failAll = false;
        env.timer->fire();
        env.state.waitForSaves();
        QCOMPARE(env.state.unwrittenChanges(), 0);
        // Items 2 and 3 are on disk, because item 1 was deleted before the retry wrote.
        QCOMPARE(expensesOnDisk(env.storage), 2);
    }

    void failedSaveIsRetriedLaterAndLater() {
        QTemporaryDir dir;
        Env env(dir.path());
        const QDateTime first(QDate(2026, 12, 17), QTime(12, 4));
        Clock::setFixed(first);
        QCOMPARE(env.state.init(&env.storage), std::nullopt);
        QCOMPARE(env.state.lastSavedAt(), first);

        env.writer->failAll = true; // the disk is full
        Clock::setFixed(first.addSecs(60));
        env.state.addExpItem(expense(1));
        env.state.waitForSaves();
        QVERIFY(!env.state.lastSaveError().isEmpty());
        QCOMPARE(env.state.retryDelay(), 1s);
        for (int i = 0; i < 6; ++i) {
            env.timer->fire();
            env.state.waitForSaves();
        }
        // The first delay comes from the failed save, the other six from the six failed retries:
        // 1s doubles through 2, 4, 8 and 16, and would reach 32s, so it is held at 30s.
        const QList<std::chrono::milliseconds> grows{1s, 2s, 4s, 8s, 16s, 30s, 30s};
        QCOMPARE(env.timer->delays, grows);
        QCOMPARE(env.state.lastSavedAt(), first); // nothing reached the disk since
        QCOMPARE(expensesOnDisk(env.storage), 0);

        // Space is freed while the app idles: the next retry writes, with no other change.
        env.writer->failAll = false;
        const QDateTime later = first.addSecs(300);
        Clock::setFixed(later);
        env.timer->fire();
        env.state.waitForSaves();
        QCOMPARE(expensesOnDisk(env.storage), 1);
        QVERIFY(env.state.lastSaveError().isEmpty());
        QCOMPARE(env.state.lastSavedAt(), later);
        // A write that succeeds resets the delay and leaves no retry pending.
        QCOMPARE(env.state.retryDelay(), 0s);
        QVERIFY(!env.timer->waiting());

        // A later failure starts again from one second.
        env.timer->delays.clear();
        env.writer->failAll = true;
        env.state.addExpItem(expense(2));
        env.state.waitForSaves();
        QCOMPARE(env.timer->delays, QList<std::chrono::milliseconds>{1s});
    }

    void quitTriesOnceMore_data() {
        QTest::addColumn<bool>("diskFreed");
        QTest::newRow("disk freed") << true;
        QTest::newRow("disk still full") << false;
    }
    void quitTriesOnceMore() {
        QFETCH(bool, diskFreed);
        QTemporaryDir dir;
        Env env(dir.path());
        QCOMPARE(env.state.init(&env.storage), std::nullopt);
        env.writer->failAll = true;
        env.state.addExpItem(expense(1));
        env.state.addExpItem(expense(2));
        env.state.waitForSaves();
        QVERIFY(env.timer->waiting());
        // Only the data row decides whether the write made at quit can succeed.
        env.writer->failAll = !diskFreed;
        env.state.saveBeforeQuit();
        // No waitForSaves here: the write made at quit has finished by the time saveBeforeQuit
        // returns.
        QCOMPARE(expensesOnDisk(env.storage), diskFreed ? 2 : 0);
        QCOMPARE(env.state.lastSaveError().isEmpty(), diskFreed);
        QVERIFY(!env.timer->waiting());
    }

    // An outside change waits for the user's choice: no retry overwrites it.
    void outsideChangeStopsRetrying() {
        QTemporaryDir dir;
        Env env(dir.path());
        QCOMPARE(env.state.init(&env.storage), std::nullopt);
        const QString expensePath =
            datafiles::filePath(dir.path(), datafiles::DataFile::expense, env.storage.suffix());
        // Appending a row makes the file differ from what the state last read, so the next save
        // finds an outside change.
        const QByteArray edited = test::readAll(expensePath) + "\n5,Essential,Rent,x,1.0,2024-03";
        QVERIFY(test::writeAll(expensePath, edited));
        env.state.addExpItem(expense(1));
        env.state.waitForSaves();
        QCOMPARE(env.state.outsideChangedFiles().size(), 1);
        QVERIFY(!env.timer->waiting());
        env.state.saveBeforeQuit();
        // Even the save at quit leaves the outside edit as it was.
        QCOMPARE(test::readAll(expensePath), edited);
    }
};

PNO_TEST_MAIN(TestSaveRetry)

#include "tst_save_retry.moc"
