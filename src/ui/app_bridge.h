#pragma once

// QML singleton `App` (import Pennaro):
//   properties: page, pageTitle, bodyPage, isLoaded, showOnboarding, accentColor (color), currency,
//               curMonth, monthIdx, folderDisplayPath, saveWarning (empty when all is well)
//   invokables: setPage(key), dismissOnboarding(), formatAmount(value), currencySymbol(code),
//               notify(message, color), waitForSaves()
//   signals:    notice(message, color) — the frame shows it as a floating notice for 3 s
//   outside changes: outsideChangeNotice ("<file> was changed outside Pennaro", empty when
//               none), reloadOutside(), keepMine()

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace pno {

class AppState;
class CsvStorage;

class AppBridge : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(App)
    QML_SINGLETON

    Q_PROPERTY(QString page READ page NOTIFY changed)
    Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY changed)
    Q_PROPERTY(QString bodyPage READ bodyPage NOTIFY changed)
    Q_PROPERTY(bool isLoaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(bool showOnboarding READ showOnboarding NOTIFY showOnboardingChanged)
    Q_PROPERTY(QColor accentColor READ accentColor NOTIFY changed)
    Q_PROPERTY(QString currency READ currency NOTIFY changed)
    Q_PROPERTY(int monthIdx READ monthIdx NOTIFY changed)
    Q_PROPERTY(QString curMonth READ curMonth NOTIFY changed)
    Q_PROPERTY(QString folderDisplayPath READ folderDisplayPath NOTIFY changed)
    Q_PROPERTY(QString saveWarning READ saveWarning NOTIFY saveStatusChanged)
    // ---- files changed outside while the folder is open
    Q_PROPERTY(QString outsideChangeNotice READ outsideChangeNotice NOTIFY saveStatusChanged)

public:
    // No default argument: QML must build the singleton through create().
    explicit AppBridge(QObject* parent);

    static AppBridge* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    // Follows the objects AppContext::current() holds now; a test that swaps them calls this.
    void rebind();

    [[nodiscard]] QString page() const;
    [[nodiscard]] QString pageTitle() const;
    [[nodiscard]] QString bodyPage() const; // the page shown: unknown keys show the dashboard
    [[nodiscard]] bool isLoaded() const;
    [[nodiscard]] bool showOnboarding() const { return m_showOnboarding; }
    [[nodiscard]] QColor accentColor() const;
    [[nodiscard]] QString currency() const;
    [[nodiscard]] int monthIdx() const;
    [[nodiscard]] QString curMonth() const;
    [[nodiscard]] QString folderDisplayPath() const;
    [[nodiscard]] QString saveWarning() const;

    Q_INVOKABLE void setPage(const QString& key);
    Q_INVOKABLE void dismissOnboarding();
    Q_INVOKABLE QString formatAmount(double amount) const;
    Q_INVOKABLE QString currencySymbol(const QString& code = QString()) const;
    Q_INVOKABLE void notify(const QString& message, const QColor& color);
    Q_INVOKABLE void waitForSaves();

    // ---- files changed outside while the folder is open: saves wait for one of these.
    [[nodiscard]] QString outsideChangeNotice() const;
    // Reads the folder again; unsaved changes it drops are named in a notice.
    Q_INVOKABLE void reloadOutside();
    // Overwrites the changed files with the data in memory; saving goes on.
    Q_INVOKABLE void keepMine();

signals:
    void changed();
    void saveStatusChanged();
    void showOnboardingChanged();
    void notice(const QString& message, const QColor& color);

private:
    QPointer<AppState> m_state;
    CsvStorage* m_storage = nullptr;
    bool m_showOnboarding = false;
    QMetaObject::Connection m_changedConn;
    QMetaObject::Connection m_saveConn;
};

} // namespace pno
