#pragma once

// QML `DonutPainter` (import Pennaro): the donut's ring, drawn over a square item whose
// width is the donut's size. Used by DonutChart; screens use that rather than this.
//   inputs:  entries (list of {label, value, color}), highlightIndex (int, -1 for none; an
//            index past the end counts as none), currency (bind to the app's currency: a
//            change makes shownValue again)
//   outputs: total, hoveredIndex (the segment under the mouse, -1 for none; it changes only
//            when the pointer crosses into another segment, the hole or out), shownIndex (the
//            highlight drawn: highlightIndex when valid, else hoveredIndex), shownLabel and
//            shownValue (that entry's label and formatAmount(value); empty without one),
//            summary (what a screen reader says for the donut, led by `title`)
// Repaints only when the entries, the total or the highlight drawn change.

#include "donut_math.h"

#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace pno {

class DonutPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QVariantList entries READ entries WRITE setEntries NOTIFY entriesChanged)
    Q_PROPERTY(
        int highlightIndex READ highlightIndex WRITE setHighlightIndex NOTIFY highlightIndexChanged)
    Q_PROPERTY(QString currency READ currency WRITE setCurrency NOTIFY currencyChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY summaryChanged)
    Q_PROPERTY(double total READ total NOTIFY entriesChanged)
    Q_PROPERTY(int hoveredIndex READ hoveredIndex NOTIFY hoveredIndexChanged)
    Q_PROPERTY(int shownIndex READ shownIndex NOTIFY shownChanged)
    Q_PROPERTY(QString shownLabel READ shownLabel NOTIFY shownChanged)
    Q_PROPERTY(QString shownValue READ shownValue NOTIFY shownChanged)
    Q_PROPERTY(QString shownExact READ shownExact NOTIFY shownChanged)

public:
    explicit DonutPainter(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;

    [[nodiscard]] QVariantList entries() const { return m_input; }
    void setEntries(const QVariantList& entries);
    [[nodiscard]] int highlightIndex() const { return m_highlight; }
    void setHighlightIndex(int index);
    [[nodiscard]] QString currency() const { return m_currency; }
    void setCurrency(const QString& code);
    [[nodiscard]] QString title() const { return m_title; }
    void setTitle(const QString& title);
    [[nodiscard]] QString summary() const;
    [[nodiscard]] double total() const { return m_total; }
    [[nodiscard]] int hoveredIndex() const { return m_hovered; }
    [[nodiscard]] int shownIndex() const;
    [[nodiscard]] QString shownLabel() const;
    [[nodiscard]] QString shownValue() const;
    [[nodiscard]] QString shownExact() const; // the shown entry's amount to the cent

    // The entry under (x, y) in item coordinates, -1 for none.
    [[nodiscard]] Q_INVOKABLE int indexAt(double x, double y) const;

signals:
    void entriesChanged();
    void highlightIndexChanged();
    void currencyChanged();
    void titleChanged();
    void summaryChanged();
    void hoveredIndexChanged();
    void shownChanged();

protected:
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;

private:
    void setHovered(int index);
    void shownMayHaveChanged();

    QVariantList m_input;
    std::vector<charts::DonutChartData> m_entries;
    double m_total = 0;
    int m_highlight = -1;
    int m_hovered = -1;
    int m_lastShown = -1;
    QString m_currency;
    QString m_title;
};

} // namespace pno
