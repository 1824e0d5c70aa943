#pragma once

#include "view_model.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pno {

// The selected month as the month picker shows it, and the two steps it offers. Every picker
// follows the state's month, whoever changed it.
class MonthPickerModel : public pno::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString label READ label NOTIFY changed)
    Q_PROPERTY(bool canGoOlder READ canGoOlder NOTIFY changed)
    Q_PROPERTY(bool canGoNewer READ canGoNewer NOTIFY changed)
public:
    explicit MonthPickerModel(QObject* parent = nullptr);
    explicit MonthPickerModel(AppState* state, QObject* parent = nullptr);

    [[nodiscard]] QString label() const;
    [[nodiscard]] bool canGoOlder() const;
    [[nodiscard]] bool canGoNewer() const;

    Q_INVOKABLE void older();
    Q_INVOKABLE void newer();

signals:
    void changed();

protected:
    void refresh(StateParts parts) override;
};

} // namespace pno
