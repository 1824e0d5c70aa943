/*
 * Builds the warning bar's wording for a data set file that could not be read or written, and the
 * retry note that follows a failed save. fileProblemText composes every message that names a
 * single file. saveErrorText splits the save's "<path>: <reason>" error and passes a file of the
 * folder on to fileProblemText, falling back to folder-level wordings otherwise. Folders are shown
 * through displayPath, so the home prefix appears as "~".
 */
#include "storage/problem_text.h"
#include "text.h"

#include <QFileInfo>
#include <QLocale>

namespace pno {

namespace {

// Only Unreadable reads as an ongoing failure; any other value is worded as one lost change.
QString whatHappened(FileProblem problem) {
    return problem == FileProblem::Unreadable ? QStringLiteral("Changes are not being saved")
                                              : QStringLiteral("Your last change was not saved");
}

QString failedStep(FileProblem problem) {
    return problem == FileProblem::Unreadable ? QStringLiteral("could not be read")
                                              : QStringLiteral("could not be written");
}

} // namespace

// Example: Unwritten, path "/home/u/data/goals.csv", home "/home/u" and reason "Disk full" give
// "Your last change was not saved: goals.csv in ~/data could not be written (Disk full)".
QString fileProblemText(FileProblem problem, const QString& path, const QString& reason,
                        const QString& home) {
    const QFileInfo info(path);
    return QStringLiteral("%1: %2 in %3 %4 (%5)")
        .arg(whatHappened(problem), info.fileName(), displayPath(info.path(), home),
             failedStep(problem), reason);
}

QString saveErrorText(const QString& error, const QString& folder, const QString& home) {
    const QString separator = QStringLiteral(": ");
    const QString shownFolder = displayPath(folder, home);
    // An error that names the folder itself, as "<folder>: <reason>", is worded against the
    // folder, with the reason cut after the separator.
    if (!folder.isEmpty() && error.startsWith(folder + separator)) {
        return QStringLiteral("%1: %2 %3 (%4)")
            .arg(whatHappened(FileProblem::Unwritten), shownFolder,
                 failedStep(FileProblem::Unwritten), error.mid(folder.size() + separator.size()));
    }
    const QString prefix = folder + QLatin1Char('/');
    // indexOf returns -1 when no ": " follows, and the check end > prefix.size() rejects that case
    // and an empty file name. Example: folder "/f" and error "/f/a.csv: Disk full" give prefix
    // "/f/" and end 8, so the path is "/f/a.csv" and the reason is "Disk full". A name holding '/'
    // (a subfolder) falls through to the folder-level wording.
    const qsizetype end = error.indexOf(separator, prefix.size());
    // Our own file names hold no '/' and no ": ", so the first ": " after the folder ends the path.
    if (!folder.isEmpty() && error.startsWith(prefix) && end > prefix.size() &&
        !QStringView(error).sliced(prefix.size(), end - prefix.size()).contains(QLatin1Char('/'))) {
        return fileProblemText(FileProblem::Unwritten, error.left(end),
                               error.mid(end + separator.size()), home);
    }
    // shownFolder is empty only when no folder was given, so only the headline and the raw error
    // remain.
    if (shownFolder.isEmpty())
        return QStringLiteral("%1 (%2)").arg(whatHappened(FileProblem::Unwritten), error);
    return QStringLiteral("%1 in %2 (%3)")
        .arg(whatHappened(FileProblem::Unwritten), shownFolder, error);
}

// A zero or negative delay both mean a retry is running now. The C locale keeps month names
// independent of the system language, and the day and month are added before the time only when
// the last save was not on now's date.
QString saveRetryText(std::chrono::seconds delay, const QDateTime& lastSaved,
                      const QDateTime& now) {
    const qint64 seconds = delay.count();
    const QString when = seconds <= 0 ? QStringLiteral("Saving all your changes again now")
                                      : QStringLiteral("All your changes will be saved again in "
                                                       "%1 s and when you quit")
                                            .arg(seconds);
    QString saved = QStringLiteral("Nothing saved since Pennaro started");
    if (lastSaved.isValid()) {
        const QLocale c = QLocale::c();
        const QString format = lastSaved.date() == now.date() ? QStringLiteral("hh:mm")
                                                              : QStringLiteral("d MMM hh:mm");
        saved = QStringLiteral("Last saved %1").arg(c.toString(lastSaved, format));
    }
    // The two parts become two sentences, each ended with a period.
    return QStringLiteral("%1. %2.").arg(when, saved);
}

} // namespace pno
