/*
 * Routes each AppState change notification to the view model. Parts outside the watched set are
 * dropped. Watched parts trigger an immediate refresh, or, while the model is paused, build up in
 * m_stale until setPaused(false) passes them to resumed().
 */
#include "view_model.h"

#include "app_context.h"
#include "app_state.h"

#include <utility>

namespace pno {

ViewModel::ViewModel(StateParts watched, QObject* parent)
    : ViewModel(AppContext::current().state, watched, parent) {}

ViewModel::ViewModel(AppState* state, StateParts watched, QObject* parent)
    : QObject(parent), m_state(state), m_watched(watched) {
    if (m_state)
        connect(m_state, &AppState::changed, this, &ViewModel::onStateChanged);
}

ViewModel::~ViewModel() = default;

AppState* ViewModel::state() const {
    return m_state.data();
}

void ViewModel::setPaused(bool paused) {
    if (paused == m_paused)
        return;
    m_paused = paused;
    if (!m_paused)
        resumed(std::exchange(m_stale, StateParts()));
    emit pausedChanged();
}

void ViewModel::resumed(StateParts stale) {
    if (stale)
        refresh(stale);
}

void ViewModel::wentStale(StateParts /*parts*/) {}

void ViewModel::onStateChanged(StateParts parts) {
    const StateParts mine = parts & m_watched;
    if (!mine)
        return;
    if (m_paused) {
        m_stale |= mine;
        wentStale(mine);
    } else {
        refresh(mine);
    }
}

} // namespace pno
