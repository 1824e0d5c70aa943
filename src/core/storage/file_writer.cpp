#include "file_writer.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace pno {

namespace {

QString errnoText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Gives the new file the permission bits of the one it replaces; a new file keeps the
// usual ones. Failing costs the mode, never the data, so it fails nothing.
void keepMode(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat old {};
    if (::stat(QFile::encodeName(path).constData(), &old) == 0)
        ::chmod(QFile::encodeName(FileWriter::tempPath(path)).constData(), old.st_mode & 07777);
#else
    Q_UNUSED(path);
#endif
}

} // namespace

bool isOnReadOnlyDisk(const QString& folder) {
#ifdef Q_OS_UNIX
    struct statvfs fs {};
    return ::statvfs(QFile::encodeName(folder).constData(), &fs) == 0 && (fs.f_flag & ST_RDONLY);
#else
    Q_UNUSED(folder);
    return false;
#endif
}

QString FileWriter::tempPath(const QString& path) {
    return path + QStringLiteral(".pennaro-saving");
}

std::optional<QString> FileWriter::replaceFile(const QString& path) {
    const QByteArray from = QFile::encodeName(tempPath(path));
    const QByteArray to = QFile::encodeName(path);
    // rename(2) replaces the target in one step; QFile::rename refuses an existing target.
    if (std::rename(from.constData(), to.constData()) != 0)
        return errnoText(errno);
    return std::nullopt;
}

void FileWriter::discardFile(const QString& path) {
    QFile::remove(tempPath(path));
}

std::optional<QString> FileWriter::syncFolder(const QString& folder) {
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return errnoText(errno);
    const int rc = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    // Some file systems cannot sync a directory; that is no write failure.
    if (rc != 0 && error != EINVAL && error != ENOTSUP)
        return errnoText(error);
#else
    Q_UNUSED(folder);
#endif
    return std::nullopt;
}

std::optional<QString> FileWriter::writeFileFrom(const QString& path, const ByteSource& source) {
    QByteArray bytes;
    source([&bytes](QByteArrayView piece) {
        bytes.append(piece);
        return true;
    });
    return writeFile(path, bytes);
}

std::optional<QString> writeSynced(const QString& path, const QByteArray& bytes) {
    return writeSynced(path, [&bytes](const ByteSink& sink) { return sink(bytes); });
}

std::optional<QString> writeSynced(const QString& path, const ByteSource& source) {
    QFile file(path);
    // Unbuffered: a write error (no space left) shows at the write, not in a later flush
    // whose failure could go unnoticed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return file.errorString();
    auto fail = [&file]() -> std::optional<QString> {
        const QString error = file.errorString();
        file.close();
        file.remove();
        return error;
    };
    const bool written = source([&file](QByteArrayView piece) {
        return file.write(piece.data(), piece.size()) == piece.size();
    });
    if (!written || !file.flush())
        return fail();
#ifdef Q_OS_UNIX
    // Space on some file systems is only claimed at sync; a failed sync is a failed write.
    if (::fsync(file.handle()) != 0) {
        const QString error = errnoText(errno);
        file.close();
        file.remove();
        return error;
    }
#endif
    file.close();
    if (file.error() != QFileDevice::NoError) {
        const QString error = file.errorString();
        file.remove();
        return error;
    }
    return std::nullopt;
}

std::optional<QString> AtomicFileWriter::writeFile(const QString& path, const QByteArray& bytes) {
    return writeFileFrom(path, [&bytes](const ByteSink& sink) { return sink(bytes); });
}

std::optional<QString> AtomicFileWriter::writeFileFrom(const QString& path,
                                                       const ByteSource& source) {
    std::optional<QString> error = writeSynced(tempPath(path), source);
    if (!error)
        keepMode(path);
    return error;
}

} // namespace pno
