// The item pages: each page with items, a card open and one confirming a delete, the item
// form adding and editing (net worth, with its options), the form's errors and the copy dialog.
#include "app_bridge.h"
#include "app_state.h"
#include "pages.h"
#include "shooter.h"
#include "transaction_form_model.h"
#include "transaction_screen_model.h"

#include <QQuickWindow>
#include <QVariantMap>

namespace {

QObject* find(shots::SceneContext& c, const QString& name) {
    return c.window->findChild<QObject*>(name);
}

pno::TransactionScreenModel* screenModel(shots::SceneContext& c, const QString& page) {
    QObject* screen = find(c, page + QStringLiteral("Screen"));
    return screen ? screen->property("model").value<pno::TransactionScreenModel*>() : nullptr;
}

qint64 idAt(pno::TransactionScreenModel* m, int row) {
    auto* list = m->items();
    return list->data(list->index(row), pno::TransactionListModel::ItemIdRole).toLongLong();
}

void openForm(shots::SceneContext& c, int kind, const QVariantMap& existing) {
    if (QObject* form = find(c, QStringLiteral("addTransactionScreen"))) {
        // Typed QML parameters may or may not reach the meta-object as their types.
        if (!QMetaObject::invokeMethod(form, "openFor", Q_ARG(int, kind),
                                       Q_ARG(QVariant, QVariant(existing)))) {
            QMetaObject::invokeMethod(form, "openFor", Q_ARG(QVariant, kind),
                                      Q_ARG(QVariant, QVariant(existing)));
        }
    }
}

void closeForm(shots::SceneContext& c) {
    if (QObject* form = find(c, QStringLiteral("addTransactionScreen")))
        QMetaObject::invokeMethod(form, "close");
    shots::settle(250);
}

void run(shots::SceneContext& c) {
    const QStringList pages = {pno::pageKey(pno::Page::NetWorth), pno::pageKey(pno::Page::Income),
                               pno::pageKey(pno::Page::Expense)};
    for (int width : c.widths) {
        c.shooter->setWidth(width);
        for (const QString& page : pages) {
            c.bridge->setPage(page);
            c.shooter->shoot(QStringLiteral("items-%1").arg(page), 600);
        }

        // Net worth: the first card open, the second asking to confirm its delete.
        c.bridge->setPage(pno::pageKey(pno::Page::NetWorth));
        shots::settle(400);
        if (auto* m = screenModel(c, pno::pageKey(pno::Page::NetWorth)); m && m->count() >= 2) {
            m->toggleCard(idAt(m, 0));
            c.shooter->shoot(QStringLiteral("items-card-open"));
            m->toggleCard(idAt(m, 0));
            m->askDelete(idAt(m, 1));
            c.shooter->shoot(QStringLiteral("items-card-confirm"));
            m->cancelDelete(idAt(m, 1));
            m->toggleCard(idAt(m, 1));

            // The form: adding, editing an asset with its options, and every error shown.
            openForm(c, 0, {});
            c.shooter->shoot(QStringLiteral("items-form-add"));
            closeForm(c);
            QVariantMap existing = m->itemMap(idAt(m, 0));
            existing.insert(QStringLiteral("type"), QStringLiteral("Asset"));
            openForm(c, 0, existing);
            c.shooter->shoot(QStringLiteral("items-form-edit"));
            closeForm(c);
        }
        openForm(c, 2, {});
        if (QObject* form = find(c, QStringLiteral("addTransactionScreen"))) {
            auto* model = form->property("form").value<pno::TransactionFormModel*>();
            if (model) {
                model->setAmountText(QStringLiteral("12,50"));
                model->save(); // refused: shows the errors
            }
        }
        c.shooter->shoot(QStringLiteral("items-form-errors"));
        closeForm(c);

        // The copy dialog on the expense page.
        c.bridge->setPage(pno::pageKey(pno::Page::Expense));
        shots::settle(400);
        if (QObject* button = find(c, QStringLiteral("copyMonthButton"))) {
            auto* dialog = button->property("dialog").value<QObject*>();
            if (dialog) {
                QMetaObject::invokeMethod(dialog, "openFresh");
                c.shooter->shoot(QStringLiteral("items-copy-dialog"));
                QMetaObject::invokeMethod(dialog, "close");
                shots::settle(300);
            }
        }
    }
    c.bridge->setPage(pno::pageKey(pno::Page::Dashboard));
}

const shots::SceneRegistration reg(QStringLiteral("items"), run);

} // namespace
