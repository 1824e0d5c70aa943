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
    // The selected month and the oldest and newest months there are, for the year-and-month
    // grid (months 1..12).
    Q_PROPERTY(int year READ year NOTIFY changed)
    Q_PROPERTY(int month READ month NOTIFY changed)
    Q_PROPERTY(int minYear READ minYear CONSTANT)
    Q_PROPERTY(int minMonth READ minMonth CONSTANT)
    Q_PROPERTY(int maxYear READ maxYear CONSTANT)
    Q_PROPERTY(int maxMonth READ maxMonth CONSTANT)
public:
    explicit MonthPickerModel(QObject* parent = nullptr);
    explicit MonthPickerModel(AppState* state, QObject* parent = nullptr);

    [[nodiscard]] QString label() const;
    [[nodiscard]] bool canGoOlder() const;
    [[nodiscard]] bool canGoNewer() const;

    [[nodiscard]] int year() const;
    [[nodiscard]] int month() const;
    [[nodiscard]] static int minYear();
    [[nodiscard]] static int minMonth();
    [[nodiscard]] static int maxYear();
    [[nodiscard]] static int maxMonth();

    Q_INVOKABLE void older();
    Q_INVOKABLE void newer();
    // Selects the month in one step; a month outside the list changes nothing.
    Q_INVOKABLE void pick(int year, int month);

signals:
    void changed();

protected:
    void refresh(StateParts parts) override;
};

} // namespace pno
