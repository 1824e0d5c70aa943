/*
 * Backs the settings page. Three list models hold the currency tiles, the accent swatches and the
 * two link rows, and SettingsModel owns them and exposes the chosen currency, accent and folder
 * read from AppState. refresh pushes the current tweaks into the two option models, so only the
 * rows whose selection flipped emit dataChanged, and then emits changed for every property bound
 * to it. The choose methods check a value against the offered lists before writing new tweaks.
 * changeFolder runs an asynchronous pick and reports through folderError or folderNotice.
 */
#include "settings_model.h"

#include "app_constants.h"
#include "app_state.h"
#include "formatters.h"
#include "version.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

namespace pno {

namespace {

const QString kHttps = QStringLiteral("https://");

} // namespace

// ---- currencies

CurrencyOptionsModel::CurrencyOptionsModel(QObject* parent) : QAbstractListModel(parent) {}

int CurrencyOptionsModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: any valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(kCurrencies.size());
}

QVariant CurrencyOptionsModel::data(const QModelIndex& index, int role) const {
    // checkIndex turns away child indexes and rows outside the list, so the row below can index
    // kCurrencies directly.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CurrencyInfo& c = kCurrencies[static_cast<size_t>(index.row())];
    // Selection compares this QString form of the code, so m_selected must hold exactly this
    // spelling to mark a row.
    const QString code = QString::fromLatin1(c.code);
    switch (role) {
    case CodeRole:
        return code;
    case SymbolRole:
        return QString::fromUtf8(c.symbol);
    case NameRole:
        return QString::fromUtf8(c.name);
    case SelectedRole:
        return code == m_selected;
    default:
        return {};
    }
}

QHash<int, QByteArray> CurrencyOptionsModel::roleNames() const {
    return {
        {CodeRole, "code"}, {SymbolRole, "symbol"}, {NameRole, "name"}, {SelectedRole, "selected"}};
}

// Linear scan. It returns -1 for any code not in kCurrencies, and chooseCurrency uses that to
// refuse the code.
int CurrencyOptionsModel::indexOf(const QString& code) const {
    for (size_t i = 0; i < kCurrencies.size(); ++i) {
        if (code == QLatin1String(kCurrencies[i].code))
            return static_cast<int>(i);
    }
    return -1;
}

void CurrencyOptionsModel::setSelectedCode(const QString& code) {
    if (code == m_selected)
        return;
    // Only the old and new rows repaint. Moving from row 2 to row 5 emits dataChanged for rows 2
    // and 5, and a value not in the list adds no row.
    const int before = indexOf(m_selected);
    m_selected = code;
    const int after = indexOf(code);
    for (int row : {before, after}) {
        if (row >= 0)
            emit dataChanged(index(row), index(row), {SelectedRole});
    }
}

// ---- accents

AccentOptionsModel::AccentOptionsModel(QObject* parent) : QAbstractListModel(parent) {}

int AccentOptionsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(kAccentColors.size());
}

QVariant AccentOptionsModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // Colours are compared as exact ARGB integers, so a swatch counts as selected only when its
    // alpha matches too.
    const quint32 argb = kAccentColors[static_cast<size_t>(index.row())];
    switch (role) {
    case SwatchColorRole:
        return QColor::fromRgba(argb);
    case SelectedRole:
        return argb == m_selected;
    default:
        return {};
    }
}

QHash<int, QByteArray> AccentOptionsModel::roleNames() const {
    return {{SwatchColorRole, "swatchColor"}, {SelectedRole, "selected"}};
}

int AccentOptionsModel::indexOf(quint32 argb) const {
    for (size_t i = 0; i < kAccentColors.size(); ++i) {
        if (kAccentColors[i] == argb)
            return static_cast<int>(i);
    }
    return -1;
}

void AccentOptionsModel::setSelectedArgb(quint32 argb) {
    if (argb == m_selected)
        return;
    // Same two-row update as the currency tiles: the swatch losing the mark and the swatch gaining
    // it are each repainted once.
    const int before = indexOf(m_selected);
    m_selected = argb;
    const int after = indexOf(argb);
    for (int row : {before, after}) {
        if (row >= 0)
            emit dataChanged(index(row), index(row), {SelectedRole});
    }
}

// ---- links

SettingsLinksModel::SettingsLinksModel(QObject* parent)
    : QAbstractListModel(parent), m_links{{QStringLiteral("Terms and Conditions"),
                                           QString::fromLatin1(kTermsUrl)},
                                          {QStringLiteral("Privacy Policy"),
                                           QString::fromLatin1(kPrivacyUrl)}} {}

int SettingsLinksModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_links.size());
}

QVariant SettingsLinksModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // checkIndex has already kept the row within m_links.
    const Link& link = m_links.at(index.row());
    switch (role) {
    case TitleRole:
        return link.title;
    case AddressRole:
        return link.address;
    case ShownAddressRole:
        return shownAddress(link.address);
    default:
        return {};
    }
}

QHash<int, QByteArray> SettingsLinksModel::roleNames() const {
    return {{TitleRole, "title"}, {AddressRole, "address"}, {ShownAddressRole, "shownAddress"}};
}

// Strips only an exact, case-sensitive kHttps prefix; any other text comes back unchanged.
QString SettingsLinksModel::shownAddress(const QString& address) {
    return address.startsWith(kHttps) ? address.mid(kHttps.size()) : address;
}

// ---- the page

namespace {

// The folder shown comes with a new data set, which always brings Loaded.
constexpr StateParts kWatched{StatePart::Settings | StatePart::Loaded};

} // namespace

SettingsModel::SettingsModel(QObject* parent)
    : ViewModel(kWatched, parent), m_currencies(this), m_accents(this), m_links(this) {
    // Runs refresh once, so the option models mark the current choices before QML first reads
    // them.
    refresh(watchedParts());
}

SettingsModel::SettingsModel(AppState* state, QObject* parent)
    : ViewModel(state, kWatched, parent), m_currencies(this), m_accents(this), m_links(this) {
    refresh(watchedParts());
}

SettingsModel::~SettingsModel() = default;

QString SettingsModel::currency() const {
    // Without a state, the page shows an empty currency and the default accent below.
    return state() ? state()->tweaks().currency : QString();
}

QColor SettingsModel::accentColor() const {
    return QColor::fromRgba(state() ? state()->tweaks().accentColor : kDefaultAccentColor);
}

QString SettingsModel::folderDisplayPath() const {
    return state() ? state()->folderDisplayPath() : QString();
}

QString SettingsModel::productName() {
    return QStringLiteral("Pennaro");
}

QString SettingsModel::version() {
    return QString::fromLatin1(kAppVersion);
}

bool SettingsModel::chooseCurrency(const QString& code) {
    AppState* s = state();
    // The offered list is the gate: an unknown code is refused before any state changes.
    if (!s || m_currencies.indexOf(code) < 0)
        return false;
    s->setTweaks(s->tweaks().copyWith(std::nullopt, code));
    return true;
}

bool SettingsModel::chooseAccent(const QColor& color) {
    AppState* s = state();
    if (!s || !color.isValid())
        return false;
    // rgba() gives the same ARGB integer the swatch table holds, so a colour taken from a swatch's
    // swatchColor role matches its entry exactly.
    const quint32 argb = color.rgba();
    if (m_accents.indexOf(argb) < 0)
        return false;
    s->setTweaks(s->tweaks().copyWith(argb));
    return true;
}

void SettingsModel::changeFolder() {
    AppState* s = state();
    // m_changingFolder keeps a second chooser from opening while one answer is still pending.
    if (!s || m_changingFolder)
        return;
    // The old error is cleared before asking, so a stale message never sits beside a new attempt.
    setFolderError({});
    setChangingFolder(true);
    // The chooser may answer after this page has gone; only a live model reports.
    QPointer<SettingsModel> self(this);
    // The busy flag is cleared first, so every answer ends the busy state, including one with no
    // result and an empty error, which shows nothing.
    s->pickAndChangeFolder([self](std::optional<FolderChangeResult> result, const QString& error) {
        if (!self)
            return;
        self->setChangingFolder(false);
        if (!result) {
            // The message says what is wrong with the folder and names it.
            if (!error.isEmpty())
                self->setFolderError(error);
            return;
        }
        // Any result other than loaded is reported with the reset notice and colour.
        if (*result == FolderChangeResult::loaded)
            emit self->folderNotice(kLoadedNotice, kLoadedNoticeColor);
        else
            emit self->folderNotice(kResetNotice, kResetNoticeColor);
    });
}

QString SettingsModel::copyLink(int index) {
    const auto& links = m_links.links();
    // An index outside the links returns an empty text and emits nothing.
    if (index < 0 || index >= links.size())
        return {};
    const auto& link = links.at(index);
    // Without a clipboard, the message is still emitted and returned.
    if (auto* clipboard = QGuiApplication::clipboard())
        clipboard->setText(link.address);
    const QString message = link.title + QStringLiteral(" link copied: ") + link.address;
    emit linkCopied(message);
    return message;
}

// Ignores which parts changed: every watched change re-syncs both selections and re-reads every
// property tied to changed. Without a state the selections stay as they were.
void SettingsModel::refresh(StateParts /*parts*/) {
    if (const AppState* s = state()) {
        m_currencies.setSelectedCode(s->tweaks().currency);
        m_accents.setSelectedArgb(s->tweaks().accentColor);
    }
    emit changed();
}

void SettingsModel::setChangingFolder(bool on) {
    // Each setter signals only on a real change, so QML bindings do not re-evaluate for repeated
    // values.
    if (on == m_changingFolder)
        return;
    m_changingFolder = on;
    emit changingFolderChanged();
}

void SettingsModel::setFolderError(const QString& error) {
    if (error == m_folderError)
        return;
    m_folderError = error;
    emit folderErrorChanged();
}

} // namespace pno
