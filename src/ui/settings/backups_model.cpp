/*
 * Lists the backups found in the storage folder as maps for QML, and restores one through
 * AppState. reload rebuilds the whole list from backups::list and emits backupsChanged only when
 * the result differs. refresh, which both constructors call with the watched parts, just calls
 * reload. The summary, question and notice texts are built from the backup count limit and from
 * whenText of a backup name.
 */
#include "backups_model.h"

#include "app_state.h"
#include "storage/backups.h"
#include "storage/csv_storage.h"

#include <QLocale>
#include <QVariantMap>

namespace pno {

namespace {
// Joins number and word with a space, so 3 and "income" give "3 income"; there is no singular
// form, so 1 gives "1 net-worth".
QString items(qsizetype n, const char* kind) {
    return QStringLiteral("%1 %2").arg(QString::number(n), QLatin1String(kind));
}
} // namespace

BackupsModel::BackupsModel(QObject* parent) : ViewModel(StatePart::Loaded, parent) {
    refresh(watchedParts());
}

BackupsModel::BackupsModel(AppState* state, QObject* parent)
    : ViewModel(state, StatePart::Loaded, parent) {
    refresh(watchedParts());
}

void BackupsModel::refresh(StateParts) {
    reload();
}

void BackupsModel::reload() {
    QVariantList list;
    const AppState* s = state();
    // Without a state, a storage or a folder, the list stays empty. That still replaces a
    // non-empty old list and notifies.
    if (s && s->storage() && !s->storage()->folder().isEmpty()) {
        for (const backups::BackupInfo& b : backups::list(s->storage()->folder())) {
            list.append(QVariantMap{
                {QStringLiteral("name"), b.name},
                {QStringLiteral("dateText"),
                 QLocale::c().toString(b.when.date(), QStringLiteral("ddd d MMM yyyy"))},
                {QStringLiteral("timeText"), b.when.toString(QStringLiteral("HH:mm:ss"))},
                {QStringLiteral("countsText"),
                 items(b.nwItems, "net-worth") + QStringLiteral(" · ") +
                     items(b.incItems, "income") + QStringLiteral(" · ") +
                     items(b.expItems, "expense items")},
            });
        }
    }
    // Comparing whole lists keeps QML from rebuilding its view when a reload found nothing new.
    if (list == m_backups)
        return;
    m_backups = list;
    emit backupsChanged();
}

QString BackupsModel::summary() const {
    if (m_backups.isEmpty())
        return QStringLiteral("No backups yet. Before the first save of each day the data files "
                              "are copied into the folder's \"backups\" folder.");
    return QStringLiteral("Made before the first save of each day and before a restore; the "
                          "newest %1 are kept in the data folder's \"backups\" folder.")
        .arg(backups::kKept);
}

QString BackupsModel::whenText(const QString& name) {
    return backups::whenText(name);
}

QString BackupsModel::restoreQuestion(const QString& name) const {
    return QStringLiteral("Replace your data with the backup of %1? What you have now is backed "
                          "up first.")
        .arg(whenText(name));
}

QString BackupsModel::restore(const QString& name) {
    AppState* s = state();
    if (!s)
        return QStringLiteral("No data folder has been set up yet");
    // restoreBackup returns a reason only when it refuses; an empty optional means the restore
    // went through.
    if (const std::optional<QString> refused = s->restoreBackup(name))
        return *refused;
    return QStringLiteral("Restored the backup of %1").arg(whenText(name));
}

} // namespace pno
