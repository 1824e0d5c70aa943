/*
 * Checks unwrittenChanges, the count of changes not yet on disk, and saveCopyTo, which writes the
 * data set as shown into a new folder. Tests start from copies of the demo data sets.
 * withUnreadableExpenses swaps the expense file for one in a form the reader does not take: init
 * then returns an error, saves are held back, and every change stays unwritten.
 */
#include "app_state.h"
#include "storage/csv_storage.h"
#include "storage/data_files.h"
#include "storage/data_set_io.h"
#include "storage_test_helpers.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace pno;
using pno::datafiles::DataFile;

// What the quit question counts and what its "Save a copy" writes.
namespace {

const QString kSets = test::kDataSets;
const QString kForeign = test::kForeignFiles;
const QString kSuffix = QStringLiteral("_20240115_093045");
using test::copyFolder;

ExpenseItem expense(qint64 id) {
    return ExpenseItem{id, "Essential", "Rent", "flat", 10.0, "2024-03"};
}

// The demo set with its expense file replaced by one in a form the reader does not take.
bool withUnreadableExpenses(const QString& folder) {
    const QString expensePath = datafiles::filePath(folder, DataFile::expense, kSuffix);
    // && stops at the first step that fails, so a false result can come from any of the three.
    return copyFolder(kSets + "/current", folder) && QFile::remove(expensePath) &&
           QFile::copy(kForeign + "/semicolons.csv", expensePath);
}

} // namespace

class TstUnwrittenChanges : public QObject {
    Q_OBJECT

private slots:
    void savedChangesAreNotCounted() {
        QTemporaryDir dir;
        QVERIFY(copyFolder(kSets + "/current", dir.path()));
        test::FolderEnv env(dir.path(), kSuffix);
        QCOMPARE(env.state.init(&env.storage), std::nullopt);
        env.state.addExpItem(expense(1));
        env.state.addExpItem(expense(2));
        env.state.waitForSaves();
        QCOMPARE(env.state.unwrittenChanges(), 0);
    }

    void withheldSavesCountEveryChange() {
        QTemporaryDir dir;
        QVERIFY(withUnreadableExpenses(dir.path()));
        test::FolderEnv env(dir.path(), kSuffix);
        // init returns an error text because the expense file cannot be read.
        QVERIFY(env.state.init(&env.storage).has_value());
        QCOMPARE(env.state.unwrittenChanges(), 0);
        env.state.addExpItem(expense(1));
        env.state.setEfTargetMonths(4);
        env.state.deleteExpItem(1);
        env.state.waitForSaves();
        // The delete undoes the add, yet all three changes are counted.
        QCOMPARE(env.state.unwrittenChanges(), 3);
    }

    // The copy holds the data set as the window shows it, unsaved changes included, and the
    // open folder stays the one the state holds.
    void copyHoldsTheWholeSet() {
        QTemporaryDir dir;
        QVERIFY(withUnreadableExpenses(dir.path()));
        test::FolderEnv env(dir.path(), kSuffix);
        QVERIFY(env.state.init(&env.storage).has_value());
        env.state.addExpItem(expense(77));
        QTemporaryDir target;

        QCOMPARE(env.state.saveCopyTo(target.path() + "/copy"), std::nullopt);
        // The suffix of the copy is not known in advance, so it is scanned from the file names.
        const std::optional<QString> suffix = CsvStorage::_scanForSuffix(target.path() + "/copy");
        QVERIFY(suffix.has_value());
        for (DataFile f : datafiles::kAllFiles)
            QVERIFY(QFile::exists(datafiles::filePath(target.path() + "/copy", f, *suffix)));
        QCOMPARE(test::exactLines(loadDataSet(target.path() + "/copy", *suffix)),
                 test::exactLines(env.state._snapshot()));
        QCOMPARE(env.storage.folder(), dir.path());
        // Writing the copy does not count as saving, so the change to the open set is still
        // unwritten.
        QCOMPARE(env.state.unwrittenChanges(), 1);
    }

    void copyRefusesFoldersThatCannotTakeIt_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("says");
        QTest::newRow("the open folder") << "open"
                                         << "choose another folder";
        QTest::newRow("a folder with a data set") << "set"
                                                  << "holds a data set already";
        // An empty expected text only asks that some error is returned.
        QTest::newRow("a relative path") << "relative"
                                         << "";
    }
    void copyRefusesFoldersThatCannotTakeIt() {
        QFETCH(QString, which);
        QFETCH(QString, says);
        QTemporaryDir dir;
        QVERIFY(copyFolder(kSets + "/current", dir.path()));
        test::FolderEnv env(dir.path(), kSuffix);
        QCOMPARE(env.state.init(&env.storage), std::nullopt);
        QTemporaryDir other;
        QVERIFY(copyFolder(kSets + "/current", other.path()));
        const QString target = which == "open"  ? dir.path()
                               : which == "set" ? other.path()
                                                : QStringLiteral("relative/copy");
        // For the relative path the folder does not exist, so the list is empty.
        const QStringList before = QDir(target).entryList(QDir::Files);

        const std::optional<QString> error = env.state.saveCopyTo(target);
        QVERIFY(error.has_value());
        QVERIFY2(error->contains(says), qPrintable(*error));
        // A refused copy leaves the target's files as they were.
        QCOMPARE(QDir(target).entryList(QDir::Files), before);
    }
};

QTEST_GUILESS_MAIN(TstUnwrittenChanges)
#include "tst_unwritten_changes.moc"
