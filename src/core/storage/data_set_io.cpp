#include "data_set_io.h"

#include "../text.h"
#include "extra_columns.h"
#include "file_bytes.h"
#include "memory_pages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

namespace pno {

using datafiles::DataFile;

namespace {

// Goals come before networth so the old goal-id layout can resolve names; settings first
// because the rest of the set does not depend on it and it is the smallest.
constexpr std::array<DataFile, 9> kReadOrder = {
    DataFile::settings, DataFile::goals,    DataFile::networth,
    DataFile::income,   DataFile::expense,  DataFile::ef,
    DataFile::planned,  DataFile::accounts, DataFile::transfer_rules,
};

constexpr auto kSaveAsCsv = "save it from your spreadsheet as \"CSV UTF-8 (comma delimited)\"";

// The byte-order marks of UTF-16 and UTF-32, which the reader must not take for text.
std::optional<QString> wideTextMark(const QByteArray& bytes) {
    const auto starts = [&bytes](const char* bom, qsizetype n) {
        return bytes.size() >= n && std::memcmp(bytes.constData(), bom, size_t(n)) == 0;
    };
    const QString saveAs = QString::fromLatin1(kSaveAsCsv);
    if (starts("\xFF\xFE\x00\x00", 4) || starts("\x00\x00\xFE\xFF", 4))
        return QStringLiteral("it is saved as UTF-32 text; %1").arg(saveAs);
    if (starts("\xFF\xFE", 2) || starts("\xFE\xFF", 2))
        return QStringLiteral("it is saved as UTF-16 text; %1").arg(saveAs);
    return std::nullopt;
}

QString nulBytesReason() {
    return QStringLiteral("it holds NUL bytes, so it is not plain text (perhaps UTF-16 or "
                          "UTF-32, or not a CSV file at all); %1")
        .arg(QString::fromLatin1(kSaveAsCsv));
}

// Reads one file's bytes into its report, as UTF-8 with LF line ends. A missing file is no
// error; one that exists but cannot be read, or cannot be read without guessing, keeps its
// reason so the caller can refuse to overwrite it.
QByteArray readFile(FileLoadReport& r, FileStamps* stamps) {
    const QFileInfo info(r.path);
    r.exists = info.exists();
    if (!r.exists) {
        if (stamps)
            stamps->rememberMissing(r.path);
        return {};
    }
    // A file refused before its bytes are read is still stamped, as it is now, so fixing it
    // while the program runs is noticed and offered for reload like any outside edit.
    const auto refuse = [&r, stamps](const QString& why) {
        r.readError = why;
        if (stamps)
            stamps->remember(r.path, size_t(0));
        return QByteArray();
    };
    if (!info.isFile()) {
        // Something else by that name (a folder) cannot be replaced by a save either.
        return refuse(QStringLiteral("it is a folder or other non-file, not a data file"));
    }
    QFile file(r.path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(file.errorString());
    QByteArray bytes = readWholeFile(file);
    if (file.error() != QFileDevice::NoError)
        return refuse(file.errorString());
    if (stamps)
        stamps->remember(r.path, bytes);
    r.empty = bytes.isEmpty();
    // Text in another encoding: its mark here, its NUL bytes in the UTF-8 check's pass.
    if ((r.readError = wideTextMark(bytes)))
        return {};
    const csv::Utf8Check check = csv::makeUtf8(bytes);
    if (check.hasNul) {
        r.readError = nulBytesReason();
        return {};
    }
    r.windows1252 = check.windows1252;
    r.windows1252Line = check.firstInvalidLine;
    // Line ends of CR alone (old Mac spreadsheets) are unambiguous when no LF occurs at all.
    if (!bytes.contains('\n') && bytes.contains('\r'))
        bytes.replace('\r', '\n');
    return bytes;
}

// A header row as the reader compares it: trimmed cells, trailing empty cells dropped
// (spreadsheets pad rows to the widest one).
QStringList headerCells(const QStringList& row) {
    QStringList cells;
    for (const QString& c : row)
        cells.append(trimmed(c));
    while (!cells.isEmpty() && cells.last().isEmpty())
        cells.removeLast();
    return cells;
}

// Header names compare ignoring case: spreadsheets and people retype them.
bool startsWith(const QStringList& cells, const QStringList& prefix) {
    if (cells.size() < prefix.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        if (cells.at(i).compare(prefix.at(i), Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

// The header rows of the current layout, its leading columns alone, and the older layouts.
bool isKnownHeader(DataFile file, const QStringList& cells) {
    if (cells.isEmpty())
        return false;
    const QStringList current = datafiles::headerRow(file);
    if (startsWith(current, cells) || datafiles::knownWidthBeforeExtras(file, cells) > 0)
        return true;
    if (file == DataFile::networth) {
        QStringList ids = current;
        ids.last() = QStringLiteral("goalId");
        if (startsWith(ids, cells))
            return true;
        // Wide rows: four more columns before the flag; their names varied.
        return cells.size() >= 12 && startsWith(cells, current.first(6));
    }
    if (file == DataFile::goals && cells.size() == 8) {
        // Wide rows: one more column after the name.
        return startsWith(cells, current.first(2)) &&
               startsWith(cells.sliced(3), current.sliced(2));
    }
    return false;
}

// Why a file that splits into these rows cannot be read without guessing, or nothing.
std::optional<QString> unreadableReason(DataFile file, qsizetype openQuote,
                                        const std::optional<QStringList>& firstRow) {
    if (openQuote > 0) {
        return QStringLiteral("a quote (\") opened on line %1 is never closed, so the rest of the "
                              "file would read as one cell; close it in your spreadsheet")
            .arg(openQuote);
    }
    if (!firstRow)
        return std::nullopt; // empty or blank: reads as no rows
    const QStringList cells = headerCells(*firstRow);
    if (isKnownHeader(file, cells))
        return std::nullopt;
    const QString first = cells.value(0);
    if (cells.size() <= 1 && first.contains(u';'))
        return QStringLiteral("it uses semicolons between cells; save it from your spreadsheet "
                              "with commas");
    if (cells.size() <= 1 && first.contains(u'\t'))
        return QStringLiteral("it uses tabs between cells; save it from your spreadsheet with "
                              "commas");
    return QStringLiteral("its first row is not the expected header row (%1), so its columns "
                          "cannot be told apart; put that row back in your spreadsheet")
        .arg(datafiles::headerRow(file).join(u','));
}

// Lines were counted after the "sep=," line was taken off; the file has it.
void countSeparatorLine(FileLoadReport& r) {
    for (datafiles::Fallback& f : r.rows.fallbacks)
        ++f.line;
    for (datafiles::Fallback& f : r.rows.problems)
        ++f.line;
}

// Reads one file into its report and its own part of `data` (or `settings`): no two files
// share a part, so files can be read side by side.
void loadFile(FileLoadReport& r, StorageData& data, datafiles::SettingsValues& settings,
              FileStamps* stamps) {
    QByteArray bytes = readFile(r, stamps);
    if (r.readError)
        return;
    const DataFile file = r.file;
    const QByteArray separatorLine = datafiles::takeSeparatorLine(bytes);
    r.extras = datafiles::findExtraColumns(file, bytes);
    r.extras.separatorLine = separatorLine;
    const auto known = [file](const QStringList& cells) {
        return isKnownHeader(file, headerCells(cells));
    };
    const datafiles::FileBytesRead read =
        datafiles::readFileBytes(file, bytes, known, data, settings, &r.rows);
    const qsizetype linesBefore = separatorLine.isEmpty() ? 0 : 1;
    const qsizetype openQuote = read.unclosedQuoteLine ? read.unclosedQuoteLine + linesBefore : 0;
    r.readError = unreadableReason(file, openQuote, read.header);
    if (linesBefore > 0)
        countSeparatorLine(r);
}

// The item files hold nearly all of a large set, and each reads alone once the goals are
// known; a large one gets a thread of its own so they take the machine's cores together.
bool readsOnItsOwnThread(const FileLoadReport& r) {
    constexpr qint64 kOwnThreadBytes = qint64(1) << 20;
    const bool itemFile =
        r.file == DataFile::networth || r.file == DataFile::income || r.file == DataFile::expense;
    return itemFile && QFileInfo(r.path).size() >= kOwnThreadBytes;
}

} // namespace

bool LoadReport::hasUnreadable() const {
    for (const FileLoadReport& f : files) {
        if (f.readError)
            return true;
    }
    return false;
}

QString LoadReport::firstUnreadable() const {
    for (const FileLoadReport& f : files) {
        if (f.readError)
            return QFileInfo(f.path).fileName() + QStringLiteral(": ") + *f.readError;
    }
    return {};
}

std::optional<QString> makeFolder(const QString& folder) {
    if (folder.isEmpty())
        return QStringLiteral("No data folder has been chosen");
    std::error_code ec;
    const std::filesystem::path path(QFile::encodeName(folder).toStdString());
    std::filesystem::create_directories(path, ec);
    if (!ec && !std::filesystem::is_directory(path, ec) && !ec)
        ec = std::make_error_code(std::errc::not_a_directory);
    if (ec)
        return folder + QStringLiteral(": ") + QString::fromStdString(ec.message());
    return std::nullopt;
}

StorageData loadDataSet(const QString& folder, const QString& suffix, LoadReport* report,
                        FileStamps* stamps) {
    StorageData data;
    datafiles::SettingsValues settings;
    std::array<FileLoadReport, kReadOrder.size()> reports;
    std::vector<std::thread> readers;
    for (size_t i = 0; i < kReadOrder.size(); ++i) {
        FileLoadReport& r = reports[i];
        r.file = kReadOrder[i];
        r.path = datafiles::filePath(folder, r.file, suffix);
        if (readsOnItsOwnThread(r)) {
            try {
                readers.emplace_back(
                    [&r, &data, &settings, stamps] { loadFile(r, data, settings, stamps); });
                continue;
            } catch (const std::system_error&) {
                // No thread to be had: read it here like the small ones.
            }
        }
        loadFile(r, data, settings, stamps);
    }
    for (std::thread& t : readers)
        t.join();

    for (FileLoadReport& r : reports) {
        if (!r.extras.separatorLine.isEmpty() || r.extras.width > 0)
            data.extras.insert(datafiles::baseName(r.file), std::move(r.extras));
    }
    if (report) {
        report->files.clear();
        for (FileLoadReport& r : reports)
            report->files.append(std::move(r));
    }
    data.efTargetMonths = settings.efTargetMonths;
    data.tweaks.currency = settings.currency;
    data.tweaks.accentColor = settings.accentColor;
    releaseFreedPages();
    return data;
}

QString saveMarkerPath(const QString& folder, const QString& suffix) {
    return folder + QStringLiteral("/pennaro-save-in-progress") + suffix;
}

QString changedOutsideError(const QStringList& names) {
    return QStringLiteral("%1 changed outside Pennaro; not saved until you choose to reload "
                          "or keep your version")
        .arg(names.join(QStringLiteral(", ")));
}

Recovery recoverInterruptedSave(const QString& folder, const QString& suffix) {
    Recovery result;
    const QString marker = saveMarkerPath(folder, suffix);
    AtomicFileWriter writer;
    if (QFileInfo::exists(marker)) {
        // The marker is written only after all nine temporary files are complete and
        // synced: they are the newest data set, so finish putting them in place.
        for (DataFile file : datafiles::kAllFiles) {
            const QString path = datafiles::filePath(folder, file, suffix);
            if (!QFileInfo::exists(FileWriter::tempPath(path)))
                continue; // already replaced before the interruption
            if (auto error = writer.replaceFile(path); error && !result.error)
                result.error = path + QStringLiteral(": ") + *error;
            else if (!error)
                ++result.replaced;
        }
        if (!result.error && !writer.syncFolder(folder))
            QFile::remove(marker);
        if (result.error)
            return result; // keep the marker: the next start tries again
    }
    // Without the marker a save was interrupted while writing: its temporary files are
    // incomplete and the real files are the last whole set. QSaveFile left "<name>.XXXXXX".
    QDir dir(folder);
    for (DataFile file : datafiles::kAllFiles) {
        const QString name = datafiles::baseName(file) + suffix + QStringLiteral(".csv");
        const QStringList leftovers =
            dir.entryList({name + QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
        for (const QString& entry : leftovers) {
            const QString extra = entry.sliced(name.size() + 1);
            const bool ours =
                QLatin1Char('.') + extra == FileWriter::tempPath(QString()); // ".pennaro-saving"
            bool qsavefile = extra.size() == 6;
            for (QChar c : extra)
                qsavefile = qsavefile && (c.isLetterOrNumber() && c.unicode() < 0x80);
            if ((ours || qsavefile) && dir.remove(entry))
                ++result.removed;
        }
    }
    return result;
}

std::optional<QString> saveDataSet(const QString& folder, const QString& suffix,
                                   const StorageData& data, FileWriter& writer,
                                   FileStamps* stamps) {
    // Recreates a folder deleted while the program runs; without it every write would fail.
    if (auto error = makeFolder(folder))
        return error;
    // Said as such rather than as each file's "Read-only file system" or "no permission".
    if (isOnReadOnlyDisk(folder))
        return folder + QStringLiteral(": ") + kReadOnlyDisk;
    if (stamps) {
        if (const QStringList changed = stamps->changedFiles(); !changed.isEmpty())
            return changedOutsideError(changed);
    }

    std::array<QString, 9> paths;
    std::array<size_t, 9> hashes{};
    const auto discardUpTo = [&](size_t n) {
        for (size_t k = 0; k <= n && k < paths.size(); ++k)
            writer.discardFile(paths[k]);
    };
    for (size_t i = 0; i < datafiles::kAllFiles.size(); ++i) {
        const DataFile file = datafiles::kAllFiles[i];
        paths[i] = datafiles::filePath(folder, file, suffix);
        ContentHash hash;
        const auto source = [&](const ByteSink& sink) {
            return datafiles::writeFileBytes(file, data, [&](QByteArrayView piece) {
                hash.add(piece);
                return sink(piece);
            });
        };
        const std::optional<QString> written = writer.writeFileFrom(paths[i], source);
        hashes[i] = hash.result();
        if (auto error = written) {
            discardUpTo(i);
            return paths[i] + QStringLiteral(": ") + *error;
        }
    }
    const QString marker = saveMarkerPath(folder, suffix);
    std::optional<QString> error = writeSynced(
        marker, QByteArrayLiteral("Pennaro is replacing the data files of this folder. If this "
                                  "file stays, Pennaro finishes the job when it next opens "
                                  "the folder.\n"));
    if (!error)
        error = writer.syncFolder(folder);
    if (error) {
        discardUpTo(paths.size());
        QFile::remove(marker);
        return marker + QStringLiteral(": ") + *error;
    }

    std::unique_lock<std::mutex> replacing;
    if (stamps) {
        replacing = std::unique_lock(stamps->replaceMutex());
        // A spreadsheet may have saved while the temporary files were written: look again as
        // late as can be, and then rename none, so the set stays whole and the edit stays.
        if (const QStringList changed = stamps->changedFilesWhileReplacing(); !changed.isEmpty()) {
            // The marker goes first: a crash in between must not roll the set forward.
            QFile::remove(marker);
            discardUpTo(paths.size());
            return changedOutsideError(changed);
        }
    }
    std::optional<QString> first;
    for (size_t i = 0; i < paths.size(); ++i) {
        // Every file is tried even after a failure: the marker stays and the next start
        // finishes the rest.
        if (auto e = writer.replaceFile(paths[i]); e && !first)
            first = paths[i] + QStringLiteral(": ") + *e;
        else if (!e && stamps)
            stamps->remember(paths[i], hashes[i]);
    }
    if (!first) {
        if (auto e = writer.syncFolder(folder))
            first = folder + QStringLiteral(": ") + *e;
        else
            QFile::remove(marker);
    }
    return first;
}

} // namespace pno
