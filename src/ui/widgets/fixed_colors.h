/*
 * Exposes the fixed light-look colours to QML as a singleton, each property a constant converted
 * from an ARGB value in the app constants. The getters are static and hold no state, so C++ calls
 * them without an instance.
 */
#pragma once

#include "app_constants.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace pno {

// The colours the view models choose from, as QML reads them, so Theme holds no second copy.
class FixedColors : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor positive READ positive CONSTANT)
    Q_PROPERTY(QColor negative READ negative CONSTANT)
    Q_PROPERTY(QColor warning READ warning CONSTANT)
    Q_PROPERTY(QColor neutral READ neutral CONSTANT)
    Q_PROPERTY(QColor pageBackground READ pageBackground CONSTANT)
    Q_PROPERTY(QColor blueGrey READ blueGrey CONSTANT)
    Q_PROPERTY(QColor divider READ divider CONSTANT)
    Q_PROPERTY(QList<QColor> series READ series CONSTANT)
public:
    using QObject::QObject;

    // Built from the same constants as the light palette's statuses, so theme::tone can match
    // these by exact value and swap in the dark tones.
    [[nodiscard]] static QColor positive() { return QColor::fromRgba(kColorPositive); }
    [[nodiscard]] static QColor negative() { return QColor::fromRgba(kColorNegative); }
    [[nodiscard]] static QColor warning() { return QColor::fromRgba(kColorWarning); }
    [[nodiscard]] static QColor neutral() { return QColor::fromRgba(kColorNeutral); }
    [[nodiscard]] static QColor pageBackground() { return QColor::fromRgba(kColorPageBackground); }
    [[nodiscard]] static QColor blueGrey() { return QColor::fromRgba(kColorBlueGrey); }
    [[nodiscard]] static QColor divider() { return QColor::fromRgba(kColorDivider); }
    // The chart and goal colours, in their order.
    [[nodiscard]] static QList<QColor> series() {
        QList<QColor> colors;
        // Keeps the order of kPalette; a fresh list is built on each read.
        for (const quint32 argb : kPalette)
            colors.append(QColor::fromRgba(argb));
        return colors;
    }
};

} // namespace pno
