#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

namespace pno {

// Takes the next piece of a file's content; false stops the writing.
using ByteSink = std::function<bool(QByteArrayView)>;
// Hands a file's content to the sink piece by piece; false when the sink refused one.
using ByteSource = std::function<bool(const ByteSink&)>;

// Writes the files of a save in two phases, called on the save thread: writeFile puts the new
// content of a file into its temporary file next to it, written and synced; replaceFile then
// moves that temporary file over the real one. A save writes all its temporary files before
// it replaces any, so a failure while writing leaves every old file as it was.
// Errors are the file system's text, without the path (callers name the file).
class FileWriter {
public:
    virtual ~FileWriter() = default;
    [[nodiscard]] virtual std::optional<QString> writeFile(const QString& path,
                                                           const QByteArray& bytes) = 0;
    // The same, with the content streamed from `source` so a large file is never held
    // whole. By default the pieces are gathered and given to writeFile.
    [[nodiscard]] virtual std::optional<QString> writeFileFrom(const QString& path,
                                                               const ByteSource& source);
    [[nodiscard]] virtual std::optional<QString> replaceFile(const QString& path);
    // Removes the temporary file of `path`, if any.
    virtual void discardFile(const QString& path);
    // Makes the renames done in `folder` durable.
    [[nodiscard]] virtual std::optional<QString> syncFolder(const QString& folder);

    // "<path>.pennaro-saving": never ends in ".csv", so never taken for a data file.
    [[nodiscard]] static QString tempPath(const QString& path);
};

// Writes unbuffered and checks every step (write, sync, close), so a full disk or any
// other write error fails the save instead of leaving an empty or short file behind. The
// temporary file takes the mode of the file it replaces (one marked read-only stays so).
class AtomicFileWriter final : public FileWriter {
public:
    [[nodiscard]] std::optional<QString> writeFile(const QString& path,
                                                   const QByteArray& bytes) override;
    [[nodiscard]] std::optional<QString> writeFileFrom(const QString& path,
                                                       const ByteSource& source) override;
};

// Whether `folder` lies on a file system mounted read-only, and the words for it.
[[nodiscard]] bool isOnReadOnlyDisk(const QString& folder);
inline const QString kReadOnlyDisk = QStringLiteral("the folder is on a read-only disk");

// Writes, syncs and closes one whole file at `path`, replacing any file there.
[[nodiscard]] std::optional<QString> writeSynced(const QString& path, const QByteArray& bytes);
[[nodiscard]] std::optional<QString> writeSynced(const QString& path, const ByteSource& source);

} // namespace pno
