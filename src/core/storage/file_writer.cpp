#include "file_writer.h"

#include <QSaveFile>

namespace pno {

std::optional<QString> AtomicFileWriter::writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Writing in place would lose the old file on a failure, the one thing this must avoid.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace pno
