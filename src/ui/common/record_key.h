#pragma once

#include <QList>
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

// A new record's id: the clock's milliseconds, moved on past any id the list already holds, so
// two records made within one millisecond never share an id.
template <typename Record>
[[nodiscard]] qint64 freshId(qint64 nowMillis, const QList<Record>& existing) {
    qint64 id = nowMillis;
    for (bool taken = true; taken;) {
        taken = false;
        for (const Record& r : existing) {
            if (r.id == id) {
                ++id;
                taken = true;
                break;
            }
        }
    }
    return id;
}

} // namespace pno
