#pragma once

// QML singleton `KeyMap` (import Pennaro): which page a numbered shortcut opens, and the list
// the "Keyboard shortcuts" sheet shows.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace pno {

class KeyMap : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList rows READ rows CONSTANT)
public:
    explicit KeyMap(QObject* parent = nullptr);

    // The key of the page Ctrl+`number` opens: the navigation's entries in their order,
    // counted from 1; "" past them.
    Q_INVOKABLE static QString pageForNumber(int number);
    // The keys of Ctrl+1 … as QML's Shortcut reads them, one per navigation entry.
    Q_INVOKABLE static QString pageSequence(int number);
    // Every shortcut for the sheet: maps with "keys" and "action", in the order read.
    [[nodiscard]] static QVariantList rows();
};

} // namespace pno
