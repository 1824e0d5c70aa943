/*
 * Tests FolderChooser, which takes a pickFolder request with a title and a Done callback, emits
 * requested and holds the request until it is answered. A request is answered by a dialog URL, a
 * plain path, cancel, a newer request or the chooser's destruction. A path answer is cleaned up,
 * and a blank path or empty URL counts as a cancel. Answer and recordInto capture that one answer
 * and fail the test if a second arrives. The later tests drive the widget QFileDialog the chooser
 * opens and check where it opens and what accept and reject answer.
 */
#include "folder_chooser.h"
#include "storage/csv_storage.h"
#include "test_support.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <memory>
#include <optional>

using namespace pno;

namespace {

// What one request was answered with; `answered` stays false until it is.
struct Answer {
    bool answered = false;
    std::optional<QString> path;
};

// The callback holds the Answer through a shared_ptr, so the record outlives the chooser, which
// destroyingAnswersCancel relies on.
FolderPicker::Done recordInto(std::shared_ptr<Answer> answer) {
    return [answer](std::optional<QString> path) {
        QVERIFY(!answer->answered); // a request is answered once
        answer->answered = true;
        answer->path = std::move(path);
    };
}

} // namespace

class TstFolderChooser : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void newRequestCancelsTheForgottenOne();
    void answerWithoutRequestIsIgnored();
    void destroyingAnswersCancel();
    void dialogOpensAtHome();
    void dialogCreatesAndChoosesANewFolder();
    void dialogChoosesTheFolderItShows();
    void dialogCancelAnswersNothing();
};

void TstFolderChooser::answers_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("value");
    QTest::addColumn<std::optional<QString>>("expected");
    // "%20" in the URL is decoded to a space, a trailing slash is dropped, and "." and ".." are
    // resolved, so "/data/./fin/../fin2" becomes "/data/fin2"; an empty URL, a blank path and
    // cancel all answer with no path.
    QTest::newRow("dialog url") << "url"
                                << "file:///home/user/My%20Money"
                                << std::optional<QString>("/home/user/My Money");
    QTest::newRow("plain path") << "path"
                                << "/data/fin/" << std::optional<QString>("/data/fin");
    QTest::newRow("dotted path") << "path"
                                 << "/data/./fin/../fin2" << std::optional<QString>("/data/fin2");
    QTest::newRow("empty url") << "url"
                               << "" << std::optional<QString>();
    QTest::newRow("blank path") << "path"
                                << "  " << std::optional<QString>();
    QTest::newRow("cancel") << "cancel"
                            << "" << std::optional<QString>();
}

void TstFolderChooser::answers() {
    QFETCH(QString, how);
    QFETCH(QString, value);
    QFETCH(std::optional<QString>, expected);

    FolderChooser chooser(nullptr);
    QSignalSpy requested(&chooser, &FolderChooser::requested);
    auto answer = std::make_shared<Answer>();
    chooser.pickFolder("Choose data folder for Pennaro", recordInto(answer));
    QCOMPARE(requested.count(), 1);
    QCOMPARE(requested.at(0).at(0).toString(), QString("Choose data folder for Pennaro"));
    QVERIFY(chooser.pending());
    QCOMPARE(chooser.title(), QString("Choose data folder for Pennaro"));
    QVERIFY(!answer->answered);

    // The "how" column picks which of the three answer routes is taken.
    if (how == "url")
        chooser.deliver(QUrl(value));
    else if (how == "path")
        chooser.deliverPath(value);
    else
        chooser.cancel();
    QVERIFY(answer->answered);
    QCOMPARE(answer->path, expected);
    QVERIFY(!chooser.pending());
}

// The second request first answers the first one with no path, then becomes the pending request
// that "/x" answers.
void TstFolderChooser::newRequestCancelsTheForgottenOne() {
    FolderChooser chooser(nullptr);
    auto first = std::make_shared<Answer>();
    auto second = std::make_shared<Answer>();
    chooser.pickFolder("t", recordInto(first));
    chooser.pickFolder("t", recordInto(second));
    QVERIFY(first->answered);
    QVERIFY(!first->path);
    QVERIFY(!second->answered);
    chooser.deliverPath("/x");
    QCOMPARE(second->path, std::optional<QString>("/x"));
}

// With nothing pending, deliverPath and cancel do nothing and pendingChanged is never emitted.
void TstFolderChooser::answerWithoutRequestIsIgnored() {
    FolderChooser chooser(nullptr);
    QSignalSpy pending(&chooser, &FolderChooser::pendingChanged);
    chooser.deliverPath("/x");
    chooser.cancel();
    QCOMPARE(pending.count(), 0);
}

// Leaving the inner scope destroys the chooser, which answers its pending request with no path.
void TstFolderChooser::destroyingAnswersCancel() {
    auto answer = std::make_shared<Answer>();
    {
        FolderChooser chooser(nullptr);
        chooser.pickFolder("t", recordInto(answer));
    }
    QVERIFY(answer->answered);
    QVERIFY(!answer->path);
}

namespace {

// Asks with the app's title and waits for the widget dialog (offscreen has no native one).
QFileDialog* openDialog(FolderChooser& chooser, std::shared_ptr<Answer> answer) {
    // The spy is made before pickFolder so the signal cannot be missed; the function returns
    // nullptr if no dialog shows within 5 s.
    QSignalSpy shown(&chooser, &FolderChooser::dialogShown);
    chooser.pickFolder(CsvStorage::kPickerTitle, recordInto(std::move(answer)));
    if (!shown.wait(5000))
        return nullptr;
    return chooser.dialog();
}

} // namespace

void TstFolderChooser::dialogOpensAtHome() {
    FolderChooser chooser(nullptr);
    QVERIFY(chooser.usesDialog());
    auto answer = std::make_shared<Answer>();
    QFileDialog* dialog = openDialog(chooser, answer);
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QString("Choose data folder for Pennaro"));
    // Both sides go through cleanPath, so a trailing separator on either path does not fail the
    // comparison.
    QCOMPARE(QDir::cleanPath(dialog->directory().absolutePath()),
             QDir::cleanPath(QDir::homePath()));
    QCOMPARE(dialog->fileMode(), QFileDialog::Directory);
    chooser.cancel();
    QVERIFY(!chooser.dialog());
}

void TstFolderChooser::dialogCreatesAndChoosesANewFolder() {
    // A place without sub-folders, as a fresh home folder is.
    QTemporaryDir empty;
    FolderChooser chooser(nullptr);
    auto answer = std::make_shared<Answer>();
    QFileDialog* dialog = openDialog(chooser, answer);
    QVERIFY(dialog);
    dialog->setDirectory(empty.path());
    // The button is found by the object name the widget dialog gives its new-folder button.
    auto* create = dialog->findChild<QToolButton*>("newFolderButton");
    QVERIFY(create);
    QVERIFY(create->isVisible() && create->isEnabled());
    create->click();
    // QTRY_COMPARE polls until the new folder appears on disk.
    QTRY_COMPARE(QDir(empty.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
    const QString made =
        empty.filePath(QDir(empty.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).at(0));
    // The new folder is the one selected; accepting chooses it.
    QTRY_COMPARE(dialog->selectedFiles().value(0), made);
    // accept is reached through the meta-object because QFileDialog declares it protected.
    QVERIFY(QMetaObject::invokeMethod(dialog, "accept"));
    QVERIFY(answer->answered);
    QCOMPARE(answer->path, std::optional<QString>(made));
    QVERIFY(!chooser.pending());
}

void TstFolderChooser::dialogChoosesTheFolderItShows() {
    QTemporaryDir empty;
    FolderChooser chooser(nullptr);
    auto answer = std::make_shared<Answer>();
    QFileDialog* dialog = openDialog(chooser, answer);
    QVERIFY(dialog);
    dialog->setDirectory(empty.path());
    // Nothing selected: the folder on show is the choice.
    QVERIFY(QMetaObject::invokeMethod(dialog, "accept"));
    QVERIFY(answer->answered);
    // With nothing selected, the folder being shown is the answer, cleaned like any other path.
    QCOMPARE(answer->path, std::optional<QString>(QDir::cleanPath(empty.path())));
}

void TstFolderChooser::dialogCancelAnswersNothing() {
    FolderChooser chooser(nullptr);
    auto answer = std::make_shared<Answer>();
    QFileDialog* dialog = openDialog(chooser, answer);
    QVERIFY(dialog);
    // Rejecting the dialog answers with no path, ends the request and clears the chooser's dialog.
    dialog->reject();
    QVERIFY(answer->answered);
    QVERIFY(!answer->path);
    QVERIFY(!chooser.pending());
    QVERIFY(!chooser.dialog());
}

// A QApplication is needed because the chooser's dialog is a widget.
PNO_TEST_MAIN_WITH(TstFolderChooser, QApplication)

#include "tst_folder_chooser.moc"
