/*
 * Carries out the pennaro-data commands on a data-set folder, and each run* function returns one
 * of the kExit* status codes. check and export take no lock and save nothing. They find the data
 * set's suffix, load it into a LoadReport and turn that report into messages, and export can read
 * an interrupted save as finished without touching the folder. rewrite and restore take the
 * FolderLock, finish any interrupted save and stop if a file cannot be read; only then do they
 * write through an AtomicFileWriter. sample refuses a folder that already holds a data set.
 */
#include "commands.h"

#include "app_constants.h"
#include "clock.h"
#include "json_export.h"
#include "sample_generator.h"
#include "storage/backups.h"
#include "storage/csv_storage.h"
#include "storage/data_files.h"
#include "storage/data_set_io.h"
#include "storage/file_writer.h"
#include "storage/folder_lock.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <signal.h>

namespace pno::tool {

namespace {

// Writes the text as UTF-8 bytes whatever the locale, adding no newline of its own.
void print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
}
void out(const QString& line) {
    print(stdout, line + QLatin1Char('\n'));
}
// Every diagnostic goes to standard error with the tool's name in front, which keeps standard
// output free for results such as export's JSON.
void err(const QString& line) {
    print(stderr, QStringLiteral("pennaro-data: ") + line + QLatin1Char('\n'));
}

// The folder as the user typed it, without a trailing separator, so file names in
// messages read the way the user would write them.
QString folderOf(const Arguments& args) {
    // Example: "data/" becomes "data". cleanPath also folds "a//b" and "./a".
    return QDir::cleanPath(args.dir);
}

// The suffix of the data set in the folder, found the way the app finds it; nothing (and a
// message) when the folder holds none.
std::optional<QString> findDataSet(const Arguments& args) {
    const QString folder = folderOf(args);
    if (args.suffix) {
        const QString networth =
            datafiles::filePath(folder, datafiles::DataFile::networth, *args.suffix);
        // A directory that happens to have the file's name does not count.
        if (!QFileInfo(networth).isFile()) {
            err(QStringLiteral("no data set with suffix %1 in %2 (no %3)")
                    .arg(*args.suffix, args.dir, networth));
            return std::nullopt;
        }
        return args.suffix;
    }
    auto suffix = CsvStorage::_scanForSuffix(folder);
    if (!suffix)
        err(QStringLiteral("no data set in %1").arg(args.dir));
    return suffix;
}

// A cell for a message: quoted, with line breaks and other control characters made
// visible so one fallback stays on one line.
QString shown(const QString& cell) {
    QString s = QStringLiteral("\"");
    for (QChar c : cell) {
        switch (c.unicode()) {
        case '"':
            s += QStringLiteral("\\\"");
            break;
        case '\\':
            s += QStringLiteral("\\\\");
            break;
        case '\n':
            s += QStringLiteral("\\n");
            break;
        case '\r':
            s += QStringLiteral("\\r");
            break;
        case '\t':
            s += QStringLiteral("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                s += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                s += c;
        }
    }
    return s + QLatin1Char('"');
}

// Only exactly 1 takes the singular, so 0 reads "0 rows".
QString rowCount(qsizetype n) {
    return n == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(n);
}

// A report's own path wins, as loadAsFinished sets it to the real folder. Otherwise the path is
// built from the folder and the suffix.
QString pathOf(const FileLoadReport& file, const QString& folder, const QString& suffix) {
    return file.path.isEmpty() ? datafiles::filePath(folder, file.file, suffix) : file.path;
}

// Sorted by line, then by column. The sort is stable, so entries at the same spot keep their
// report order. The list is taken by value, which leaves the report's own list unchanged.
QList<datafiles::Fallback> inFileOrder(QList<datafiles::Fallback> list) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    return list;
}

// Column 0 gives "path:line: reason". Any other column gives "path:line:column: "cell": reason",
// for example networth_x.csv:12:3: "abc": reason.
QString fallbackLine(const QString& path, const datafiles::Fallback& f) {
    if (f.column == 0) // about the whole row
        return QStringLiteral("%1:%2: %3").arg(path, QString::number(f.line), f.reason);
    return QStringLiteral("%1:%2:%3: %4: %5")
        .arg(path, QString::number(f.line), QString::number(f.column), shown(f.cell), f.reason);
}

// The process that holds the folder's lock, when it still runs: its save is under way,
// not interrupted.
std::optional<qint64> liveLockHolder(const QString& folder) {
    QLockFile lock(folder + QLatin1Char('/') + FolderLock::kFileName);
    qint64 pid = 0;
    QString host;
    QString app;
    if (!lock.getLockInfo(&pid, &host, &app) || pid <= 0)
        return std::nullopt;
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return std::nullopt; // cannot be told from here
    if (::kill(pid_t(pid), 0) == 0 || errno == EPERM)
        return pid;
    return std::nullopt;
}

// The data set as finishing an interrupted save would leave it, read without writing to the
// folder: the save's complete temporary files stand in for the files they replace. Nothing
// when no save was interrupted (then the real files are the whole set). `replaced` counts
// the files taken from the save.
std::optional<StorageData> loadAsFinished(const QString& folder, const QString& suffix,
                                          LoadReport* report, int* replaced) {
    if (!QFileInfo::exists(saveMarkerPath(folder, suffix)))
        return std::nullopt;
    QTemporaryDir copy;
    if (!copy.isValid())
        return std::nullopt;
    *replaced = 0;
    for (datafiles::DataFile file : datafiles::kAllFiles) {
        const QString path = datafiles::filePath(folder, file, suffix);
        const QString temp = FileWriter::tempPath(path);
        const QString target = datafiles::filePath(copy.path(), file, suffix);
        // The copy fails when no temporary file exists, and then the real file is used. A real
        // file that is also missing is left out, so it loads as missing. An existing real file
        // that cannot be copied gives up entirely.
        if (QFile::copy(temp, target))
            ++*replaced;
        else if (QFileInfo::exists(path) && !QFile::copy(path, target))
            return std::nullopt;
    }
    StorageData data = loadDataSet(copy.path(), suffix, report);
    // Name the files where they are, not in the copy.
    for (FileLoadReport& f : report->files)
        f.path = datafiles::filePath(folder, f.file, suffix);
    return data;
}

} // namespace

// The save marker counts as an unreadable file, so an interrupted or running save alone makes the
// exit status a problem.
int runCheck(const Arguments& args) {
    const auto suffix = findDataSet(args);
    if (!suffix)
        return kExitUsage;
    const QString folder = folderOf(args);

    LoadReport report;
    (void)loadDataSet(folder, *suffix, &report);

    out(QStringLiteral("Data set %1 in %2").arg(*suffix, args.dir));
    // Counts the save marker, files with a read error and empty files.
    qsizetype unreadable = 0;
    if (QFileInfo::exists(saveMarkerPath(folder, *suffix))) {
        ++unreadable;
        if (const auto pid = liveLockHolder(folder)) {
            out(QStringLiteral("%1: a save is in progress (process %2 holds the folder); check "
                               "again when it is done")
                    .arg(saveMarkerPath(folder, *suffix), QString::number(*pid)));
        } else {
            out(QStringLiteral("%1: a save was interrupted; Pennaro finishes it when it next "
                               "opens the folder")
                    .arg(saveMarkerPath(folder, *suffix)));
        }
    }
    qsizetype fallbacks = 0;
    qsizetype problems = 0; // short rows, overflowing numbers, repeated ids
    qsizetype windows1252 = 0;
    for (const FileLoadReport& file : report.files) {
        const QString path = pathOf(file, folder, *suffix);
        // A read error ends the checks for that file, so it reports no rows, encoding or
        // fallbacks.
        if (file.readError) {
            ++unreadable;
            out(QStringLiteral("%1: cannot be read: %2").arg(path, *file.readError));
            continue;
        }
        // A missing file is only reported, not counted, so it does not change the exit status.
        if (!file.exists) {
            out(QStringLiteral("%1: missing, read as empty").arg(path));
            continue;
        }
        if (file.empty) {
            // A file this program writes always has its header row: an empty one was cut
            // short (a full disk, an interrupted copy).
            ++unreadable;
            out(QStringLiteral("%1: empty (0 bytes); a saved file always has its header row")
                    .arg(path));
            continue;
        }
        // Settings and planned rows are identified by a key, all other files by an id. This only
        // changes the wording of the message.
        const bool keyed =
            file.file == datafiles::DataFile::settings || file.file == datafiles::DataFile::planned;
        out(QStringLiteral("%1: %2 read, %3 skipped (blank or without %4)")
                .arg(path, rowCount(file.rows.rowsRead), rowCount(file.rows.rowsSkipped),
                     keyed ? QStringLiteral("a key") : QStringLiteral("an id")));
        if (file.windows1252) {
            ++windows1252;
            out(QStringLiteral("%1:%2: not valid UTF-8, read as Windows-1252")
                    .arg(path, QString::number(file.windows1252Line)));
        }
        for (const datafiles::Fallback& f : inFileOrder(file.rows.fallbacks)) {
            ++fallbacks;
            out(fallbackLine(path, f));
        }
        for (const datafiles::Fallback& f : inFileOrder(file.rows.problems)) {
            ++problems;
            out(fallbackLine(path, f));
        }
    }

    // The status is OK only when all four counters are zero.
    if (fallbacks == 0 && unreadable == 0 && windows1252 == 0 && problems == 0) {
        out(QStringLiteral("No problems found."));
        return kExitOk;
    }
    out(QStringLiteral("Problems: %1 cells fell back to defaults, %2 files could not be read, "
                       "%3 files read as Windows-1252, %4 other findings.")
            .arg(QString::number(fallbacks), QString::number(unreadable),
                 QString::number(windows1252), QString::number(problems)));
    return kExitProblem;
}

// Suffix missing leads to the usage exit. An interrupted save is exported as finished if possible
// and refused otherwise. A normal set is loaded directly. The JSON is written before the
// unreadable check, so a problem exit can still follow complete output.
int runExport(const Arguments& args) {
    const auto suffix = findDataSet(args);
    if (!suffix)
        return kExitUsage;

    const QString folder = folderOf(args);
    LoadReport report;
    int replaced = 0;
    std::optional<StorageData> finished = loadAsFinished(folder, *suffix, &report, &replaced);
    // loadAsFinished gives nothing both when no save was interrupted and when it failed. Checking
    // the marker again tells the two apart.
    if (!finished && QFileInfo::exists(saveMarkerPath(folder, *suffix))) {
        err(QStringLiteral("not exporting %1: a save was interrupted and its files could not be "
                           "read to finish it")
                .arg(args.dir));
        return kExitProblem;
    }
    // The notice goes to standard error so that standard output stays pure JSON.
    if (finished) {
        // Export only reads: the folder stays as it is for Pennaro or `rewrite` to finish.
        err(QStringLiteral("%1: a save was interrupted; exported the data set as finishing it "
                           "would leave it (%2 taken from the save). Nothing was written; "
                           "Pennaro or `rewrite` finishes the save.")
                .arg(args.dir, replaced == 1 ? QStringLiteral("1 file")
                                             : QStringLiteral("%1 files").arg(replaced)));
    }
    // The report was filled either by loadAsFinished or by this fresh load, so the check below
    // covers both paths.
    const StorageData data =
        finished ? *std::move(finished) : loadDataSet(folder, *suffix, &report);
    if (!writeJson(data, stdout)) {
        err(QStringLiteral("could not write to standard output"));
        return kExitProblem;
    }
    if (report.hasUnreadable()) {
        err(QStringLiteral("%1 could not be read; its records are missing from the output")
                .arg(report.firstUnreadable()));
        return kExitProblem;
    }
    return kExitOk;
}

// Order matters: lock, then finish any interrupted save, then load, and only then save. The load
// therefore sees the finished files, and nothing is written if any file is unreadable.
int runRewrite(const Arguments& args) {
    const auto suffix = findDataSet(args);
    if (!suffix)
        return kExitUsage;
    const QString folder = folderOf(args);

    // The app must not write while the files are rewritten, nor the other way round.
    FolderLock lock;
    // acquire returns a message only when the lock is refused. The local lock object is kept for
    // the rest of the function.
    if (const auto refused = lock.acquire(folder)) {
        err(QStringLiteral("not rewriting: %1").arg(*refused));
        return kExitProblem;
    }
    if (const Recovery r = recoverInterruptedSave(folder, *suffix); r.error) {
        err(QStringLiteral("not rewriting %1: an interrupted save could not be finished: %2")
                .arg(args.dir, *r.error));
        return kExitProblem;
    }

    LoadReport report;
    const StorageData data = loadDataSet(folder, *suffix, &report);
    if (report.hasUnreadable()) {
        err(QStringLiteral("not rewriting %1: %2. Nothing was changed.")
                .arg(args.dir, report.firstUnreadable()));
        return kExitProblem;
    }
    AtomicFileWriter writer;
    if (const auto error = saveDataSet(folder, *suffix, data, writer)) {
        err(QStringLiteral("rewrite of %1 failed: %2").arg(args.dir, *error));
        return kExitProblem;
    }
    // The app would save these defaults too; say which cells they replaced.
    for (const FileLoadReport& file : report.files)
        for (const datafiles::Fallback& f : inFileOrder(file.rows.fallbacks))
            err(QStringLiteral("warning: %1 (written as the default)")
                    .arg(fallbackLine(pathOf(file, folder, *suffix), f)));
    out(QStringLiteral("Rewrote data set %1 in %2.").arg(*suffix, args.dir));
    return kExitOk;
}

// Without --end-month, the sample ends at the first entry of kMonths() read as yyyy-MM. Without
// --suffix, the name comes from sampleSuffix(options).
int runSample(const Arguments& args) {
    SampleOptions options;
    options.months = args.months;
    options.itemsPerMonth = args.itemsPerMonth;
    options.seed = args.seed;
    options.endMonth = args.endMonth
                           ? *args.endMonth
                           : QDate::fromString(kMonths().first(), QStringLiteral("yyyy-MM"));
    const QString suffix = args.suffix.value_or(sampleSuffix(options));
    const QString folder = folderOf(args);

    // Never mix a sample into a folder that already holds a data set.
    if (const auto existing = CsvStorage::_scanForSuffix(folder)) {
        err(QStringLiteral("%1 already holds a data set (%2); choose a folder without one")
                .arg(args.dir, QFileInfo(datafiles::filePath(folder, datafiles::DataFile::networth,
                                                             *existing))
                                   .fileName()));
        return kExitProblem;
    }

    const StorageData data = generateSample(options);
    AtomicFileWriter writer;
    if (const auto error = saveDataSet(folder, suffix, data, writer)) {
        err(QStringLiteral("could not write the sample to %1: %2").arg(args.dir, *error));
        return kExitProblem;
    }
    out(QStringLiteral("Wrote data set %1 to %2: %3 net-worth, %4 income and %5 expense items, "
                       "%6 goals, %7 emergency-fund entries, %8 accounts, %9 transfer rules.")
            .arg(suffix, args.dir, QString::number(data.nwItems.size()),
                 QString::number(data.incItems.size()), QString::number(data.expItems.size()),
                 QString::number(data.goals.size()), QString::number(data.efEntries.size()),
                 QString::number(data.accounts.size()),
                 QString::number(data.transferRules.size())));
    return kExitOk;
}

namespace {

QString itemCounts(const backups::BackupInfo& b) {
    return QStringLiteral("%1 net-worth, %2 income, %3 expense items")
        .arg(QString::number(b.nwItems), QString::number(b.incItems), QString::number(b.expItems));
}

} // namespace

// A path that is not a folder gives the usage exit. A folder without backups is not an error.
// Backups are listed in the order backups::list returns them.
int runBackups(const Arguments& args) {
    const QString folder = folderOf(args);
    if (!QFileInfo(folder).isDir()) {
        err(QStringLiteral("%1 is not a folder").arg(args.dir));
        return kExitUsage;
    }
    const QList<backups::BackupInfo> list = backups::list(folder);
    if (list.isEmpty()) {
        out(QStringLiteral("No backups in %1.").arg(backups::backupsFolder(folder)));
        return kExitOk;
    }
    for (const backups::BackupInfo& b : list) {
        out(QStringLiteral("%1  %2  %3")
                .arg(b.name, b.when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                     itemCounts(b)));
    }
    return kExitOk;
}

// Order: find the backup, lock, finish any interrupted save, load and check the backup, back up
// the current set, then save. Nothing is written before the backup proves readable, and the set
// being replaced is kept first.
int runRestore(const Arguments& args) {
    const QString folder = folderOf(args);
    const std::optional<QString> backupSuffix = backups::suffixOf(folder, args.backupName);
    if (!backupSuffix) {
        err(QStringLiteral("no backup %1 in %2; `pennaro-data backups %3` lists them")
                .arg(args.backupName, backups::backupsFolder(folder), args.dir));
        return kExitUsage;
    }
    // The data set keeps its own name; a folder without one takes the backup's.
    const QString suffix = CsvStorage::_scanForSuffix(folder).value_or(*backupSuffix);

    FolderLock lock;
    if (const auto refused = lock.acquire(folder)) {
        err(QStringLiteral("not restoring: %1").arg(*refused));
        return kExitProblem;
    }
    if (const Recovery r = recoverInterruptedSave(folder, suffix); r.error) {
        err(QStringLiteral("not restoring %1: an interrupted save could not be finished: %2")
                .arg(args.dir, *r.error));
        return kExitProblem;
    }
    LoadReport report;
    const StorageData data =
        loadDataSet(backups::backupPath(folder, args.backupName), *backupSuffix, &report);
    if (report.hasUnreadable()) {
        err(QStringLiteral("not restoring: the backup's %1. Nothing was changed.")
                .arg(report.firstUnreadable()));
        return kExitProblem;
    }
    // What is replaced is kept first, as the app keeps it.
    if (const auto error = backups::make(folder, suffix, Clock::now())) {
        err(QStringLiteral("not restoring: could not back up the data set first: %1").arg(*error));
        return kExitProblem;
    }
    AtomicFileWriter writer;
    if (const auto error = saveDataSet(folder, suffix, data, writer)) {
        err(QStringLiteral("restore of %1 failed: %2").arg(args.dir, *error));
        return kExitProblem;
    }
    out(QStringLiteral("Restored backup %1 in %2: %3 net-worth, %4 income and %5 expense items.")
            .arg(args.backupName, args.dir, QString::number(data.nwItems.size()),
                 QString::number(data.incItems.size()), QString::number(data.expItems.size())));
    return kExitOk;
}

} // namespace pno::tool
