/*
 * Checks that unreadable cells in a data file block every save of the set until the user accepts
 * the values as read, or until the file is corrected and reloaded. Each test copies the "current"
 * sample set into a temporary folder and overwrites one file with bad rows. It then builds an Env
 * whose state is initialised over that folder's storage. It then reads the fallback notice and
 * compares file bytes before and after the state's saves.
 */
#include "app_state.h"
#include "storage/csv_storage.h"
#include "storage/data_files.h"
#include "storage/data_set_io.h"
#include "storage/preferences.h"
#include "storage_test_helpers.h"
#include "test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace pno;
using pno::datafiles::DataFile;

// Cells that cannot be read as written hold every save until the user decides: a save would
// replace them with what they were read as.
namespace {

// Sample data sets live under the test data folder; copySet takes the one named "current".
const QString kSets = QStringLiteral(PNO_TEST_DATA_DIR "/sets");
const QString kSuffix = QStringLiteral("_20240115_093045");

// Ties the shared folder environment to kSuffix so that all tests use one set.
struct Env : test::FolderEnv {
    explicit Env(const QString& folder) : FolderEnv(folder, kSuffix) {}
};

// Copies only regular files, stopping with false at the first failed copy. QFile::copy does not
// overwrite, which is why the target is a fresh folder.
bool copySet(const QString& to) {
    const QString from = kSets + "/current";
    for (const QString& name : QDir(from).entryList(QDir::Files)) {
        if (!QFile::copy(from + '/' + name, to + '/' + name))
            return false;
    }
    return true;
}

} // namespace

class TestFallbackHold : public QObject {
    Q_OBJECT
private slots:
    void heldUntilAccepted_data() {
        QTest::addColumn<DataFile>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("notice");
        // A valid expense or income header; each row below supplies the rest.
        const QByteArray items = "id,type,category,description,amount,monthYear\n";
        QTest::newRow("a decimal comma")
            << DataFile::expense << items + "1,Essential,Rent,flat,\"1,5\",2024-03"
            << "expense" + kSuffix + ".csv line 2, amount \"1,5\" would be saved as 0";
        // The row has 4 of the header's 6 cells, which is reported as a count of cells rather than
        // per cell.
        QTest::newRow("a row cut short")
            << DataFile::income << items + "1,Active Income,Salary,May"
            << "income" + kSuffix +
                   ".csv line 2 has 4 of 6 cells; the missing ones would be saved empty";
        // Three cells cannot be read, "x1", "abc" and the later amount. The notice shows the first
        // two and the total count.
        QTest::newRow("three cells, two shown")
            << DataFile::expense
            << items + "x1,Essential,Rent,flat,abc,2024-03\n2,Essential,Rent,flat,1e999x,2024-03"
            << "expense" + kSuffix +
                   ".csv line 2, id \"x1\" would be saved as 0; line 2, amount \"abc\" would be "
                   "saved as 0 (3 cells in all)";
    }
    void heldUntilAccepted() {
        QFETCH(DataFile, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, notice);
        QTemporaryDir dir;
        QVERIFY(copySet(dir.path()));
        const QString path = datafiles::filePath(dir.path(), file, kSuffix);
        QVERIFY(test::writeAll(path, bytes));
        Env env(dir.path());
        // init returns nullopt on success, even though one file held unreadable cells.
        QCOMPARE(env.state.init(&env.storage), std::nullopt);
        QCOMPARE(env.state.fallbackNotice(), notice);

        // Nothing is written, whatever changes.
        const QString other = datafiles::filePath(dir.path(), DataFile::goals, kSuffix);
        // The goals file read cleanly; its bytes prove the hold covers the whole set, not only the
        // bad file.
        const QByteArray goals = test::readAll(other);
        env.state.addGoal(Goal{99, "Car", 10.0, 0.0, std::nullopt, std::nullopt, 0u});
        // Waits for any save queued by addGoal, so the byte checks cannot pass before a late save
        // lands.
        env.state.waitForSaves();
        QCOMPARE(test::readAll(path), bytes);
        QCOMPARE(test::readAll(other), goals);

        // Accepted: saved with the values as read, and saving goes on.
        env.state.saveWithTheseValues();
        env.state.waitForSaves();
        QVERIFY(env.state.fallbackNotice().isEmpty());
        // The file now differs from the bytes written, because the cells were saved as they were
        // read, for example amount "1,5" as 0.
        QVERIFY(test::readAll(path) != bytes);
        const StorageData onDisk = loadDataSet(dir.path(), kSuffix);
        // The goal added while saves were held was kept and is saved once they resume.
        QCOMPARE(onDisk.goals.last().name, "Car");
    }

    // Fixed outside and reloaded: the notice goes and nothing was lost.
    void reloadAfterAFixClearsIt() {
        QTemporaryDir dir;
        QVERIFY(copySet(dir.path()));
        const QString path = datafiles::filePath(dir.path(), DataFile::expense, kSuffix);
        QVERIFY(test::writeAll(path, "id,type,category,description,amount,monthYear\n"
                                     "1,Essential,Rent,flat,\"1,5\",2024-03"));
        Env env(dir.path());
        QCOMPARE(env.state.init(&env.storage), std::nullopt);
        QVERIFY(!env.state.fallbackNotice().isEmpty());
        QVERIFY(test::writeAll(path, "id,type,category,description,amount,monthYear\n"
                                     "1,Essential,Rent,flat,1.5,2024-03"));
        // Reloads from disk, after which no cell falls back, so the notice clears.
        env.state.reloadOutside();
        QVERIFY(env.state.fallbackNotice().isEmpty());
        QCOMPARE(env.state.expItems().size(), 1);
        QCOMPARE(env.state.expItems()[0].amount, 1.5);
    }
};

PNO_TEST_MAIN(TestFallbackHold)

#include "tst_fallback_hold.moc"
