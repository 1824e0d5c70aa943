/*
 * Helpers the tests share: they move the home and XDG folders into one temporary folder, read and
 * write whole files, backdate a file's modification time, stop or restart the application clock,
 * and make a folder refuse or accept new entries. fixClock and releaseClock both reset the months
 * and put the currency back at INR, so a test's init and cleanup leave the same state behind.
 */
#include "test_support.h"

#include "app_constants.h"
#include "clock.h"
#include "formatters.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cstdlib>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace pno::test {

void isolateUserEnvironment() {
    // Static, so one folder serves the whole process and is removed at exit; QTemporaryDir
    // replaces the XXXXXX with a unique part.
    static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/pennaro-test-home-XXXXXX"));
    const QByteArray h = home.path().toUtf8();
    qputenv("HOME", h);
    qputenv("XDG_CONFIG_HOME", h + "/.config");
    qputenv("XDG_DATA_HOME", h + "/.local/share");
    qputenv("XDG_CACHE_HOME", h + "/.cache");
    // Test mode makes QStandardPaths hand out test locations instead of the user's own.
    QStandardPaths::setTestModeEnabled(true);
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write also returns false, not only a failed open.
    return f.write(bytes) == bytes.size();
}

bool setAge(const QString& path, qint64 seconds) {
    QFile f(path);
    // The file is opened only to get a handle; a negative age puts the time in the future.
    return f.open(QIODevice::ReadOnly) &&
           f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-seconds),
                         QFileDevice::FileModificationTime);
}

void fixClock(const QDateTime& now) {
    Clock::setFixed(now);
    resetMonthsForTesting();
    setCurrentCurrency(QStringLiteral("INR"));
}

void releaseClock() {
    Clock::setFixed(std::nullopt);
    resetMonthsForTesting();
    setCurrentCurrency(QStringLiteral("INR"));
}

namespace {

bool setImmutable(const QString& folder, bool on) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        // Changes only the immutable bit and keeps the other flags just read.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

bool canCreateIn(const QString& folder) {
    QFile probe(folder + QStringLiteral("/.probe"));
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.close();
    probe.remove();
    return true;
}

} // namespace

bool makeReadOnly(const QString& folder) {
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    // The flag is tried only when the permissions did not stop the probe, as for the superuser.
    if (canCreateIn(folder))
        setImmutable(folder, true);
    return !canCreateIn(folder);
}

void makeWritable(const QString& folder) {
    setImmutable(folder, false);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                      QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::ExeOther);
}

} // namespace pno::test
