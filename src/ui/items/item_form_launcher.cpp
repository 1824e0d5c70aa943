/*
 * Lets QML open the item form from anywhere by checking the kind number and emitting
 * openRequested. It also maps page keys and kind numbers through the item-kind helpers.
 */
#include "item_form_launcher.h"

#include "item_kinds.h"

namespace pno {

ItemFormLauncher::ItemFormLauncher(QObject* parent) : QObject(parent) {}

void ItemFormLauncher::openAdd(int kind) {
    if (kindFromInt(kind))
        emit openRequested(kind, {});
}

void ItemFormLauncher::openEdit(int kind, const QVariantMap& item) {
    // An out-of-range kind, or for editing an empty map, is dropped without emitting.
    if (kindFromInt(kind) && !item.isEmpty())
        emit openRequested(kind, item);
}

int ItemFormLauncher::kindForPage(const QString& pageKey) const {
    const auto kind = pno::kindForPage(pageKey);
    return kind ? static_cast<int>(*kind) : -1;
}

QString ItemFormLauncher::titleWord(int kind) const {
    const auto k = kindFromInt(kind);
    return k ? kindInfo(*k).titleWord : QString();
}

} // namespace pno
