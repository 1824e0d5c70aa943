/*
 * Checks the messages shown to the user about saving and reading problems. saveRetryText is built
 * from the retry delay, the time of the last successful save and the current time. saveErrorText
 * is built from an error string, the data folder and the home folder. fileProblemText covers a
 * file that could not be read. Each test passes the current time or the home folder in explicitly,
 * so the expected wording does not depend on the machine running it.
 */
#include "storage/problem_text.h"

#include <QTest>

using namespace pno;

class TestProblemText : public QObject {
    Q_OBJECT

private slots:
    // A delay above zero is shown as the seconds left, and zero means the retry is already
    // running. A last save on the same day as now shows hours and minutes, with seconds dropped. A
    // save on another day adds the day and short month name. A null time reads as nothing saved
    // since the program started.
    void saveRetry_data() {
        QTest::addColumn<int>("delay");
        QTest::addColumn<QDateTime>("lastSaved");
        QTest::addColumn<QString>("shown");
        const QDateTime today(QDate(2026, 12, 17), QTime(12, 4, 30));
        QTest::newRow("retry waiting, saved today")
            << 4 << today
            << "All your changes will be saved again in 4 s and when you quit. Last saved 12:04.";
        QTest::newRow("saved on another day")
            << 30 << today.addDays(-1).addSecs(-3600)
            << "All your changes will be saved again in 30 s and when you quit. Last saved 16 Dec "
               "11:04.";
        QTest::newRow("retry running, nothing saved yet")
            << 0 << QDateTime()
            << "Saving all your changes again now. Nothing saved since "
               "Pennaro started.";
    }
    void saveRetry() {
        QFETCH(int, delay);
        QFETCH(QDateTime, lastSaved);
        QFETCH(QString, shown);
        // Fixed later on the same day as the rows' "today", so those rows count as saved today.
        const QDateTime now(QDate(2026, 12, 17), QTime(18, 0));
        QCOMPARE(saveRetryText(std::chrono::seconds(delay), lastSaved, now), shown);
    }

    // saveErrorText reads the error as "path: reason". A path directly inside the folder names the
    // file and then the folder, and a path equal to the folder names only the folder. The home
    // prefix becomes ~, while other folders keep their full path. The path is found by matching
    // the folder, so a colon inside the folder name does not split the error early.
    void saveError_data() {
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("shown");
        const QString home = QStringLiteral("/home/ada");
        QTest::newRow("file in the home folder")
            << "/home/ada/Money/expenses.csv: No space left on device"
            << "/home/ada/Money"
            << "Your last change was not saved: expenses.csv in ~/Money could not be written "
               "(No space left on device)";
        QTest::newRow("folder outside home keeps its full path")
            << "/srv/money/goals.csv: Permission denied"
            << "/srv/money"
            << "Your last change was not saved: goals.csv in /srv/money could not be written "
               "(Permission denied)";
        QTest::newRow("the folder itself")
            << "/home/ada/Money: Input/output error"
            << "/home/ada/Money"
            << "Your last change was not saved: ~/Money could not be written (Input/output error)";
        QTest::newRow("a colon in the folder's name")
            << "/home/ada/a: b/income.csv: Disk quota exceeded"
            << "/home/ada/a: b"
            << "Your last change was not saved: income.csv in ~/a: b could not be written "
               "(Disk quota exceeded)";
        // An error with no matching path is kept whole in parentheses after "saved in" and the
        // short folder.
        QTest::newRow("an error naming no file")
            << "Could not store the data folder in the preferences"
            << "/home/ada/Money"
            << "Your last change was not saved in ~/Money (Could not store the data folder in "
               "the preferences)";
        // A file one level further down does not count as a data file, so the whole error stays in
        // parentheses.
        QTest::newRow("a file in a sub-folder is not taken for a data file")
            << "/home/ada/Money/x/y.csv: Permission denied"
            << "/home/ada/Money"
            << "Your last change was not saved in ~/Money (/home/ada/Money/x/y.csv: Permission "
               "denied)";
        // With an empty folder, the "in" part is left out.
        QTest::newRow("no folder")
            << "No data folder has been chosen"
            << ""
            << "Your last change was not saved (No data folder has been chosen)";
    }

    void saveError() {
        QFETCH(QString, error);
        QFETCH(QString, folder);
        QFETCH(QString, shown);
        QCOMPARE(saveErrorText(error, folder, QStringLiteral("/home/ada")), shown);
    }

    // An unreadable file is named with its short folder and the reason in parentheses, under the
    // "Changes are not being saved" lead.
    void unreadableFileNamesFileAndShortFolder() {
        QCOMPARE(fileProblemText(
                     FileProblem::Unreadable, QStringLiteral("/home/ada/Money/expenses.csv"),
                     QStringLiteral("it uses tabs between cells"), QStringLiteral("/home/ada")),
                 QStringLiteral("Changes are not being saved: expenses.csv in ~/Money could not "
                                "be read (it uses tabs between cells)"));
    }
};

QTEST_GUILESS_MAIN(TestProblemText)
#include "tst_problem_text.moc"
