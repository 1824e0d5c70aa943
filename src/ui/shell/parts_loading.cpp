/*
 * Walks every descendant of root and reports whether any Loader has Loading status, matched by
 * class name and read by property name.
 */
#include "parts_loading.h"

#include <QObject>
#include <QVariant>

namespace pno {

namespace {
// Loader.Loading; QQuickLoader itself is private API.
constexpr int kLoaderLoading = 2;
} // namespace

bool partsLoading(const QObject* root) {
    if (!root)
        return false;
    const auto objects = root->findChildren<QObject*>();
    for (const QObject* object : objects) {
        if (object->inherits("QQuickLoader") &&
            object->property("status").toInt() == kLoaderLoading)
            return true;
    }
    return false;
}

} // namespace pno
