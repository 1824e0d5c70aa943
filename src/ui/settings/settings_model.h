#pragma once

#include "app_constants.h"
#include "view_model.h"

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pno {

// The currency tiles: code, symbol, name (the tooltip) and whether it is the chosen one.
class CurrencyOptionsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { CodeRole = Qt::UserRole + 1, SymbolRole, NameRole, SelectedRole };

    explicit CurrencyOptionsModel(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] int indexOf(const QString& code) const;
    [[nodiscard]] QString selectedCode() const { return m_selected; }
    void setSelectedCode(const QString& code);

private:
    QString m_selected;
};

// The accent swatches, in their offered order, with the chosen one marked.
class AccentOptionsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { SwatchColorRole = Qt::UserRole + 1, SelectedRole };

    explicit AccentOptionsModel(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] int indexOf(quint32 argb) const;
    void setSelectedArgb(quint32 argb);

private:
    quint32 m_selected = 0;
};

// The terms and privacy rows: title, full address and the address as shown.
class SettingsLinksModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { TitleRole = Qt::UserRole + 1, AddressRole, ShownAddressRole };

    struct Link {
        QString title;
        QString address;
    };

    explicit SettingsLinksModel(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const QList<Link>& links() const { return m_links; }
    // The address without a leading "https://".
    [[nodiscard]] static QString shownAddress(const QString& address);

private:
    QList<Link> m_links;
};

// What the settings page shows and does. Every choice goes through AppState::setTweaks, so it is
// saved at once and every screen follows it.
class SettingsModel : public pno::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pno::CurrencyOptionsModel* currencies READ currencies CONSTANT)
    Q_PROPERTY(pno::AccentOptionsModel* accents READ accents CONSTANT)
    Q_PROPERTY(pno::SettingsLinksModel* links READ links CONSTANT)
    Q_PROPERTY(QString currency READ currency NOTIFY changed)
    Q_PROPERTY(QColor accentColor READ accentColor NOTIFY changed)
    Q_PROPERTY(QString folderDisplayPath READ folderDisplayPath NOTIFY changed)
    Q_PROPERTY(bool changingFolder READ changingFolder NOTIFY changingFolderChanged)
    Q_PROPERTY(QString folderError READ folderError NOTIFY folderErrorChanged)
    Q_PROPERTY(QString productName READ productName CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
public:
    // Binds to the state of the current AppContext.
    explicit SettingsModel(QObject* parent = nullptr);
    explicit SettingsModel(AppState* state, QObject* parent = nullptr);
    ~SettingsModel() override;

    [[nodiscard]] CurrencyOptionsModel* currencies() { return &m_currencies; }
    [[nodiscard]] AccentOptionsModel* accents() { return &m_accents; }
    [[nodiscard]] SettingsLinksModel* links() { return &m_links; }
    [[nodiscard]] QString currency() const;
    [[nodiscard]] QColor accentColor() const;
    [[nodiscard]] QString folderDisplayPath() const;
    [[nodiscard]] bool changingFolder() const { return m_changingFolder; }
    [[nodiscard]] QString folderError() const { return m_folderError; }
    [[nodiscard]] static QString productName();
    [[nodiscard]] static QString version();

    // Saves the tweaks with this currency, also when it is already the chosen one. Codes that
    // are not offered are refused (returns false) and change nothing.
    Q_INVOKABLE bool chooseCurrency(const QString& code);
    // The same for one of the offered accent colours.
    Q_INVOKABLE bool chooseAccent(const QColor& color);
    // Asks for a folder and switches to it; folderNotice reports a completed switch.
    Q_INVOKABLE void changeFolder();
    // Copies the link's full address to the clipboard and returns the message to show, or an
    // empty text for an index that names no link.
    Q_INVOKABLE QString copyLink(int index);

    static inline const QString kLoadedNotice = QStringLiteral("Data loaded from new folder");
    static inline const QString kResetNotice =
        QStringLiteral("New folder ready \u2014 no existing data found");
    static inline const QColor kLoadedNoticeColor = QColor::fromRgba(kColorPositive);
    static inline const QColor kResetNoticeColor = QColor::fromRgba(kColorBlueGrey);

signals:
    void changed();
    void changingFolderChanged();
    void folderErrorChanged();
    void folderNotice(const QString& message, const QColor& color);
    void linkCopied(const QString& message);

protected:
    void refresh(StateParts parts) override;

private:
    void setChangingFolder(bool on);
    void setFolderError(const QString& error);

    CurrencyOptionsModel m_currencies;
    AccentOptionsModel m_accents;
    SettingsLinksModel m_links;
    bool m_changingFolder = false;
    QString m_folderError;
};

} // namespace pno
