#include "preferences.h"

#include <QSettings>

namespace pno {

namespace {

// Each setter writes to disk before returning, so its result tells whether the value was stored.
class SystemPreferences final : public Preferences {
public:
    SystemPreferences() : m_settings(QStringLiteral("Pennaro"), QStringLiteral("Pennaro")) {}

    std::optional<QString> text(const QString& key) const override {
        // Checks contains first, so a key that was never set gives nothing rather than an empty
        // string or false.
        if (!m_settings.contains(key))
            return std::nullopt;
        return m_settings.value(key).toString();
    }

    std::optional<bool> flag(const QString& key) const override {
        if (!m_settings.contains(key))
            return std::nullopt;
        return m_settings.value(key).toBool();
    }

    bool setText(const QString& key, const QString& value) override { return store(key, value); }

    bool setFlag(const QString& key, bool value) override { return store(key, value); }

private:
    // Synced at once: a preference is only "stored" once it is on disk, and QSettings
    // reports a read-only or unwritable store only after a sync.
    bool store(const QString& key, const QVariant& value) {
        // An unwritable store is refused before setValue, so nothing is changed in memory.
        if (!m_settings.isWritable())
            return false;
        m_settings.setValue(key, value);
        m_settings.sync();
        return m_settings.status() == QSettings::NoError;
    }

    QSettings m_settings;
};

} // namespace

std::unique_ptr<Preferences> makeSystemPreferences() {
    return std::make_unique<SystemPreferences>();
}

// Texts and flags are kept in separate tables, so a key set through setText is not seen by flag,
// and the reverse.
std::optional<QString> MemoryPreferences::text(const QString& key) const {
    const auto it = m_texts.constFind(key);
    if (it == m_texts.cend())
        return std::nullopt;
    return *it;
}

std::optional<bool> MemoryPreferences::flag(const QString& key) const {
    const auto it = m_flags.constFind(key);
    if (it == m_flags.cend())
        return std::nullopt;
    return *it;
}

bool MemoryPreferences::setText(const QString& key, const QString& value) {
    // A refused write leaves any earlier value of the key in place.
    if (failWrites)
        return false;
    m_texts.insert(key, value);
    return true;
}

bool MemoryPreferences::setFlag(const QString& key, bool value) {
    if (failWrites)
        return false;
    m_flags.insert(key, value);
    return true;
}

} // namespace pno
