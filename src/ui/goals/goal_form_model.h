#pragma once

#include "models.h"
#include "view_model.h"

#include <QColor>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace pno {

// The goal editor's working values, validation and save. It starts in add mode; startEdit()
// loads a goal as resolved for the selected month (with its linked count and sum). Nothing is
// stored before save(), which hands the goal to addGoal or updateGoal.
class GoalFormModel : public pno::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool editing READ editing NOTIFY formChanged)
    Q_PROPERTY(QString title READ title NOTIFY formChanged)
    Q_PROPERTY(QString saveLabel READ saveLabel NOTIFY formChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY formChanged)
    Q_PROPERTY(QString targetText READ targetText WRITE setTargetText NOTIFY formChanged)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY formChanged)
    Q_PROPERTY(QString deadline READ deadline WRITE setDeadline NOTIFY formChanged)
    Q_PROPERTY(QString deadlineDisplay READ deadlineDisplay NOTIFY formChanged)
    Q_PROPERTY(QColor color READ color NOTIFY formChanged)
    // The chosen colour's place among `swatches`, or -1 for a stored colour that is none.
    Q_PROPERTY(int swatchIndex READ swatchIndex WRITE setSwatchIndex NOTIFY formChanged)
    Q_PROPERTY(QVariantList swatches READ swatches CONSTANT)
    Q_PROPERTY(QString nameError READ nameError NOTIFY errorsChanged)
    Q_PROPERTY(QString targetError READ targetError NOTIFY errorsChanged)
    // The target as an amount while it reads as one above 0, else empty.
    Q_PROPERTY(QString targetPreview READ targetPreview NOTIFY formChanged)
    Q_PROPERTY(QString currentText READ currentText NOTIFY formChanged)
    Q_PROPERTY(bool linked READ linked NOTIFY formChanged)
    Q_PROPERTY(QString linkedText READ linkedText NOTIFY formChanged)
    Q_PROPERTY(QString targetLabel READ targetLabel NOTIFY formChanged)
    Q_PROPERTY(QString currentLabel READ currentLabel NOTIFY formChanged)
    // Where the month picker opens, and its range: January 2000 to January of this year + 50.
    Q_PROPERTY(int pickerYear READ pickerYear NOTIFY formChanged)
    Q_PROPERTY(int pickerMonth READ pickerMonth NOTIFY formChanged)
    Q_PROPERTY(int minYear READ minYear CONSTANT)
    Q_PROPERTY(int maxYear READ maxYear CONSTANT)
public:
    explicit GoalFormModel(QObject* parent = nullptr);
    GoalFormModel(AppState* state, QObject* parent);

    // Loads the goal the key names (see GoalsModel); false, staying in add mode, when none.
    Q_INVOKABLE bool startEdit(const QString& goalKey);
    // Sets the deadline to "YYYY-MM".
    Q_INVOKABLE void pickMonth(int year, int month);
    Q_INVOKABLE void clearDeadline() { setDeadline(QString()); }
    // Validates; when all is well stores the goal and returns true.
    Q_INVOKABLE bool save();

    [[nodiscard]] bool editing() const { return m_existing.has_value(); }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString saveLabel() const;
    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString& v);
    [[nodiscard]] QString targetText() const { return m_targetText; }
    void setTargetText(const QString& v);
    [[nodiscard]] QString notes() const { return m_notes; }
    void setNotes(const QString& v);
    [[nodiscard]] QString deadline() const { return m_deadline; }
    void setDeadline(const QString& v);
    [[nodiscard]] QString deadlineDisplay() const;
    [[nodiscard]] QColor color() const { return QColor::fromRgba(m_color); }
    [[nodiscard]] int swatchIndex() const;
    void setSwatchIndex(int index);
    [[nodiscard]] static QVariantList swatches();
    [[nodiscard]] QString nameError() const { return m_nameError; }
    [[nodiscard]] QString targetError() const { return m_targetError; }
    [[nodiscard]] QString targetPreview() const;
    [[nodiscard]] double currentValue() const;
    [[nodiscard]] QString currentText() const;
    [[nodiscard]] bool linked() const { return m_linkedCount > 0; }
    [[nodiscard]] QString linkedText() const;
    [[nodiscard]] QString targetLabel() const;
    [[nodiscard]] QString currentLabel() const;
    [[nodiscard]] int pickerYear() const;
    [[nodiscard]] int pickerMonth() const;
    [[nodiscard]] static int minYear() { return 2000; }
    [[nodiscard]] static int maxYear();

    // The goal save() would store now (validation aside).
    [[nodiscard]] Goal goal() const;

    static constexpr int kSwatchCount = 8;

signals:
    void formChanged();
    void errorsChanged();

protected:
    void refresh(StateParts parts) override; // a currency change redraws the amounts

private:
    void setField(QString& field, const QString& v);

    std::optional<Goal> m_existing; // as resolved when the editor opened
    int m_linkedCount = 0;
    double m_autoCurrent = 0;
    QString m_name;
    QString m_targetText;
    QString m_notes;
    QString m_deadline;
    quint32 m_color;
    QString m_nameError;
    QString m_targetError;
};

} // namespace pno
