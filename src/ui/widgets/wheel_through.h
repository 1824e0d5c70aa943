#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQuickWindow;

namespace pno {

// QML `WheelThrough` (import Pennaro): hands the wheel over `target` to the target itself.
//   target: the item that scrolls (the list of a drop-down)
// The window's popup layer drops wheel events over a popup opened from inside a modal one (a
// drop-down in a sheet or dialog), so the list could not be scrolled with the wheel. This
// filter sits in front of that layer while the target is visible.
class WheelThrough : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)
public:
    explicit WheelThrough(QObject* parent = nullptr);
    ~WheelThrough() override;

    [[nodiscard]] QQuickItem* target() const;
    void setTarget(QQuickItem* target);

signals:
    void targetChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(); // watches the target's window, installed after the popup layer's filter

    QPointer<QQuickItem> m_target;
    QPointer<QQuickWindow> m_window;
};

} // namespace pno
