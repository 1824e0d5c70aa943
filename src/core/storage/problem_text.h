#pragma once

#include <QDateTime>
#include <QString>

#include <chrono>

namespace pno {

// What went wrong with the data set, in the one wording the warning bar uses: what happened,
// the file's name and the folder with the home folder shown as "~".
enum class FileProblem { Unreadable, Unwritten };

[[nodiscard]] QString fileProblemText(FileProblem problem, const QString& path,
                                      const QString& reason, const QString& home);

// A failed save as the save reports it ("<path>: <reason>") in the wording above; an error
// that names no file of `folder` is shown as it stands, with the folder.
[[nodiscard]] QString saveErrorText(const QString& error, const QString& folder,
                                    const QString& home);

// What the bar adds to a failed save: what is tried again and when (`delay` 0: a retry is
// running now), and when the data set last reached the disk ("Last saved 12:04", with the
// day when not `now`'s; invalid: not in this run).
[[nodiscard]] QString saveRetryText(std::chrono::seconds delay, const QDateTime& lastSaved,
                                    const QDateTime& now);

} // namespace pno
