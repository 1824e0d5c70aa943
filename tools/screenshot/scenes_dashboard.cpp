// The dashboard: the whole page, an empty month, a negative net worth, a hovered donut
// segment, the allocation card editing with each of its two messages, and the linked-assets
// sheet.
#include "app_bridge.h"
#include "app_state.h"
#include "dashboard_model.h"
#include "pages.h"
#include "shooter.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

QQuickItem* screenItem(shots::SceneContext& c) {
    return c.window->findChild<QQuickItem*>(QStringLiteral("dashboardScreen"));
}

QQuickItem* child(QQuickItem* in, const QString& name) {
    return in ? in->findChild<QQuickItem*>(name) : nullptr;
}

// Scrolls the page so the item's top is 16 pixels below the page's top.
void scrollTo(shots::SceneContext& c, QQuickItem* item) {
    QQuickItem* screen = screenItem(c);
    if (!screen || !item)
        return;
    auto* content = screen->property("contentItem").value<QQuickItem*>();
    const double y = item->mapToItem(content, QPointF(0, 0)).y() - 16;
    const double max = screen->property("contentHeight").toDouble() - screen->height();
    screen->setProperty("contentY", std::max(0.0, std::min(y, max)));
    shots::settle(200);
}

void hover(shots::SceneContext& c, QQuickItem* item, QPointF at) {
    const QPointF p = item->mapToScene(at);
    QMouseEvent move(QEvent::MouseMove, p, c.window->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(c.window, &move);
}

void shootTall(shots::SceneContext& c, const QString& name) {
    QQuickItem* screen = screenItem(c);
    const int height = screen ? static_cast<int>(screen->property("contentHeight").toDouble()) : 0;
    c.window->resize(c.window->width(), std::max(800, height + 120));
    c.shooter->shoot(name, 900);
    c.window->resize(c.window->width(), 800);
    shots::settle(300);
}

void allocationErrors(shots::SceneContext& c, pno::AssetAllocationModel* allocation) {
    QQuickItem* card = child(screenItem(c), QStringLiteral("allocationCard"));
    allocation->startEditing();
    scrollTo(c, card);
    c.shooter->shoot(QStringLiteral("dash-alloc-edit"));
    const QList<pno::AllocationRow> rows = allocation->rows();
    // Five short of the plan.
    double left = 95;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const double share = i + 1 < rows.size() ? std::floor(left / 2) : left;
        allocation->setFieldText(rows[i].category, QString::number(share));
        left -= share;
    }
    allocation->save();
    c.shooter->shoot(QStringLiteral("dash-alloc-sum-error"));
    const QStringList bad = {QStringLiteral("120"), QStringLiteral("lots"), QStringLiteral("-5")};
    for (qsizetype i = 0; i < rows.size() && i < bad.size(); ++i)
        allocation->setFieldText(rows[i].category, bad[i]);
    allocation->save();
    c.shooter->shoot(QStringLiteral("dash-alloc-list-error"));
    allocation->cancel();
}

const shots::SceneRegistration reg(QStringLiteral("dashboard"), [](shots::SceneContext& c) {
    pno::AppState& state = *c.state;
    for (int width : c.widths) {
        c.shooter->setWidth(width);
        c.bridge->setPage(pno::pageKey(pno::Page::Dashboard));
        shots::settle(400);
        QQuickItem* screen = screenItem(c);
        auto* model =
            screen ? screen->findChild<pno::DashboardModel*>(QStringLiteral("dashboardModel"))
                   : nullptr;
        if (!model) {
            std::fprintf(stderr, "dashboard scenes: no dashboard model\n");
            return;
        }
        shootTall(c, QStringLiteral("dash-page"));

        // A pointer over the first expense segment (3 o'clock of the ring is inside the
        // largest segment of a breakdown whose largest share is above a quarter).
        QQuickItem* expense = child(screen, QStringLiteral("expenseBreakdown"));
        scrollTo(c, expense);
        if (QQuickItem* donut = child(expense, QStringLiteral("donut")))
            hover(c, donut, QPointF(80 + 58, 80));
        c.shooter->shoot(QStringLiteral("dash-donut-hover"));
        if (QQuickItem* donut = child(expense, QStringLiteral("donut")))
            hover(c, donut, QPointF(-40, -40));

        allocationErrors(c, model->allocation());

        QMetaObject::invokeMethod(screen, "openEfSheet");
        c.shooter->shoot(QStringLiteral("dash-ef-sheet"), 700);
        // Found by name: what the compiled QML function returns need not convert to QObject*.
        if (auto* popup = screen->findChild<QObject*>(QStringLiteral("linkedAssetsSheet")))
            QMetaObject::invokeMethod(popup, "close");
        shots::settle(400);

        // A month in the red: a liability far above the assets.
        const qint64 debtId = 9'000'000'000'000LL + width;
        state.addNwItem({debtId, QStringLiteral("Liability"), QStringLiteral("Home Loan"),
                         QStringLiteral("Shown in red"), model->assets() * 3, state.curMonth(),
                         false, std::nullopt});
        screen->setProperty("contentY", 0);
        c.shooter->shoot(QStringLiteral("dash-negative"));
        state.deleteNwItem(debtId);
    }

    // An empty month: the oldest month's items taken away from this copy of the data.
    state.setMonthIdx(23);
    for (const pno::NetWorthItem& item : state.curNwItems())
        state.deleteNwItem(item.id);
    for (const pno::IncomeItem& item : state.curIncItems())
        state.deleteIncItem(item.id);
    for (const pno::ExpenseItem& item : state.curExpItems())
        state.deleteExpItem(item.id);
    for (int width : c.widths) {
        c.shooter->setWidth(width);
        shootTall(c, QStringLiteral("dash-empty-month"));
    }
    state.setMonthIdx(0);
});

} // namespace
