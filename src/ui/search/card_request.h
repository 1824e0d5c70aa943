#pragma once

#include "models.h"

#include <QObject>

#include <optional>

namespace pno {

// A card to open once its item page lists it: asked for by a search result, taken by the
// item page of that kind (which may not exist yet when it is asked for).
class CardRequest : public QObject {
    Q_OBJECT
public:
    static CardRequest& instance();

    void request(TransactionType kind, qint64 id);
    // The id asked for on pages of this kind, once.
    [[nodiscard]] std::optional<qint64> take(TransactionType kind);

signals:
    void requested();

private:
    std::optional<TransactionType> m_kind;
    qint64 m_id = 0;
};

} // namespace pno
