#include "shared_text.h"

namespace pno {

namespace {
// The node of "" is never freed; its count stays at this mark.
constexpr int kStatic = -1;
} // namespace

const QString& SharedText::nullText() {
    static const QString null;
    return null;
}

SharedText::Node* SharedText::emptyNode() {
    // Empty cells are common (descriptions left blank): they all share one node.
    static Node empty{QAtomicInt(kStatic), QStringLiteral("")};
    return &empty;
}

SharedText::SharedText(const QString& text) {
    if (text.isNull())
        return;
    m_node = text.isEmpty() ? emptyNode() : new Node{QAtomicInt(1), text};
}

SharedText::SharedText(QString&& text) {
    if (text.isNull())
        return;
    m_node = text.isEmpty() ? emptyNode() : new Node{QAtomicInt(1), std::move(text)};
}

SharedText& SharedText::operator=(const SharedText& other) noexcept {
    if (m_node != other.m_node) {
        other.retain();
        release();
        m_node = other.m_node;
    }
    return *this;
}

SharedText& SharedText::operator=(SharedText&& other) noexcept {
    if (this != &other) {
        release();
        m_node = other.m_node;
        other.m_node = nullptr;
    }
    return *this;
}

void SharedText::retain() const {
    if (m_node && m_node->ref.loadRelaxed() != kStatic)
        m_node->ref.ref();
}

void SharedText::release() {
    if (m_node && m_node->ref.loadRelaxed() != kStatic && !m_node->ref.deref())
        delete m_node;
    m_node = nullptr;
}

} // namespace pno
