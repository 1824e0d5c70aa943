#include "clock.h"
#include "storage/backups.h"
#include "storage/csv_storage.h"
#include "storage/data_files.h"
#include "storage/data_set_io.h"
#include "storage_test_helpers.h"
#include "test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace pno;
using pno::datafiles::DataFile;

namespace {

const QString kSuffix = QStringLiteral("_20240115_093045");

QDateTime dayAt(int day, int hour = 9) {
    return QDateTime(QDate(2024, 1, 1).addDays(day - 1), QTime(hour, 0));
}

// The nine files of the data set in `folder`, by name, as bytes.
QHash<QString, QByteArray> filesIn(const QString& folder) {
    QHash<QString, QByteArray> files;
    for (DataFile file : datafiles::kAllFiles) {
        const QString path = datafiles::filePath(folder, file, kSuffix);
        files.insert(QFileInfo(path).fileName(), test::readAll(path));
    }
    return files;
}

ino_t inodeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

class TstBackups : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_folder;
    std::unique_ptr<test::FolderEnv> m_env;

    // A folder holding the rich data set, opened by a state on day 1.
    void open() {
        AtomicFileWriter writer;
        QVERIFY(!saveDataSet(m_folder, kSuffix, test::richData(), writer));
        m_env = std::make_unique<test::FolderEnv>(m_folder, kSuffix);
        QVERIFY(!m_env->state.init(&m_env->storage));
    }
    AppState& state() { return m_env->state; }
    void settle() {
        state().waitForSaves();
        QCoreApplication::processEvents();
    }

private slots:
    void init() {
        QVERIFY(m_dir.isValid());
        m_folder = m_dir.path() + QStringLiteral("/data");
        Clock::setFixed(dayAt(1));
    }
    void cleanup() {
        if (m_env)
            m_env->state.waitForSaves();
        m_env.reset();
        test::makeWritable(backups::backupsFolder(m_folder));
        QDir(m_folder).removeRecursively();
        Clock::setFixed(std::nullopt);
    }

    // The first save of each day backs up the files it replaces; the newest 14 stay.
    void dailyBackupsRotateAtTheFifteenthDay() {
        open();
        QVERIFY(backups::list(m_folder).isEmpty()); // loading saves nothing
        for (int day = 1; day <= 15; ++day) {
            Clock::setFixed(dayAt(day));
            state().setEfTargetMonths(100 + day);
            Clock::setFixed(dayAt(day, 18));
            state().setEfTargetMonths(200 + day); // the day's second save makes none
            settle();
            QCOMPARE(state().lastBackupError(), QString());
            QCOMPARE(backups::list(m_folder).size(), std::min(day, backups::kKept));
        }
        const QList<backups::BackupInfo> list = backups::list(m_folder);
        QCOMPARE(list.first().name, QStringLiteral("2024-01-15_090000"));
        QCOMPARE(list.last().name, QStringLiteral("2024-01-02_090000")); // day 1's is gone
        QCOMPARE(list.first().nwItems, 2);
        QCOMPARE(list.first().incItems, 1);
        QCOMPARE(list.first().expItems, 2);
        // Day 15's backup holds the files as day 14 left them.
        const QString settings = datafiles::filePath(
            backups::backupPath(m_folder, list.first().name), DataFile::settings, kSuffix);
        QVERIFY(test::readAll(settings).contains("214"));
        // A file no save changed is one file in every backup.
        const auto goals = [&](const QString& name) {
            return inodeOf(
                datafiles::filePath(backups::backupPath(m_folder, name), DataFile::goals, kSuffix));
        };
        QVERIFY(goals(list.first().name) != 0);
        QCOMPARE(goals(list.first().name), goals(list.last().name));
    }

    void restoreReplacesTheDataSetAfterABackup() {
        open();
        const QHash<QString, QByteArray> before = filesIn(m_folder);
        state().deleteGoal(31);
        settle();
        const QList<backups::BackupInfo> first = backups::list(m_folder);
        QCOMPARE(first.size(), 1);
        QCOMPARE(filesIn(backups::backupPath(m_folder, first.first().name)), before);
        const QHash<QString, QByteArray> changed = filesIn(m_folder);
        QVERIFY(changed != before);

        Clock::setFixed(dayAt(1, 12));
        QCOMPARE(state().restoreBackup(first.first().name), std::nullopt);
        QCOMPARE(state().goals().size(), 2);
        settle();
        QCOMPARE(filesIn(m_folder), before);
        // The restore backed up what it replaced, though the day had its backup.
        const QList<backups::BackupInfo> after = backups::list(m_folder);
        QCOMPARE(after.size(), 2);
        QCOMPARE(after.first().name, QStringLiteral("2024-01-01_120000"));
        QCOMPARE(filesIn(backups::backupPath(m_folder, after.first().name)), changed);

        // A restore is a change like any other: undone, the files are as before it.
        QCOMPARE(state().undoLabel(), QStringLiteral("restore the backup of 1 January 2024, "
                                                     "09:00:00"));
        state().undo();
        settle();
        QCOMPARE(filesIn(m_folder), changed);

        QVERIFY(state().restoreBackup(QStringLiteral("2023-01-01_000000")).has_value());
        QVERIFY(state().restoreBackup(QStringLiteral("../..")).has_value());
    }

    // backups/ is no part of the data set: the folder check, the data-set scan and the
    // watcher of outside edits pass it by.
    void backupsFolderIsIgnored() {
        open();
        QSignalSpy outside(&m_env->storage, &CsvStorage::outsideChange);
        state().deleteGoal(31);
        settle();
        QCOMPARE(backups::list(m_folder).size(), 1);
        // An edit inside a backup is no edit of the data set.
        const QString copy =
            datafiles::filePath(backups::backupPath(m_folder, backups::list(m_folder).first().name),
                                DataFile::ef, kSuffix);
        QFile::remove(copy);
        QVERIFY(test::writeAll(copy, "id,month\n"));
        QTest::qWait(700); // the watcher's settling time and more
        QCOMPARE(outside.size(), 0);
        QVERIFY(state().outsideChangedFiles().isEmpty());

        // A backup file that cannot be read does not make the folder unusable.
        QFile(copy).setPermissions({});
        QCOMPARE(checkDataFolder(m_folder), std::nullopt);
        // A folder whose only data set is in backups/ holds none.
        const QString other = m_dir.path() + QStringLiteral("/other");
        QVERIFY(QDir().mkpath(backups::backupPath(other, QStringLiteral("2024-01-01_090000"))));
        QVERIFY(test::writeAll(
            datafiles::filePath(backups::backupPath(other, QStringLiteral("2024-01-01_090000")),
                                DataFile::networth, kSuffix),
            "id\n"));
        QCOMPARE(CsvStorage::_scanForSuffix(other), std::nullopt);
        QCOMPARE(checkDataFolder(other), std::nullopt);
    }

    // A backup that cannot be written is reported; the save is made all the same.
    void failedBackupIsShownAndTheSaveDone_data() {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("read-only backups/") << true;
        QTest::newRow("a file named backups") << false;
    }
    void failedBackupIsShownAndTheSaveDone() {
        QFETCH(bool, readOnly);
        open();
        const QString root = backups::backupsFolder(m_folder);
        if (readOnly) {
            QVERIFY(QDir().mkpath(root));
            if (!test::makeReadOnly(root))
                QSKIP("this file system cannot refuse the superuser a new entry");
        } else {
            QVERIFY(test::writeAll(root, "not a folder"));
        }
        QSignalSpy status(&state(), &AppState::saveStatusChanged);
        state().setEfTargetMonths(77);
        settle();
        QVERIFY2(!state().lastBackupError().isEmpty(), "the failure is kept for the save bar");
        QVERIFY(state().lastBackupError().contains(QStringLiteral("backups")));
        QVERIFY(status.size() > 0);
        QCOMPARE(state().lastSaveError(), QString());
        QVERIFY(test::readAll(datafiles::filePath(m_folder, DataFile::settings, kSuffix))
                    .contains("77"));
        // Once backups can be written again, the next save makes the day's and the error goes.
        if (readOnly)
            test::makeWritable(root);
        else
            QVERIFY(QFile::remove(root));
        state().setEfTargetMonths(78);
        settle();
        QCOMPARE(state().lastBackupError(), QString());
        QCOMPARE(backups::list(m_folder).size(), 1);
    }
};

PNO_TEST_MAIN(TstBackups)
#include "tst_backups.moc"
