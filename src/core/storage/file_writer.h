#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace pno {

// Writes one whole file. Called on the save thread. Returns the file system's error text on
// failure, without the path (callers name the file).
class FileWriter {
public:
    virtual ~FileWriter() = default;
    [[nodiscard]] virtual std::optional<QString> writeFile(const QString& path,
                                                           const QByteArray& bytes) = 0;
};

// Replaces the file atomically (QSaveFile: temporary file, flush, rename), so a crash,
// a kill or a full disk mid-write leaves the previous file whole.
class AtomicFileWriter final : public FileWriter {
public:
    [[nodiscard]] std::optional<QString> writeFile(const QString& path,
                                                   const QByteArray& bytes) override;
};

} // namespace pno
