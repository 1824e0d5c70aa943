#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace pno {

// While one exists, Enter and Return press the focused button as Space does. Qt Quick's
// buttons answer only Space, yet every desktop user expects Enter to work as well; turning
// the key into Space keeps the button's own press, release and toggle behaviour.
class EnterPresses : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit EnterPresses(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace pno
