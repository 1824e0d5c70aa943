#pragma once

#include "shared_text.h"

#include <QString>

#include <optional>

namespace pno {

// A text that may be absent, one pointer wide, read as a std::optional<QString> is. Records
// that repeat it share one copy. An empty text is present: a link set to nothing is not the
// same record as one never set, though both are written as an empty cell.
class OptionalText {
public:
    OptionalText() = default;
    OptionalText(std::nullopt_t) {} // NOLINT(google-explicit-constructor)
    OptionalText(const QString& text) : m_text(present(text)) {}              // NOLINT
    OptionalText(QString&& text) : m_text(present(std::move(text))) {}        // NOLINT
    OptionalText(const char* utf8) : OptionalText(QString::fromUtf8(utf8)) {} // NOLINT
    OptionalText(const std::optional<QString>& text) {                        // NOLINT
        if (text)
            m_text = present(*text);
    }
    // A null shared text is absent; any other, empty included, is present.
    explicit OptionalText(SharedText text) : m_text(std::move(text)) {}

    [[nodiscard]] bool has_value() const { return !m_text.isNull(); } // NOLINT(readability-*)
    explicit operator bool() const { return has_value(); }
    [[nodiscard]] const QString& operator*() const { return m_text.text(); }
    [[nodiscard]] const QString* operator->() const { return &m_text.text(); }
    [[nodiscard]] QString value_or(const QString& fallback) const { // NOLINT(readability-*)
        return has_value() ? m_text.text() : fallback;
    }
    // Views and forms keep the standard form; the text itself is shared, not copied.
    operator std::optional<QString>() const { // NOLINT(google-explicit-constructor)
        return has_value() ? std::optional<QString>(m_text.text()) : std::nullopt;
    }
    [[nodiscard]] const SharedText& shared() const { return m_text; }

    friend bool operator==(const OptionalText& a, const OptionalText& b) {
        return a.has_value() == b.has_value() && a.m_text == b.m_text;
    }
    friend bool operator==(const OptionalText& a, std::nullopt_t) { return !a.has_value(); }
    friend bool operator==(const OptionalText& a, const QString& b) {
        return a.has_value() && a.m_text == b;
    }
    friend bool operator==(const OptionalText& a, const std::optional<QString>& b) {
        return b ? a == *b : !a.has_value();
    }

private:
    // A null QString given as a value is still a value: it is kept as the empty text.
    static SharedText present(const QString& text) {
        return text.isNull() ? SharedText(QStringLiteral("")) : SharedText(text);
    }
    static SharedText present(QString&& text) {
        return text.isNull() ? SharedText(QStringLiteral("")) : SharedText(std::move(text));
    }

    SharedText m_text;
};

} // namespace pno

Q_DECLARE_TYPEINFO(pno::OptionalText, Q_RELOCATABLE_TYPE);
