// The search across all months, open over the expense page with "rent" typed.
#include "app_bridge.h"
#include "pages.h"
#include "shooter.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {

// The search button of the top bar the window shows.
QQuickItem* shownSearchButton(shots::SceneContext& c) {
    const auto buttons = c.window->findChildren<QQuickItem*>(QStringLiteral("searchButton"));
    for (QQuickItem* b : buttons) {
        if (b->isVisible())
            return b;
    }
    return nullptr;
}

void run(shots::SceneContext& c) {
    for (int width : c.widths) {
        c.shooter->setWidth(width);
        c.bridge->setPage(pno::pageKey(pno::Page::Expense));
        shots::settle(400);
        QQuickItem* button = shownSearchButton(c);
        auto* panel = button ? button->property("panel").value<QObject*>() : nullptr;
        if (!panel)
            continue;
        QMetaObject::invokeMethod(panel, "openSearch");
        if (auto* field = panel->property("field").value<QObject*>())
            field->setProperty("text", QStringLiteral("rent"));
        if (auto* model = panel->property("model").value<QObject*>()) {
            model->setProperty("query", QStringLiteral("rent"));
            // The index is made on a worker thread: shoot the results, not "Searching…".
            for (int waited = 0; model->property("preparing").toBool() && waited < 10000;
                 waited += 50)
                shots::settle(50);
        }
        c.shooter->shoot(QStringLiteral("search-open"));
        QMetaObject::invokeMethod(panel, "close");
        shots::settle(300);
    }
    c.bridge->setPage(pno::pageKey(pno::Page::Dashboard));
}

const shots::SceneRegistration reg(QStringLiteral("search"), run);

} // namespace
