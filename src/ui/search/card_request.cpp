/*
 * One shared instance holds the latest requested kind and id; take hands the id out once, and only
 * to that kind.
 */
#include "card_request.h"

namespace pno {

CardRequest& CardRequest::instance() {
    static CardRequest request;
    return request;
}

void CardRequest::request(TransactionType kind, qint64 id) {
    m_kind = kind;
    m_id = id;
    emit requested();
}

std::optional<qint64> CardRequest::take(TransactionType kind) {
    if (m_kind != kind)
        return std::nullopt;
    m_kind.reset();
    return m_id;
}

} // namespace pno
