#pragma once

#include "view_model.h"

#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace pno {

// The Settings "Backups" sheet: the backups of the data folder, newest first, and restoring
// one. The list is read when asked (reload()), not on every change of the data.
class BackupsModel : public pno::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // [{name, dateText, timeText, countsText}]
    Q_PROPERTY(QVariantList backups READ backups NOTIFY backupsChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY backupsChanged)
public:
    explicit BackupsModel(QObject* parent = nullptr);
    BackupsModel(AppState* state, QObject* parent);

    [[nodiscard]] QVariantList backups() const { return m_backups; }
    // "14 backups, newest first" or "No backups yet ...".
    [[nodiscard]] QString summary() const;

    Q_INVOKABLE void reload();
    // The question asked before a restore.
    Q_INVOKABLE QString restoreQuestion(const QString& name) const;
    // Replaces the data set with the backup through the normal save (which first backs up
    // the files it replaces). The notice to show: what was restored, or why not.
    Q_INVOKABLE QString restore(const QString& name);
    // "Wednesday 15 January 2025, 09:30"-style words for a backup's name.
    [[nodiscard]] static QString whenText(const QString& name);

signals:
    void backupsChanged();

protected:
    void refresh(StateParts parts) override;

private:
    QVariantList m_backups;
};

} // namespace pno
