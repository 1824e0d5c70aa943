#pragma once

// QML singleton `ThemeMode` (import Pennaro): which look is drawn and its colours.
//   properties: appearance (0 System, 1 Light, 2 Dark), appearanceNames, dark, palette
//               (themePalette: every colour Theme.qml reads); one change signal
//   invokables: setAppearance(index), tone(color), contrast(a, b)
// The choice is a preference of this machine (not of the data folder). System follows the
// desktop: the application palette's window colour, read at start and on every change.

#include "theme_colors.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace pno {

class Preferences;
class Startup;

class ThemeMode : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int appearance READ appearance NOTIFY changed)
    Q_PROPERTY(QList<QString> appearanceNames READ appearanceNames CONSTANT)
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(pno::theme::Palette palette READ palette NOTIFY changed)
public:
    // No default argument: QML must build the singleton through create().
    explicit ThemeMode(QObject* parent);
    static ThemeMode* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    [[nodiscard]] int appearance() const { return static_cast<int>(m_appearance); }
    [[nodiscard]] static QList<QString> appearanceNames();
    [[nodiscard]] bool dark() const { return m_dark; }
    [[nodiscard]] theme::Palette palette() const { return theme::paletteFor(m_dark); }

    // Applies and remembers a choice; an index outside the names is ignored. The look
    // changes even when the preference cannot be written.
    Q_INVOKABLE void setAppearance(int index);
    // A view model's status colour in the look drawn now.
    Q_INVOKABLE QColor tone(const QColor& color) const;
    // WCAG contrast ratio of two colours (the Qt Quick tests measure what is drawn).
    Q_INVOKABLE double contrast(const QColor& a, const QColor& b) const;

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(); // reads the choice from the run's preferences
    void update();

    QPointer<Startup> m_startup;
    theme::Appearance m_appearance = theme::Appearance::System;
    bool m_dark = false;
};

} // namespace pno
