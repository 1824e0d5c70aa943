/*
 * Bridges the state's undo history to QML: button states and texts are read from the state and
 * refreshed on each history change, while a notice is stored with the history serial current when
 * it arrived. The notice's action runs only while that serial is unchanged, and a change that
 * moves the serial dismisses the notice.
 */
#include "history_model.h"

#include "app_context.h"
#include "app_state.h"

namespace pno {

// Uses the application's shared state; with a null state every query answers false or "Nothing to
// …".
HistoryModel::HistoryModel(QObject* parent) : HistoryModel(AppContext::current().state, parent) {}

HistoryModel::HistoryModel(AppState* state, QObject* parent)
    : ViewModel(state, StatePart::Loaded, parent) {
    if (state) {
        connect(state, &AppState::historyChanged, this, &HistoryModel::onHistoryChanged);
        connect(state, &AppState::historyNotice, this, &HistoryModel::onNotice);
    }
}

void HistoryModel::refresh(StateParts) {
    emit historyChanged();
}

bool HistoryModel::canUndo() const {
    return state() && state()->canUndo();
}

bool HistoryModel::canRedo() const {
    return state() && state()->canRedo();
}

QString HistoryModel::undoText() const {
    return canUndo() ? tr("Undo %1").arg(state()->undoLabel()) : tr("Nothing to undo");
}

QString HistoryModel::redoText() const {
    return canRedo() ? tr("Redo %1").arg(state()->redoLabel()) : tr("Nothing to redo");
}

QString HistoryModel::noticeActionText() const {
    switch (m_noticeAction) {
    case NoticeAction::Undo:
        return tr("Undo");
    case NoticeAction::Redo:
        return tr("Redo");
    case NoticeAction::None:
        break;
    }
    return {};
}

void HistoryModel::undo() {
    if (AppState* s = state())
        s->undo();
}

void HistoryModel::redo() {
    if (AppState* s = state())
        s->redo();
}

void HistoryModel::noticeAction() {
    AppState* s = state();
    // The notice's button takes back what it reports, never a later change.
    if (!s || m_noticeText.isEmpty() || s->historySerial() != m_noticeSerial)
        return;
    const NoticeAction action = m_noticeAction;
    // Dismissed before undo or redo, because that step may raise its own notice, which a later
    // dismissal would wipe.
    dismissNotice();
    if (action == NoticeAction::Undo)
        s->undo();
    else if (action == NoticeAction::Redo)
        s->redo();
}

void HistoryModel::dismissNotice() {
    if (m_noticeText.isEmpty())
        return;
    m_noticeText.clear();
    m_noticeAction = NoticeAction::None;
    emit noticeChanged();
}

void HistoryModel::onHistoryChanged() {
    // A later step makes the notice's button act on something else: it goes (a new notice,
    // if the step has one, follows at once).
    if (state() && state()->historySerial() != m_noticeSerial)
        dismissNotice();
    emit historyChanged();
}

void HistoryModel::onNotice(const QString& text, NoticeAction action) {
    m_noticeText = text;
    m_noticeAction = action;
    // Without a state the serial stays 0.
    m_noticeSerial = state() ? state()->historySerial() : 0;
    emit noticeChanged();
    emit noticeShown();
}

} // namespace pno
