#include "csv_storage.h"

#include "../clock.h"
#include "../text.h"
#include "preferences.h"
#include "save_queue.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

namespace pno {

namespace {

QString networthPath(const QString& folder, const QString& suffix) {
    return datafiles::filePath(folder, datafiles::DataFile::networth, suffix);
}

// The diagnostic log is standard output, one line per message, flushed so it survives a
// crash right after.
void logLine(const QString& message) {
    QString line = message;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.append(QLatin1Char('\n'));
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

// "/data/fin/" is kept as "/data/fin": file names are built as folder + "/" + name.
QString withoutTrailingSeparator(QString path) {
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace

CsvStorage::CsvStorage(Preferences& prefs, FolderPicker* picker, std::shared_ptr<FileWriter> writer,
                       QObject* parent)
    : QObject(parent), m_prefs(prefs), m_picker(picker),
      m_queue(std::make_unique<SaveQueue>(std::move(writer))) {
    connect(
        m_queue.get(), &SaveQueue::saveFinished, this,
        [this](quint64 ticket, bool ok, const QString& error) {
            emit saveFinished(ticket, ok, error);
            if (!ok)
                _checkOutside();
        },
        Qt::QueuedConnection);
    connect(
        m_queue.get(), &SaveQueue::backupFinished, this,
        [this](const QString& folder, const QString& error) {
            if (folder == m_folder)
                emit backupFinished(error);
        },
        Qt::QueuedConnection);
    m_settle = new QTimer(this);
    m_settle->setSingleShot(true);
    m_settle->setInterval(300);
    connect(m_settle, &QTimer::timeout, this, [this] {
        _watch(); // a file replaced by rename is no longer watched under its name
        _checkOutside();
    });
}

CsvStorage::~CsvStorage() {
    // The queue drains in its destructor; no result can reach us after this point.
    disconnect(m_queue.get(), nullptr, this, nullptr);
    m_queue.reset();
}

void CsvStorage::init() {
    m_onboardingDone = m_prefs.flag(kPrefOnboardingDone).value_or(false);
    _initNonIOS();
}

void CsvStorage::_initNonIOS() {
    const std::optional<QString> stored = m_prefs.text(kPrefDataFolder);
    if (!stored || stored->isEmpty() || !QFileInfo(*stored).isDir()) {
        m_needsSetup = true;
        return;
    }
    m_folder = *stored;
    m_needsSetup = false;

    const std::optional<QString> storedSuffix = m_prefs.text(kPrefFileSuffix);
    if (storedSuffix && QFileInfo(networthPath(m_folder, *storedSuffix)).isFile()) {
        m_suffix = *storedSuffix;
        return;
    }
    m_suffix = _scanForSuffix(m_folder).value_or(_timestamp());
    // Not being able to remember it only costs a scan next time, which finds the same set
    // once the state has written it.
    m_prefs.setText(kPrefFileSuffix, m_suffix);
}

std::optional<QString> CsvStorage::setFolder(const QString& path) {
    m_stamps->clear();
    m_folder = withoutTrailingSeparator(path);
    m_needsSetup = false;
    if (auto error = makeFolder(m_folder))
        return error;
    m_suffix = _scanForSuffix(m_folder).value_or(_timestamp());
    if (!m_prefs.setText(kPrefDataFolder, m_folder))
        return QStringLiteral("Could not store the data folder in the preferences");
    if (!m_prefs.setText(kPrefFileSuffix, m_suffix))
        return QStringLiteral("Could not store the file suffix in the preferences");
    return std::nullopt;
}

void CsvStorage::restoreFolder(const QString& folder, const QString& suffix) {
    m_stamps->clear();
    m_folder = folder;
    m_suffix = suffix;
    m_needsSetup = folder.isEmpty();
    if (folder.isEmpty())
        return;
    // Best effort: when the store cannot be written it still names this folder, or the
    // new one could not have been stored either.
    m_prefs.setText(kPrefDataFolder, folder);
    m_prefs.setText(kPrefFileSuffix, suffix);
}

void CsvStorage::pickFolder(FolderPicker::Done done) {
    if (!m_picker) {
        if (done)
            done(std::nullopt);
        return;
    }
    m_picker->pickFolder(kPickerTitle, std::move(done));
}

bool CsvStorage::hasData() const {
    if (m_folder.isEmpty())
        return false;
    // A directory of that name is no data set.
    return QFileInfo(networthPath(m_folder, m_suffix)).isFile();
}

std::optional<QString> CsvStorage::claimFolder() {
    if (m_folder.isEmpty())
        return QStringLiteral("No data folder has been chosen");
    if (auto refused = m_lock.acquire(m_folder))
        return refused;
    const Recovery recovery = recoverInterruptedSave(m_folder, m_suffix);
    if (recovery.replaced > 0)
        logLine(QStringLiteral("PNO finished an interrupted save in %1 (%2 files)")
                    .arg(m_folder, QString::number(recovery.replaced)));
    if (recovery.error)
        logLine(QStringLiteral("PNO could not finish an interrupted save: ") + *recovery.error);
    _watch();
    return std::nullopt;
}

void CsvStorage::_watch() {
    if (!m_watcher) {
        m_watcher = new QFileSystemWatcher(this);
        connect(m_watcher, &QFileSystemWatcher::fileChanged, m_settle, qOverload<>(&QTimer::start));
        connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_settle,
                qOverload<>(&QTimer::start));
    }
    QStringList wanted;
    if (m_lock.holds(m_folder)) {
        wanted.append(m_folder);
        for (datafiles::DataFile file : datafiles::kAllFiles) {
            const QString path = datafiles::filePath(m_folder, file, m_suffix);
            if (QFileInfo(path).isFile())
                wanted.append(path);
        }
    }
    QStringList watched = m_watcher->files() + m_watcher->directories();
    QStringList stale;
    for (const QString& p : std::as_const(watched))
        if (!wanted.contains(p))
            stale.append(p);
    if (!stale.isEmpty())
        m_watcher->removePaths(stale);
    QStringList fresh;
    for (const QString& p : std::as_const(wanted))
        if (!watched.contains(p))
            fresh.append(p);
    if (!fresh.isEmpty())
        m_watcher->addPaths(fresh);
}

void CsvStorage::_checkOutside() {
    if (!m_lock.holds(m_folder))
        return;
    if (const QStringList changed = m_stamps->changedFiles(); !changed.isEmpty())
        emit outsideChange(changed);
}

void CsvStorage::markOnboardingDone() {
    // Set first: the slides must not come back even when the store cannot be written.
    m_onboardingDone = true;
    m_prefs.setFlag(kPrefOnboardingDone, true);
}

QString CsvStorage::folderDisplay() const {
    return displayPath(m_folder, QString::fromLocal8Bit(qgetenv("HOME")));
}

StorageData CsvStorage::load(LoadReport* report) const {
    if (m_folder.isEmpty()) {
        if (report)
            report->files.clear();
        return StorageData{};
    }
    m_stamps->clear();
    return loadDataSet(m_folder, m_suffix, report, m_stamps.get());
}

quint64 CsvStorage::save(const StorageData& data) {
    const auto backup =
        std::exchange(m_backUpNext, false) ? SaveJob::Backup::now : SaveJob::Backup::daily;
    SaveJob job{m_folder, m_suffix, data, m_stamps, backup, Clock::now()};
    return m_queue->request(std::move(job));
}

std::optional<QString> CsvStorage::saveAndWait(const StorageData& data) {
    return m_queue->waitFor(save(data));
}

void CsvStorage::waitForSaves() {
    m_queue->waitForIdle();
}

std::optional<QString> CsvStorage::_scanForSuffix(const QString& path) {
    if (!QFileInfo(path).isDir())
        return std::nullopt;
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(fs::path(QFile::encodeName(path).toStdString()), ec);
    // Entries in the order the file system lists them: the first match wins.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code statError;
        if (!it->is_regular_file(statError)) // follows links, so a link to a file counts
            continue;
        const QString name = QFile::decodeName(it->path().filename().native().c_str());
        if (name.startsWith(QLatin1String("networth_")) && name.endsWith(QLatin1String(".csv")))
            return name.sliced(8, name.size() - 12);
    }
    if (ec) {
        logLine(QStringLiteral("PNO _scanForSuffix error: ") + path + QStringLiteral(": ") +
                QString::fromStdString(ec.message()));
    }
    return std::nullopt;
}

QString CsvStorage::_timestamp() {
    const QDateTime now = Clock::now();
    const QDate d = now.date();
    const QTime t = now.time();
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return QStringLiteral("_") + QString::number(d.year()) + two(d.month()) + two(d.day()) +
           QStringLiteral("_") + two(t.hour()) + two(t.minute()) + two(t.second());
}

// ---- whether a folder can hold the data set

} // namespace pno

#include <QDir>
#include <QTemporaryFile>

namespace pno {

namespace {

// Permission bits do not tell the whole story (read-only mounts, ACLs, immutable folders):
// try to make a file. Gives the system's reason when that fails.
std::optional<QString> writeRefusal(const QString& folder) {
    QTemporaryFile probe(folder + QStringLiteral("/.pennaro-write-check-XXXXXX"));
    if (probe.open())
        return std::nullopt;
    if (isOnReadOnlyDisk(folder))
        return kReadOnlyDisk;
    return probe.errorString();
}

} // namespace

std::optional<QString> checkDataFolder(const QString& path) {
    if (path.trimmed().isEmpty() || !QDir::isAbsolutePath(path))
        return QStringLiteral("\"%1\" is not a full path to a folder.").arg(path);
    const QString folder = withoutTrailingSeparator(QDir::cleanPath(path));
    const QFileInfo info(folder);

    if (!info.exists()) {
        if (info.isSymLink())
            return QStringLiteral("%1 is a link to something that does not exist.").arg(folder);
        // It is made when adopted: the nearest folder that exists must take a new entry.
        QString parent = folder;
        do {
            parent = QFileInfo(parent).path();
        } while (!QFileInfo::exists(parent) && parent != QFileInfo(parent).path());
        if (!QFileInfo(parent).isDir())
            return QStringLiteral("%1 cannot be created: %2 is a file, not a folder.")
                .arg(folder, parent);
        if (const auto why = writeRefusal(parent))
            return QStringLiteral("%1 cannot be created in %2: %3.").arg(folder, parent, *why);
        return std::nullopt;
    }
    if (!info.isDir())
        return QStringLiteral("%1 is a file, not a folder.").arg(folder);
    if (const auto why = writeRefusal(folder))
        return QStringLiteral("Pennaro cannot write to %1: %2.").arg(folder, *why);

    const std::optional<QString> suffix = CsvStorage::_scanForSuffix(folder);
    if (!suffix)
        return std::nullopt;
    for (datafiles::DataFile file : datafiles::kAllFiles) {
        const QString name = datafiles::filePath(folder, file, *suffix);
        const QFileInfo data(name);
        if (!data.exists()) // missing files read as empty; a dangling link is missing too
            continue;
        // Not opened unless regular: a named pipe would block the read.
        if (!data.isFile())
            return QStringLiteral("Pennaro cannot read %1: it is not a regular file.").arg(name);
        QFile in(name);
        if (!in.open(QIODevice::ReadOnly))
            return QStringLiteral("Pennaro cannot read %1: %2.").arg(name, in.errorString());
    }
    return std::nullopt;
}

} // namespace pno
