#pragma once

#include "state_parts.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace pno {

class AppState;

// Base of the screen view models. It follows one state and calls refresh() with the parts
// of it that changed, restricted to the parts the model reads, so unrelated notifications
// (a page switch for an item list, an item edit for the settings page) cost nothing.
//
// A derived model finishes its constructor with refresh(watchedParts()) to fill itself.
// Derived models name the base as pno::ViewModel: Qt 6.4's type registrar looks a base up by
// the name as written, and without the namespace QML tools would not see it is a QObject.
//
// A screen kept hidden sets `paused`: notifications then only mark what went stale, and the
// model catches up in one refresh when resumed, so a page waiting out of sight costs nothing
// per change (a dashboard walks every item on each item change).
class ViewModel : public QObject {
    Q_OBJECT
    // Known to QML as a QObject, so tools see the screen models' inherited members.
    QML_ANONYMOUS
    Q_PROPERTY(bool paused READ isPaused WRITE setPaused NOTIFY pausedChanged)
public:
    // Follows the state of this run (AppContext); what QML-created models use.
    ViewModel(StateParts watched, QObject* parent);
    // Follows the given state; tests build models on a state of their own.
    ViewModel(AppState* state, StateParts watched, QObject* parent);
    ~ViewModel() override;

    [[nodiscard]] StateParts watchedParts() const { return m_watched; }
    [[nodiscard]] bool isPaused() const { return m_paused; }
    void setPaused(bool paused);

signals:
    void pausedChanged();

protected:
    [[nodiscard]] AppState* state() const;
    // Called synchronously after each notification that touches a watched part.
    virtual void refresh(StateParts parts) = 0;
    // Called as the model is resumed, with the parts that went stale while it was paused
    // (possibly none); catches up by one refresh unless the model does more on being shown.
    virtual void resumed(StateParts stale);
    // Called for each notification that touches a watched part while paused (the parts are
    // also kept for resumed()); a model holding something the change makes useless may let
    // go of it now.
    virtual void wentStale(StateParts parts);

private:
    void onStateChanged(StateParts parts);

    QPointer<AppState> m_state;
    StateParts m_watched;
    StateParts m_stale;
    bool m_paused = false;
};

} // namespace pno
