#pragma once

// QML `RingPainter` (import Pennaro): a progress ring, radius 44 and 10 wide, about the
// item's centre. inputs: progress (real; the filled fraction, clamped to 0..1 for drawing),
// color. Repaints only when one of them changes.

#include "app_constants.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace pno {

class RingPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // The colour of the ring's empty track.
    Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor NOTIFY colorChanged)

public:
    explicit RingPainter(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;

    [[nodiscard]] double progress() const { return m_progress; }
    void setProgress(double progress);
    [[nodiscard]] QColor color() const { return m_color; }
    void setColor(const QColor& color);
    [[nodiscard]] QColor trackColor() const { return m_trackColor; }
    void setTrackColor(const QColor& color);

signals:
    void progressChanged();
    void colorChanged();

private:
    double m_progress = 0;
    QColor m_color = QColor::fromRgba(kColorNeutral);
    QColor m_trackColor = QColor::fromRgba(kColorDivider);
};

} // namespace pno
