#include "file_stamps.h"

#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>

namespace pno {

namespace {

size_t hashOf(const QByteArray& bytes) {
    return qHashBits(bytes.constData(), size_t(bytes.size()), 0);
}

} // namespace

void FileStamps::clear() {
    std::lock_guard lock(m_mutex);
    m_stamps.clear();
}

FileStamps::Stamp FileStamps::stampOf(const QString& path, const QByteArray& bytes) {
    const QFileInfo info(path);
    Stamp s;
    s.exists = info.isFile();
    s.size = info.size();
    s.modified = info.lastModified();
    s.hash = hashOf(bytes);
    return s;
}

void FileStamps::remember(const QString& path, const QByteArray& bytes) {
    const Stamp s = stampOf(path, bytes);
    std::lock_guard lock(m_mutex);
    m_stamps.insert(path, s);
}

void FileStamps::rememberMissing(const QString& path) {
    std::lock_guard lock(m_mutex);
    m_stamps.insert(path, Stamp{});
}

void FileStamps::acceptCurrent() {
    std::lock_guard lock(m_mutex);
    for (auto it = m_stamps.begin(); it != m_stamps.end(); ++it) {
        QFile file(it.key());
        if (file.open(QIODevice::ReadOnly))
            it.value() = stampOf(it.key(), file.readAll());
        else
            it.value() = Stamp{};
    }
}

bool FileStamps::isChanged(const QString& path, Stamp& stamp) const {
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    if (!stamp.exists)
        return true; // appeared where there was none
    if (info.size() == stamp.size && info.lastModified() == stamp.modified)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray bytes = file.readAll();
    if (hashOf(bytes) != stamp.hash)
        return true;
    // Same content, touched: remember the new time so the next check is cheap again.
    stamp.size = info.size();
    stamp.modified = info.lastModified();
    return false;
}

QStringList FileStamps::changedFiles() {
    std::lock_guard replacing(m_replaceMutex);
    std::lock_guard lock(m_mutex);
    QStringList names;
    for (auto it = m_stamps.begin(); it != m_stamps.end(); ++it) {
        if (isChanged(it.key(), it.value()))
            names.append(QFileInfo(it.key()).fileName());
    }
    names.sort();
    return names;
}

} // namespace pno
