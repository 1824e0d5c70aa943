#pragma once

#include "app_state.h"
#include "view_model.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pno {

// QML type `HistoryModel`: undo and redo of the data set for the frame's buttons and keys,
// and the notice after a delete, a copied month, an undo or a redo.
//   canUndo, canRedo; undoText, redoText ("Undo delete goal “Retirement”", or "Nothing to
//   undo"); undo(), redo()
//   noticeText (empty when none is current), noticeActionText ("Undo", "Redo" or empty),
//   noticeShown() for each new notice; noticeAction() takes back what the notice reports,
//   only while nothing changed since; dismissNotice()
class HistoryModel : public pno::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY historyChanged)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY historyChanged)
    Q_PROPERTY(QString undoText READ undoText NOTIFY historyChanged)
    Q_PROPERTY(QString redoText READ redoText NOTIFY historyChanged)
    Q_PROPERTY(QString noticeText READ noticeText NOTIFY noticeChanged)
    Q_PROPERTY(QString noticeActionText READ noticeActionText NOTIFY noticeChanged)

public:
    explicit HistoryModel(QObject* parent = nullptr);
    HistoryModel(AppState* state, QObject* parent);

    [[nodiscard]] bool canUndo() const;
    [[nodiscard]] bool canRedo() const;
    [[nodiscard]] QString undoText() const;
    [[nodiscard]] QString redoText() const;
    [[nodiscard]] QString noticeText() const { return m_noticeText; }
    [[nodiscard]] QString noticeActionText() const;

    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();
    Q_INVOKABLE void noticeAction();
    Q_INVOKABLE void dismissNotice();

signals:
    void historyChanged();
    void noticeChanged();
    void noticeShown();

protected:
    void refresh(StateParts parts) override;

private:
    void onHistoryChanged();
    void onNotice(const QString& text, NoticeAction action);

    QString m_noticeText;
    NoticeAction m_noticeAction = NoticeAction::None;
    quint64 m_noticeSerial = 0; // the history's serial when the notice was shown
};

} // namespace pno
