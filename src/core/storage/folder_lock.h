#pragma once

#include <QString>

#include <memory>
#include <optional>

class QLockFile;

namespace pno {

// The lock that keeps two writers off one data folder: the app holds it while the folder is
// open, the companion tool while it rewrites. A lock left by a process that no longer runs
// on this machine is taken over, and so is one that names no process (a run killed while
// making it) once it is a few seconds old.
class FolderLock {
public:
    FolderLock();
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock of `folder`, giving up any other one held. Nothing when it is held now;
    // otherwise the message for the user, naming the folder and the process holding it.
    std::optional<QString> acquire(const QString& folder);
    void release();
    [[nodiscard]] bool holds(const QString& folder) const;

    // Not a data file by its name, and says what it is to someone browsing the folder.
    static inline const QString kFileName = QStringLiteral("pennaro-folder-in-use.lock");

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_folder;
};

} // namespace pno
