// Pictures of the emergency-fund page: no entries, several entries, and the entry form open
// with a refused amount.
#include "app_bridge.h"
#include "app_constants.h"
#include "app_state.h"
#include "clock.h"
#include "emergency_fund_form_model.h"
#include "pages.h"
#include "shooter.h"

#include <QQuickWindow>

namespace {

using namespace shots;

// Switches to the fund page and waits 300 ms for it to appear.
void showFund(SceneContext& c) {
    c.bridge->setPage(pno::pageKey(pno::Page::Emergency));
    settle(300);
}

// Adds eight entries for the first eight month labels, going from index 7 down to 0. Ids now+i
// stay distinct. Balances grow as the loop runs: index 7 gets 60000 and index 6 gets
// 60000+15000+7000 = 82000. Indexes 6, 3 and 0 have a zero contribution.
void addSampleEntries(pno::AppState& state) {
    const QStringList months = pno::kMonths();
    const qint64 now = pno::Clock::nowMillis();
    double balance = 60000;
    for (int i = 7; i >= 0; --i) {
        pno::EFEntry e;
        e.id = now + i;
        e.monthYear = months.at(i);
        e.balance = balance;
        e.contribution = i % 3 == 0 ? 0 : 15000;
        if (i == 0)
            e.note = QStringLiteral("Bonus month");
        state.addEfEntry(e);
        balance += 15000 + i * 1000;
    }
}

void fundScene(SceneContext& c) {
    // The empty picture is taken only when there are no entries. The sample entries are then added
    // and stay for the rest of the run.
    if (c.state->efEntries().isEmpty()) {
        for (int width : c.widths) {
            c.shooter->setWidth(width);
            showFund(c);
            c.shooter->shoot(QStringLiteral("emergency-empty"));
        }
        addSampleEntries(*c.state);
    }
    for (int width : c.widths) {
        c.shooter->setWidth(width);
        showFund(c);
        c.shooter->shoot(QStringLiteral("emergency-entries"));
        if (auto* form = c.window->findChild<pno::EmergencyFundFormModel*>()) {
            // Opens the form with an amount written with a comma. The save that follows is
            // refused, so its message appears in the picture.
            form->setOpen(true);
            form->setBalanceText(QStringLiteral("12,000"));
            form->setNoteText(QStringLiteral("After the car repair"));
            form->save();
            QObject* flick = c.window->findChild<QObject*>(QStringLiteral("emergencyFlick"));
            QObject* card = c.window->findChild<QObject*>(QStringLiteral("efLogCard"));
            // Scrolls the page so the log card's top sits at the top of the view.
            if (flick && card)
                flick->setProperty("contentY", card->property("y").toReal());
            c.shooter->shoot(QStringLiteral("emergency-form"));
            // Closing the form lets the next width start from the page without it.
            form->setOpen(false);
        }
    }
}

const SceneRegistration emergency(QStringLiteral("emergency"), fundScene);

} // namespace
