#pragma once

#include <QString>

#include <optional>

namespace pno {

// Record ids travel to QML as decimal text: a JavaScript number cannot hold every 64-bit id.
[[nodiscard]] inline QString idKey(qint64 id) {
    return QString::number(id);
}

[[nodiscard]] inline std::optional<qint64> keyId(const QString& key) {
    bool ok = false;
    const qint64 id = key.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return id;
}

} // namespace pno
