#include "folder_lock.h"

#include <QLockFile>

namespace pno {

FolderLock::FolderLock() = default;
FolderLock::~FolderLock() = default;

std::optional<QString> FolderLock::acquire(const QString& folder) {
    if (holds(folder))
        return std::nullopt;
    release();
    auto lock = std::make_unique<QLockFile>(folder + u'/' + kFileName);
    // Age alone never makes a lock stale: the app keeps its lock for the whole run. Only a
    // lock whose process is gone is taken over.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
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
             lock->error() == QLockFile::PermissionError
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
