#pragma once

#include "../models.h"
#include "data_set_io.h"
#include "file_stamps.h"
#include "file_writer.h"
#include "folder_lock.h"
#include "folder_picker.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QFileSystemWatcher;
class QTimer;

#include <memory>
#include <optional>

namespace pno {

class Preferences;
class SaveQueue;

// The one object that knows where the data lives: the data folder and file-name suffix,
// remembered in the preferences; loading and saving the whole file set.
class CsvStorage : public QObject {
    Q_OBJECT
public:
    CsvStorage(Preferences& prefs, FolderPicker* picker,
               std::shared_ptr<FileWriter> writer = std::make_shared<AtomicFileWriter>(),
               QObject* parent = nullptr);
    ~CsvStorage() override;

    // Reads the preferences and settles folder, suffix and needsSetup. Call once.
    void init();

    [[nodiscard]] QString folder() const { return m_folder; }
    [[nodiscard]] QString suffix() const { return m_suffix; }
    [[nodiscard]] bool needsSetup() const { return m_needsSetup; }
    [[nodiscard]] bool onboardingDone() const { return m_onboardingDone; }

    // Adopts a folder: creates it, finds its data set's suffix or makes a new one, and
    // remembers both. Returns the error text when the folder cannot be created or a
    // preference cannot be stored (fields set before the failure keep their values).
    std::optional<QString> setFolder(const QString& path);

    // Points the storage back at a folder and suffix it used before, after adopting another
    // folder failed half-way; the preferences follow so the next start opens the same set.
    void restoreFolder(const QString& folder, const QString& suffix);

    // Shows the chooser titled "Choose data folder for Pennaro". Changes nothing.
    void pickFolder(FolderPicker::Done done);

    [[nodiscard]] bool hasData() const;
    void markOnboardingDone();
    [[nodiscard]] QString folderDisplay() const; // home shown as "~"

    [[nodiscard]] StorageData load(LoadReport* report = nullptr) const;

    // Starts a background save of the snapshot to the current folder and suffix and
    // returns its ticket; saveFinished reports the outcome on this object's thread.
    quint64 save(const StorageData& data);
    // Saves and blocks until this save is on disk; returns the error, if any.
    std::optional<QString> saveAndWait(const StorageData& data);
    void waitForSaves();
    // The next save first backs up the files on disk, whether or not the day has a backup
    // (a restore). Every other save backs up when it is the day's first.
    void backUpBeforeNextSave() { m_backUpNext = true; }

    // Takes the folder's lock for this run, then finishes or cleans up a save that a crash
    // interrupted, and starts watching the files for outside changes. Returns the message
    // for the user when another program holds the folder: nothing may be written then.
    std::optional<QString> claimFolder();
    [[nodiscard]] bool holdsFolder() const { return m_lock.holds(m_folder); }
    // Files of the data set changed by someone else since this program read or wrote them.
    [[nodiscard]] QStringList outsideChanges() const { return m_stamps->changedFiles(); }
    // Takes the files as they are now as read, so the next save overwrites them.
    void acceptOutsideChanges() { m_stamps->acceptCurrent(); }

    // The suffix of the first "networth_*.csv" file in the folder, if any.
    [[nodiscard]] static std::optional<QString> _scanForSuffix(const QString& path);
    // "_YYYYMMDD_HHMMSS" from the local clock.
    [[nodiscard]] static QString _timestamp();

    static inline const QString kPickerTitle = QStringLiteral("Choose data folder for Pennaro");

signals:
    void saveFinished(quint64 ticket, bool ok, const QString& error);
    // Some files of the data set were changed by someone else (names without the folder).
    void outsideChange(const QStringList& names);
    // A backup before a save failed (error) or succeeded again (empty).
    void backupFinished(const QString& error);

private:
    void _initNonIOS();
    void _watch();
    void _checkOutside();

    Preferences& m_prefs;
    FolderPicker* m_picker;
    std::unique_ptr<SaveQueue> m_queue;
    std::shared_ptr<FileStamps> m_stamps = std::make_shared<FileStamps>();
    FolderLock m_lock;
    QFileSystemWatcher* m_watcher = nullptr;
    QTimer* m_settle = nullptr; // lets a burst of file events settle into one check
    QString m_folder;
    QString m_suffix;
    bool m_needsSetup = false;
    bool m_onboardingDone = false;
    bool m_backUpNext = false;
};

// ---- whether a folder can hold the data set

// Why `path` cannot hold a data set, or nothing when it can. It can when it is an absolute
// path that is a folder or can be created as one, new files can be written in it, and every
// file of the data set found in it (by the same scan that adopting the folder makes) is a
// regular file that can be read: a file that cannot be read would be lost on the first save.
// Changes nothing on disk. The message names the folder or file once, as an absolute path.
[[nodiscard]] std::optional<QString> checkDataFolder(const QString& path);

} // namespace pno
