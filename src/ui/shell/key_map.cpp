/*
 * Derives the numbered page shortcuts from the navigation entries and builds the shortcut sheet:
 * one Ctrl+number row per entry in navigation order, then the apart entry on Ctrl+comma, then the
 * fixed shortcuts.
 */
#include "key_map.h"

#include "nav_model.h"

#include <QVariantMap>

namespace pno {

KeyMap::KeyMap(QObject* parent) : QObject(parent) {}

QString KeyMap::pageForNumber(int number) {
    const QList<Page>& entries = NavModel::entries();
    // Numbers count from 1: with five entries, 1 gives the first page's key, while 0 or 6 give an
    // empty string.
    if (number < 1 || number > entries.size())
        return {};
    return pageInfo(entries.at(number - 1)).key;
}

QString KeyMap::pageSequence(int number) {
    return QStringLiteral("Ctrl+%1").arg(number);
}

QVariantList KeyMap::rows() {
    QVariantList list;
    const auto add = [&list](const QString& keys, const QString& action) {
        list << QVariantMap{{QStringLiteral("keys"), keys}, {QStringLiteral("action"), action}};
    };
    const QList<Page>& entries = NavModel::entries();
    for (int i = 0; i < entries.size(); ++i)
        add(pageSequence(i + 1), pageInfo(entries.at(i)).title);
    add(QStringLiteral("Ctrl+,"), pageInfo(NavModel::apartEntry()).title);
    add(QStringLiteral("Ctrl+N"), QStringLiteral("New item, goal, account or rule"));
    add(QStringLiteral("Alt+Left, Ctrl+PgUp"), QStringLiteral("Previous month"));
    add(QStringLiteral("Alt+Right, Ctrl+PgDown"), QStringLiteral("Next month"));
    add(QStringLiteral("Ctrl+F"), QStringLiteral("Search all months"));
    add(QStringLiteral("Ctrl+Z"), QStringLiteral("Undo"));
    add(QStringLiteral("Ctrl+Shift+Z, Ctrl+Y"), QStringLiteral("Redo"));
    add(QStringLiteral("Ctrl+Q"), QStringLiteral("Quit"));
    add(QStringLiteral("Ctrl+?, F1"), QStringLiteral("Keyboard shortcuts"));
    add(QStringLiteral("Enter, Space"), QStringLiteral("Press the focused button"));
    add(QStringLiteral("Esc"), QStringLiteral("Close a sheet or dialog without saving"));
    return list;
}

} // namespace pno
