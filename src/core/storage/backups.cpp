/*
 * Keeps timestamped copies of the data files under a backups folder inside the data folder, and
 * lists them with their item counts. make builds a backup in a hidden ".partial-" folder. Files
 * whose bytes match the newest backup are hard-linked; the others are copied and synced. It
 * records each file's size and row count in an info file, renames the folder into place, and then
 * removes all but the newest kKept. makeIfDue makes at most one backup per calendar day. list
 * reads the recorded counts and counts rows from the files only where no record exists.
 */
#include "backups.h"

#include "csv_storage.h"
#include "data_files.h"
#include "data_set_io.h"
#include "file_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace pno::backups {

namespace {

using datafiles::DataFile;

// What a backup recorded of each file it holds: enough to link an unchanged file next time
// and to count items without reading the copies.
const QString kInfoName = QStringLiteral("backup-info.txt");
// The leading dot hides these folders on Unix, so removePartials must list hidden entries to find
// them.
const QString kPartialPrefix = QStringLiteral(".partial-");
// The fields are fixed width and run from year down to second, so the names sort as text in time
// order.
const QString kNameFormat = QStringLiteral("yyyy-MM-dd_HHmmss");

// size is compared against a file's current size before the content is compared.
struct FileInfo {
    qint64 size = -1;
    qsizetype rows = 0;
};

QString errnoText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

bool isBackupName(const QString& name) {
    // The pattern is anchored, so partial folders, the info file and any other entry are left out.
    static const QRegularExpression re(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}_\\d{6}$"));
    return re.match(name).hasMatch();
}

// Oldest first: the names sort as their times do.
QStringList backupNames(const QString& dataFolder) {
    QStringList names;
    const QStringList entries =
        QDir(backupsFolder(dataFolder)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& e : entries) {
        if (isBackupName(e))
            names.append(e);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Whether two files hold the same bytes. Every save rewrites all nine files, so the time of
// the last change says nothing: the content decides.
bool sameContent(const QString& a, const QString& b) {
    QFile fa(a);
    QFile fb(b);
    // Comparing sizes first avoids reading files that cannot match. A file that cannot be opened
    // counts as different, so it is copied rather than linked.
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    constexpr qint64 kChunk = qint64(1) << 20;
    for (;;) {
        const QByteArray ca = fa.read(kChunk);
        const QByteArray cb = fb.read(kChunk);
        if (ca != cb)
            return false;
        // The sizes are equal, so both reads run out together; the error check keeps a failed read
        // from passing as equal content.
        if (ca.isEmpty())
            return fa.error() == QFileDevice::NoError && fb.error() == QFileDevice::NoError;
    }
}

QHash<QString, FileInfo> readInfo(const QString& backupFolder) {
    QHash<QString, FileInfo> infos;
    QFile file(backupFolder + QLatin1Char('/') + kInfoName);
    if (!file.open(QIODevice::ReadOnly))
        return infos;
    // Lines without exactly three tab-separated cells are skipped, including the empty piece after
    // the final newline; a number that fails to parse reads as 0.
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> cells = line.split('\t');
        if (cells.size() != 3)
            continue;
        infos.insert(QString::fromUtf8(cells[0]),
                     FileInfo{cells[1].toLongLong(), qsizetype(cells[2].toLongLong())});
    }
    return infos;
}

// Counts the records of a CSV file piece by piece: line ends outside quotes ("" inside a
// quoted cell toggles twice, so it needs no case of its own).
class RowCounter {
public:
    // The quote state carries across chunks, so a record split between two 1 MiB reads is still
    // counted once. For example, a,"x\ny"\n holds one line end.
    void add(QByteArrayView bytes) {
        for (const char c : bytes) {
            if (c == '"')
                m_quoted = !m_quoted;
            else if (c == '\n' && !m_quoted)
                ++m_lines;
        }
        if (!bytes.isEmpty())
            m_last = bytes.back();
    }
    // The rows after the header.
    [[nodiscard]] qsizetype rows() const {
        // A final line without a newline still counts. "h\nr1\nr2" has two newlines plus one, so
        // three lines, which gives two rows. An empty file, or "h\n" alone, gives 0.
        const qsizetype lines = m_lines + (m_last != '\n' ? 1 : 0);
        return std::max<qsizetype>(0, lines - 1);
    }

private:
    qsizetype m_lines = 0;
    char m_last = '\n';
    bool m_quoted = false;
};

qsizetype countRows(const QString& path) {
    QFile file(path);
    // An unreadable file counts as 0 rows.
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    RowCounter counter;
    QByteArray chunk;
    while (!(chunk = file.read(qint64(1) << 20)).isEmpty())
        counter.add(chunk);
    return counter.rows();
}

// Copies `from` to `to`, written and synced as a save writes; counts its rows on the way.
std::optional<QString> copySynced(const QString& from, const QString& to, qsizetype* rows) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return from + QStringLiteral(": ") + in.errorString();
    RowCounter counter;
    // A read failure is kept apart from the writer's error so that it can be reported against the
    // source path.
    QString readError;
    const std::optional<QString> error = writeSynced(to, [&](const ByteSink& sink) {
        for (;;) {
            const QByteArray chunk = in.read(qint64(1) << 20);
            if (chunk.isEmpty()) {
                if (in.error() != QFileDevice::NoError) {
                    readError = in.errorString();
                    return false;
                }
                return true;
            }
            counter.add(chunk);
            if (!sink(chunk))
                return false;
        }
    });
    // This is checked first, because a read failure also makes the callback stop the writer; that
    // way the source, not the target, is blamed.
    if (!readError.isEmpty())
        return from + QStringLiteral(": ") + readError;
    if (error)
        return to + QStringLiteral(": ") + *error;
    *rows = counter.rows();
    return std::nullopt;
}

std::optional<QString> linkFile(const QString& from, const QString& to) {
#ifdef Q_OS_UNIX
    // A hard link gives the backup a second name for the same stored bytes, so nothing is copied;
    // on failure the text comes from errno.
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return errnoText(errno);
    return std::nullopt;
#else
    Q_UNUSED(from);
    Q_UNUSED(to);
    // Without hard links this always fails, and make falls back to copying.
    return QStringLiteral("no hard links");
#endif
}

// Keeps the newest kKept backups. A backup that cannot be removed stays; it costs space only.
void rotate(const QString& dataFolder) {
    const QStringList names = backupNames(dataFolder);
    // Names come oldest first, so the loop removes the first size minus kKept. With kKept + 2
    // backups, i takes 0 and 1.
    for (qsizetype i = 0; i + kKept < names.size(); ++i)
        QDir(backupPath(dataFolder, names.at(i))).removeRecursively();
}

// Leftovers of a backup interrupted by a crash.
void removePartials(const QString& dataFolder) {
    QDir dir(backupsFolder(dataFolder));
    const QStringList partials =
        dir.entryList({kPartialPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden);
    for (const QString& p : partials)
        QDir(dir.filePath(p)).removeRecursively();
}

} // namespace

QString backupsFolder(const QString& dataFolder) {
    return dataFolder + QLatin1Char('/') + kFolderName;
}

QString backupPath(const QString& dataFolder, const QString& name) {
    return backupsFolder(dataFolder) + QLatin1Char('/') + name;
}

QString nameFor(const QDateTime& when) {
    return when.toString(kNameFormat);
}

QDateTime timeOf(const QString& name) {
    // A name that is not a backup name gives an invalid QDateTime.
    if (!isBackupName(name))
        return {};
    return QDateTime::fromString(name, kNameFormat);
}

QString whenText(const QString& name) {
    const QDateTime when = timeOf(name);
    // The C locale keeps the month names in English whatever the system locale is.
    return QLocale::c().toString(when.date(), QStringLiteral("d MMMM yyyy")) +
           QStringLiteral(", ") + when.toString(QStringLiteral("HH:mm:ss"));
}

bool hasBackupOf(const QString& dataFolder, QDate day) {
    // The trailing underscore matches any backup made on that day, whatever its time.
    const QString prefix = day.toString(QStringLiteral("yyyy-MM-dd_"));
    const QStringList names = backupNames(dataFolder);
    return std::any_of(names.cbegin(), names.cend(),
                       [&](const QString& n) { return n.startsWith(prefix); });
}

std::optional<QString> suffixOf(const QString& dataFolder, const QString& name) {
    if (!isBackupName(name))
        return std::nullopt;
    return CsvStorage::_scanForSuffix(backupPath(dataFolder, name));
}

QList<BackupInfo> list(const QString& dataFolder) {
    QList<BackupInfo> out;
    const QStringList names = backupNames(dataFolder);
    // Walking in reverse lists the newest backup first.
    for (auto it = names.crbegin(); it != names.crend(); ++it) {
        const QString folder = backupPath(dataFolder, *it);
        BackupInfo b;
        b.name = *it;
        b.when = timeOf(*it);
        const std::optional<QString> suffix = CsvStorage::_scanForSuffix(folder);
        // Where no suffix is found, the item counts keep BackupInfo's defaults.
        if (suffix) {
            const QHash<QString, FileInfo> infos = readInfo(folder);
            const auto rows = [&](DataFile file) {
                const QString path = datafiles::filePath(folder, file, *suffix);
                const auto found = infos.constFind(QFileInfo(path).fileName());
                // The info file's record saves a full read. Backups without that record, or
                // missing an entry for this file, are counted from the file itself.
                return found != infos.cend() ? found->rows : countRows(path);
            };
            b.nwItems = rows(DataFile::networth);
            b.incItems = rows(DataFile::income);
            b.expItems = rows(DataFile::expense);
        }
        out.append(b);
    }
    return out;
}

std::optional<QString> make(const QString& dataFolder, const QString& suffix,
                            const QDateTime& now) {
    // The net-worth file marks an existing data set; without it, no backup is made and no error is
    // given.
    if (!QFileInfo(datafiles::filePath(dataFolder, DataFile::networth, suffix)).isFile())
        return std::nullopt; // no data set yet: nothing to keep
    const QString root = backupsFolder(dataFolder);
    if (auto error = makeFolder(root))
        return error;
    // Clearing the leftovers of an interrupted run first keeps one crash from leaving folders
    // behind for good.
    removePartials(dataFolder);

    const QStringList existing = backupNames(dataFolder);
    // Two backups in one second (a restore right after the day's first save) get the next
    // free second.
    QDateTime when = now;
    // If the name for now is taken, one second later is tried, and so on.
    while (existing.contains(nameFor(when)))
        when = when.addSecs(1);
    const QString name = nameFor(when);
    const QString partial = root + QLatin1Char('/') + kPartialPrefix + name;
    if (auto error = makeFolder(partial))
        return error;
    // Every failure before the rename removes the partial folder, so no half-made backup remains.
    const auto fail = [&](const QString& error) -> std::optional<QString> {
        QDir(partial).removeRecursively();
        return error;
    };

    // The newest existing backup is the last in sorted order; only that one is a candidate for
    // linking.
    const QString previous =
        existing.isEmpty() ? QString() : backupPath(dataFolder, existing.last());
    const QHash<QString, FileInfo> previousInfo =
        previous.isEmpty() ? QHash<QString, FileInfo>() : readInfo(previous);
    QByteArray info;
    for (DataFile file : datafiles::kAllFiles) {
        const QString from = datafiles::filePath(dataFolder, file, suffix);
        const QString fileName = QFileInfo(from).fileName();
        const QFileInfo source(from);
        if (!source.isFile())
            continue; // missing files read as empty; nothing to keep
        const QString to = partial + QLatin1Char('/') + fileName;
        FileInfo record{source.size(), 0};
        bool linked = false;
        const QString before = previous + QLatin1Char('/') + fileName;
        // Linking needs the recorded size to match and the full bytes to be equal. The size check
        // skips reading files that have plainly changed.
        if (const auto old = previousInfo.constFind(fileName);
            old != previousInfo.cend() && old->size == record.size && sameContent(from, before)) {
            // If the link fails, linked stays false and the file is copied below; when the link
            // succeeds, the row count is taken from the old record.
            linked = !linkFile(before, to);
            record.rows = old->rows;
        }
        if (!linked) {
            if (auto error = copySynced(from, to, &record.rows))
                return fail(*error);
        }
        // Each line reads name, tab, size, tab, rows, newline: the layout readInfo parses.
        info += fileName.toUtf8() + '\t' + QByteArray::number(record.size) + '\t' +
                QByteArray::number(record.rows) + '\n';
    }
    // The writer is used here only to sync folders.
    AtomicFileWriter writer;
    if (auto error = writeSynced(partial + QLatin1Char('/') + kInfoName, info))
        return fail(partial + QLatin1Char('/') + kInfoName + QStringLiteral(": ") + *error);
    // The folder is synced so its entries are on disk before the rename makes the backup visible.
    if (auto error = writer.syncFolder(partial))
        return fail(partial + QStringLiteral(": ") + *error);
    const QString final = backupPath(dataFolder, name);
    // The rename gives the backup its final, matching name in one step, so list and rotate never
    // see it half made.
    if (!QDir().rename(partial, final))
        return fail(final + QStringLiteral(": cannot rename the finished backup"));
    // By this point the backup is in place, so a failed sync of the parent returns the error
    // without removing the backup.
    if (auto error = writer.syncFolder(root))
        return root + QStringLiteral(": ") + *error;
    // Rotation runs only after a success, and it counts the new backup.
    rotate(dataFolder);
    return std::nullopt;
}

std::optional<QString> makeIfDue(const QString& dataFolder, const QString& suffix,
                                 const QDateTime& now) {
    // Any backup already made on the day of now, whether by this function or by make directly,
    // means none is due.
    if (hasBackupOf(dataFolder, now.date()))
        return std::nullopt;
    return make(dataFolder, suffix, now);
}

} // namespace pno::backups
