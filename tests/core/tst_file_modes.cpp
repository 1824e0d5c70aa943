/*
 * Checks that saving a data set keeps each file's permission bits, and that a folder on a
 * read-only mounted file system is reported so. The report is checked from saveDataSet,
 * FolderLock::acquire and checkDataFolder. It calls POSIX stat, chmod and mount directly.
 */
#include "storage/csv_storage.h"
#include "storage/data_files.h"
#include "storage/data_set_io.h"
#include "storage/folder_lock.h"
#include "storage_test_helpers.h"
#include "test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>
#include <sys/stat.h>

using namespace pno;
using pno::datafiles::DataFile;

// A file's permission bits survive a save, and a folder on a disk mounted read-only is
// called so.
namespace {

const QString kSuffix = QStringLiteral("_20240115_093045");

// Returns the permission, setuid, setgid and sticky bits, or 0 when stat fails.
mode_t modeOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & 07777;
}

// A small file system mounted read-only while it lives; needs the right to mount.
class ReadOnlyMount {
public:
    // Mounts a small read-only tmpfs over the temporary folder; a failed mount leaves m_mounted
    // false and the test skips.
    ReadOnlyMount() {
        m_path = m_dir.path();
        m_mounted = ::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", MS_RDONLY,
                            "size=64k") == 0;
    }
    // The body runs before m_dir is destroyed, so the folder is unmounted before QTemporaryDir
    // removes it.
    ~ReadOnlyMount() {
        if (m_mounted)
            ::umount(QFile::encodeName(m_path).constData());
    }
    ReadOnlyMount(const ReadOnlyMount&) = delete;
    ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;
    [[nodiscard]] bool mounted() const { return m_mounted; }
    [[nodiscard]] QString path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    bool m_mounted = false;
};

} // namespace

class TestFileModes : public QObject {
    Q_OBJECT
private slots:
    void modeKeptThroughASave_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("read-only for all") << 0444;
        QTest::newRow("shared with the group") << 0660;
        QTest::newRow("private") << 0600;
    }
    void modeKeptThroughASave() {
        QFETCH(int, mode);
        QTemporaryDir dir;
        test::FakeFileWriter writer;
        QCOMPARE(saveDataSet(dir.path(), kSuffix, test::richData(), writer), std::nullopt);
        const QString expense = datafiles::filePath(dir.path(), DataFile::expense, kSuffix);
        const QString goals = datafiles::filePath(dir.path(), DataFile::goals, kSuffix);
        // A file never chmodded, to show the save leaves other files at their usual mode.
        const mode_t usual = modeOf(goals);
        QVERIFY(::chmod(QFile::encodeName(expense).constData(), mode_t(mode)) == 0);

        StorageData changed = test::richData();
        // One item fewer, so the expense file really gets rewritten.
        changed.expItems.removeLast();
        QCOMPARE(saveDataSet(dir.path(), kSuffix, changed, writer), std::nullopt);
        QCOMPARE(loadDataSet(dir.path(), kSuffix).expItems.size(), 1); // it was replaced
        QCOMPARE(int(modeOf(expense)), mode);
        QCOMPARE(modeOf(goals), usual);
        ::chmod(QFile::encodeName(expense).constData(), 0644);
    }

    void readOnlyDiskIsCalledSo() {
        ReadOnlyMount disk;
        if (!disk.mounted())
            QSKIP("this user cannot mount a file system");
        const QString folder = disk.path();
        test::FakeFileWriter writer;
        QCOMPARE(saveDataSet(folder, kSuffix, test::richData(), writer),
                 std::optional<QString>(folder + ": the folder is on a read-only disk"));
        // The refusal comes before any file is written.
        QCOMPARE(writer.writes(), 0);
        FolderLock lock;
        const std::optional<QString> refused = lock.acquire(folder);
        QVERIFY(refused);
        QVERIFY2(refused->contains("(the folder is on a read-only disk)"), qPrintable(*refused));
        const std::optional<QString> check = checkDataFolder(folder);
        QVERIFY(check);
        QVERIFY2(check->contains("the folder is on a read-only disk"), qPrintable(*check));
    }
};

PNO_TEST_MAIN(TestFileModes)

#include "tst_file_modes.moc"
