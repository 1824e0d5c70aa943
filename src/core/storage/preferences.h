#pragma once

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

namespace pno {

inline const QString kPrefDataFolder = QStringLiteral("pno_data_folder");
inline const QString kPrefFileSuffix = QStringLiteral("pno_file_suffix");
inline const QString kPrefOnboardingDone = QStringLiteral("pno_onboarding_done");
// The look of this machine's window: "system", "light" or "dark" (not kept in the data folder).
inline const QString kPrefAppearance = QStringLiteral("pno_appearance");

// The platform's persistent key/value store. Writes report failure by returning false.
class Preferences {
public:
    virtual ~Preferences() = default;
    [[nodiscard]] virtual std::optional<QString> text(const QString& key) const = 0;
    [[nodiscard]] virtual std::optional<bool> flag(const QString& key) const = 0;
    virtual bool setText(const QString& key, const QString& value) = 0;
    virtual bool setFlag(const QString& key, bool value) = 0;
};

// QSettings under the organisation and application "Pennaro".
[[nodiscard]] std::unique_ptr<Preferences> makeSystemPreferences();

// Held in memory only; for tests and tools that must not touch the user's settings.
class MemoryPreferences final : public Preferences {
public:
    [[nodiscard]] std::optional<QString> text(const QString& key) const override;
    [[nodiscard]] std::optional<bool> flag(const QString& key) const override;
    bool setText(const QString& key, const QString& value) override;
    bool setFlag(const QString& key, bool value) override;

    bool failWrites = false; // makes every write fail, as a read-only store would
private:
    QHash<QString, QString> m_texts;
    QHash<QString, bool> m_flags;
};

} // namespace pno
