#include "folder_lock.h"

#include "file_writer.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLockFile>

#include <chrono>

namespace pno {

namespace {

// A lock file gets its content in one write right after it is created, so one that still
// names no process after this long was left by a run killed in between, or was damaged,
// and guards nothing.
constexpr std::chrono::milliseconds kNamelessLockStaleAfter = std::chrono::seconds(5);

// True when the lock file names no process and is old enough that nobody can still be
// writing it. A time as far in the future counts too: the clock was set back, and waiting
// for it to catch up could take days.
bool isNamelessAndOld(const QLockFile& lock, const QString& path) {
    if (lock.getLockInfo(nullptr, nullptr, nullptr))
        return false;
    const QDateTime modified = QFileInfo(path).lastModified();
    if (!modified.isValid())
        return false; // gone meanwhile; the next try takes it
    const qint64 age = modified.msecsTo(QDateTime::currentDateTimeUtc());
    return qAbs(age) >= kNamelessLockStaleAfter.count();
}

bool removeIfNamelessAndOld(QLockFile& lock, const QString& path) {
    if (!isNamelessAndOld(lock, path))
        return false;
    // The guard QLockFile itself takes to remove a stale lock, so that of two runs finding
    // this one, neither removes the lock the other has just made. The native lock that
    // removeStaleLockFile() needs keeps it off a file a live process is still writing.
    QLockFile removing(path + QStringLiteral(".rmlock"));
    return removing.tryLock(0) && isNamelessAndOld(lock, path) && lock.removeStaleLockFile();
}

} // namespace

FolderLock::FolderLock() = default;
FolderLock::~FolderLock() = default;

std::optional<QString> FolderLock::acquire(const QString& folder) {
    if (holds(folder))
        return std::nullopt;
    release();
    const QString path = folder + u'/' + kFileName;
    auto lock = std::make_unique<QLockFile>(path);
    // Age alone never makes a lock that names its process stale: the app keeps its lock for
    // the whole run. Only a lock whose process is gone is taken over, or one naming none.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0) || (lock->error() == QLockFile::LockFailedError &&
                             removeIfNamelessAndOld(*lock, path) && lock->tryLock(0))) {
        m_lock = std::move(lock);
        m_folder = folder;
        return std::nullopt;
    }
    if (lock->error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host;
        QString app;
        if (lock->getLockInfo(&pid, &host, &app)) {
            return QStringLiteral("%1 is in use by another program (%2, process %3 on %4); close "
                                  "it, then open the folder again. Nothing is saved until then.")
                .arg(folder, app.isEmpty() ? QStringLiteral("unknown") : app, QString::number(pid),
                     host.isEmpty() ? QStringLiteral("this computer") : host);
        }
        return QStringLiteral("%1 is in use by another program; close it, then open the folder "
                              "again. Nothing is saved until then.")
            .arg(folder);
    }
    // Without the lock file nothing shows other writers that this run uses the folder.
    return QStringLiteral("%1 cannot be locked against other writers: %2 could not be created "
                          "there (%3); nothing is saved to it.")
        .arg(folder, kFileName,
             isOnReadOnlyDisk(folder) ? kReadOnlyDisk
             : lock->error() == QLockFile::PermissionError
                 ? QStringLiteral("no permission")
                 : QStringLiteral("the disk may be full or the folder read-only"));
}

void FolderLock::release() {
    m_lock.reset(); // unlocks
    m_folder.clear();
}

bool FolderLock::holds(const QString& folder) const {
    return m_lock && m_folder == folder;
}

} // namespace pno
