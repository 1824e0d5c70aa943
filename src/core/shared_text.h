#pragma once

#include <QAtomicInt>
#include <QString>

namespace pno {

// A text field of a record, one pointer wide. Records that repeat a text (a type, a
// category, a month, a recurring description) point at one copy of it; at a million
// records the three-pointer QString in each field was most of the memory a data set took.
// Reads give the QString itself, so a field reads as a QString does.
class SharedText {
public:
    SharedText() = default;
    SharedText(const QString& text); // NOLINT(google-explicit-constructor): a field takes texts
    SharedText(QString&& text);      // NOLINT(google-explicit-constructor)
    SharedText(const char* utf8) : SharedText(QString::fromUtf8(utf8)) {} // NOLINT
    SharedText(const SharedText& other) noexcept : m_node(other.m_node) { retain(); }
    SharedText(SharedText&& other) noexcept : m_node(other.m_node) { other.m_node = nullptr; }
    SharedText& operator=(const SharedText& other) noexcept;
    SharedText& operator=(SharedText&& other) noexcept;
    ~SharedText() { release(); }

    operator const QString&() const { return text(); } // NOLINT(google-explicit-constructor)
    [[nodiscard]] const QString& text() const { return m_node ? m_node->text : nullText(); }
    [[nodiscard]] const QString* operator->() const { return &text(); }

    [[nodiscard]] bool isEmpty() const { return text().isEmpty(); }
    [[nodiscard]] bool isNull() const { return text().isNull(); }
    [[nodiscard]] qsizetype size() const { return text().size(); }
    [[nodiscard]] QString trimmed() const { return text().trimmed(); }
    [[nodiscard]] QString toLower() const { return text().toLower(); }
    [[nodiscard]] QString toCaseFolded() const { return text().toCaseFolded(); }
    // Whether both point at the same copy of a text (never so when either is null).
    [[nodiscard]] bool sharesWith(const SharedText& other) const {
        return m_node && m_node == other.m_node;
    }

    friend bool operator==(const SharedText& a, const SharedText& b) {
        return a.m_node == b.m_node || a.text() == b.text();
    }
    friend bool operator==(const SharedText& a, const QString& b) { return a.text() == b; }
    friend bool operator==(const QString& a, const SharedText& b) { return a == b.text(); }
    friend bool operator<(const SharedText& a, const SharedText& b) { return a.text() < b.text(); }

private:
    struct Node {
        QAtomicInt ref;
        QString text;
    };
    static const QString& nullText();
    static Node* emptyNode();
    void retain() const;
    void release();

    Node* m_node = nullptr; // null: a null text
};

inline size_t qHash(const SharedText& t, size_t seed = 0) noexcept {
    return qHash(t.text(), seed);
}

} // namespace pno

Q_DECLARE_TYPEINFO(pno::SharedText, Q_RELOCATABLE_TYPE);
