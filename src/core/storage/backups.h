#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// Daily copies of the data set inside its folder: backups/<YYYY-MM-DD_HHMMSS>/ holds the
// nine files as they were before the first save of a day, or before a restore.
namespace pno::backups {

inline const QString kFolderName = QStringLiteral("backups");
inline constexpr int kKept = 14;

struct BackupInfo {
    QString name; // "2025-01-15_093045"
    QDateTime when;
    qsizetype nwItems = 0;
    qsizetype incItems = 0;
    qsizetype expItems = 0;
};

// <dataFolder>/backups and <dataFolder>/backups/<name>.
[[nodiscard]] QString backupsFolder(const QString& dataFolder);
[[nodiscard]] QString backupPath(const QString& dataFolder, const QString& name);
// The folder name of a backup made at `when`.
[[nodiscard]] QString nameFor(const QDateTime& when);
// The time a backup's name says, or an invalid one for a name no backup has.
[[nodiscard]] QDateTime timeOf(const QString& name);
// The time of a backup as people read it: "15 January 2025, 09:30:45".
[[nodiscard]] QString whenText(const QString& name);

// The backups of the folder, newest first, with their item counts.
[[nodiscard]] QList<BackupInfo> list(const QString& dataFolder);

// Copies the nine files of the data set `suffix` into a new backup named after `now`, then
// keeps the newest kKept. A file with the same bytes as in the newest backup becomes a hard
// link to it; every copy and the folders are synced as
// a save syncs. Nothing is made when the folder holds no data set. The error names the file.
[[nodiscard]] std::optional<QString> make(const QString& dataFolder, const QString& suffix,
                                          const QDateTime& now);
// make() unless a backup named for the day of `now` exists.
[[nodiscard]] std::optional<QString> makeIfDue(const QString& dataFolder, const QString& suffix,
                                               const QDateTime& now);
// Whether a backup of `day` exists.
[[nodiscard]] bool hasBackupOf(const QString& dataFolder, QDate day);

// The suffix of the data set a backup holds, if any.
[[nodiscard]] std::optional<QString> suffixOf(const QString& dataFolder, const QString& name);

} // namespace pno::backups
