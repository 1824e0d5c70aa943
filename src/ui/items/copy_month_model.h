#pragma once

#include "models.h"
#include "view_model.h"

#include <QColor>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pno {

// The copy-month dialog of an item page: the two chosen months, their counts over every
// stored item of the page's kind, the notice line and the copy itself (one call to the state,
// ids base + i).
class CopyMonthModel : public pno::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY changed)
    Q_PROPERTY(QStringList monthLabels READ monthLabels CONSTANT)
    Q_PROPERTY(int fromIndex READ fromIndex WRITE setFromIndex NOTIFY changed)
    Q_PROPERTY(int toIndex READ toIndex WRITE setToIndex NOTIFY changed)
    Q_PROPERTY(int fromCount READ fromCount NOTIFY changed)
    Q_PROPERTY(int toCount READ toCount NOTIFY changed)
    Q_PROPERTY(QString infoText READ infoText NOTIFY changed)
    Q_PROPERTY(QString infoIcon READ infoIcon NOTIFY changed)
    Q_PROPERTY(QColor infoColor READ infoColor NOTIFY changed)
    Q_PROPERTY(bool canCopy READ canCopy NOTIFY changed)
    Q_PROPERTY(QString copyText READ copyText NOTIFY changed)
public:
    explicit CopyMonthModel(QObject* parent = nullptr);
    CopyMonthModel(AppState* state, const QString& pageKey, QObject* parent = nullptr);

    [[nodiscard]] QString pageKey() const;
    void setPageKey(const QString& key);
    [[nodiscard]] static QStringList monthLabels();
    [[nodiscard]] int fromIndex() const { return m_from; }
    void setFromIndex(int index);
    [[nodiscard]] int toIndex() const { return m_to; }
    void setToIndex(int index);
    [[nodiscard]] int fromCount() const { return m_fromCount; }
    [[nodiscard]] int toCount() const { return m_toCount; }
    [[nodiscard]] QString infoText() const;
    [[nodiscard]] QString infoIcon() const; // a Material Icons name
    [[nodiscard]] QColor infoColor() const;
    [[nodiscard]] bool canCopy() const;
    [[nodiscard]] QString copyText() const;

    // From the selected month to the next newer one (or, at the newest, the one before).
    Q_INVOKABLE void open();
    // Copies and returns the floating notice's text; empty when the copy is not allowed.
    Q_INVOKABLE QString copy();

    [[nodiscard]] int countForMonth(const QString& key) const;

signals:
    void changed();

protected:
    void refresh(StateParts parts) override;

private:
    enum class Info { same, empty, copy, warning };
    [[nodiscard]] Info info() const;
    void recount();

    std::optional<TransactionType> m_kind;
    int m_from = 0;
    int m_to = 1;
    int m_fromCount = 0;
    int m_toCount = 0;
};

} // namespace pno
