#pragma once

// QML singleton `App` (import Pennaro):
//   properties: page (key), pageTitle, bodyPage (Page), isLoaded, showOnboarding,
//               accentColor (color), currency, curMonth, monthIdx, folderDisplayPath,
//               saveWarning (empty when all is well); each with its own change signal
//   invokables: setPage(key), openPage(Page), dismissOnboarding(), notify(message, color),
//               waitForSaves()
// It follows the run's Startup, also when a test starts it again.
//   signals:    notice(message, color) — the frame shows it as a floating notice for 3 s
//   outside changes: outsideChangeNotice ("<file> was changed outside Pennaro", empty when
//               none), reloadOutside(), keepMine()
//   cells a save would replace: fallbackNotice (the file and its first cells, empty when
//               none), openDataFolder(), reloadOutside(), saveWithTheseValues()
//   quitting:   unwrittenChanges (changes that quitting now would lose), unwrittenText
//               ("3 changes are not saved"), saveCopy() and copyFinished(error, cancelled)
//   read-only:  readOnly, readOnlyText (why, empty when the data may change), refuseEdit()

#include "pages.h"
#include "state_parts.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace pno {

class AppState;
class Startup;

class AppBridge : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(App)
    QML_SINGLETON

    Q_PROPERTY(QString page READ page NOTIFY pageChanged)
    Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY pageChanged)
    Q_PROPERTY(pno::pages::Page bodyPage READ bodyPage NOTIFY pageChanged)
    Q_PROPERTY(bool isLoaded READ isLoaded NOTIFY isLoadedChanged)
    Q_PROPERTY(bool showOnboarding READ showOnboarding NOTIFY showOnboardingChanged)
    Q_PROPERTY(QColor accentColor READ accentColor NOTIFY accentColorChanged)
    Q_PROPERTY(QString currency READ currency NOTIFY currencyChanged)
    Q_PROPERTY(int monthIdx READ monthIdx NOTIFY monthChanged)
    Q_PROPERTY(QString curMonth READ curMonth NOTIFY monthChanged)
    Q_PROPERTY(QString folderDisplayPath READ folderDisplayPath NOTIFY folderDisplayPathChanged)
    Q_PROPERTY(QString saveWarning READ saveWarning NOTIFY saveStatusChanged)
    // ---- files changed outside while the folder is open
    Q_PROPERTY(QString outsideChangeNotice READ outsideChangeNotice NOTIFY saveStatusChanged)
    Q_PROPERTY(QString fallbackNotice READ fallbackNotice NOTIFY saveStatusChanged)
    // ---- quitting while changes are not on disk; a folder in use by another program
    Q_PROPERTY(int unwrittenChanges READ unwrittenChanges NOTIFY unwrittenChangesChanged)
    Q_PROPERTY(QString unwrittenText READ unwrittenText NOTIFY unwrittenChangesChanged)
    Q_PROPERTY(bool readOnly READ readOnly NOTIFY saveStatusChanged)
    Q_PROPERTY(QString readOnlyText READ readOnlyText NOTIFY saveStatusChanged)

public:
    // No default argument: QML must build the singleton through create().
    explicit AppBridge(QObject* parent);

    static AppBridge* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    [[nodiscard]] QString page() const;
    [[nodiscard]] QString pageTitle() const;
    [[nodiscard]] Page bodyPage() const; // the page shown: unknown keys show the dashboard
    [[nodiscard]] bool isLoaded() const;
    [[nodiscard]] bool showOnboarding() const;
    [[nodiscard]] QColor accentColor() const;
    [[nodiscard]] QString currency() const;
    [[nodiscard]] int monthIdx() const;
    [[nodiscard]] QString curMonth() const;
    [[nodiscard]] QString folderDisplayPath() const;
    [[nodiscard]] QString saveWarning() const;

    Q_INVOKABLE void setPage(const QString& key);
    Q_INVOKABLE void openPage(pno::pages::Page page);
    Q_INVOKABLE void dismissOnboarding();
    Q_INVOKABLE void notify(const QString& message, const QColor& color);
    Q_INVOKABLE void waitForSaves();

    // ---- files changed outside while the folder is open: saves wait for one of these.
    [[nodiscard]] QString outsideChangeNotice() const;
    // Reads the folder again; unsaved changes it drops are named in a notice.
    Q_INVOKABLE void reloadOutside();
    // Overwrites the changed files with the data in memory; saving goes on.
    Q_INVOKABLE void keepMine();
    [[nodiscard]] QString fallbackNotice() const;
    Q_INVOKABLE void saveWithTheseValues();
    // Shows the data folder in the desktop's file manager.
    Q_INVOKABLE void openDataFolder();

    // ---- quitting while changes are not on disk
    [[nodiscard]] int unwrittenChanges() const;
    [[nodiscard]] QString unwrittenText() const;
    // Asks for a folder and writes the whole data set there as a copy; copyFinished tells
    // how it went (the error, or cancelled when no folder was chosen).
    Q_INVOKABLE void saveCopy();

    // ---- a folder in use by another program: the data is shown read-only
    [[nodiscard]] bool readOnly() const;
    [[nodiscard]] QString readOnlyText() const;
    // True, with a notice saying why, when the data may not be changed now: a form or a
    // change calls it before it starts.
    Q_INVOKABLE bool refuseEdit();

signals:
    void pageChanged();
    void isLoadedChanged();
    void showOnboardingChanged();
    void accentColorChanged();
    void currencyChanged();
    void monthChanged();
    void folderDisplayPathChanged();
    void saveStatusChanged();
    void notice(const QString& message, const QColor& color);
    void unwrittenChangesChanged();
    void copyFinished(const QString& error, bool cancelled);

private:
    // Follows the objects the run's start-up holds now.
    void follow();
    void onStateChanged(StateParts parts);

    QPointer<Startup> m_startup;
    QPointer<AppState> m_state;
    QMetaObject::Connection m_changedConn;
    QMetaObject::Connection m_saveConn;
    QMetaObject::Connection m_refusedConn;
};

} // namespace pno
