/*
 * Brings a rival to its seat and ties its shooting to the match notifications. Entering starts the
 * timer for sitting down, the match start queues startFire of the concrete rival, and the match
 * stop clears its timers.
 */
#include "QX_GameView/match/rivals/ArenaRival.h"

#include "QX_GameView/match/dialogs/MatchWait_QX_Dialog.h"
#include "QX_GameView/match/hud/ArenaHud.h"
#include "QX_GameView/table/Table_QX_Layer.h"
#include "model/common/Draw.h"

void ArenaRival::onEnter() {
    SeatPlayer::onEnter();
    scheduleOnce(&ArenaRival::updateComeIn, randComeInTime());
    Notification_QX_Center::share()->addObserver(this, "MatchStart", &ArenaRival::QX_onMatchStart);
    Notification_QX_Center::share()->addObserver(this, "MatchStop", [this] { unscheduleAll(); });
}

void ArenaRival::onExit() {
    Notification_QX_Center::share()->removeObserver(this);
    SeatPlayer::onExit();
}

float ArenaRival::randComeInTime() {
    // Seven in ten sit down almost at once, the others after 2 to 6 whole seconds.
    const double draw = drawFraction();
    if (draw < 0.7) return 0.01f;
    return static_cast<float>(draw < 0.833 ? 2 + drawBelow(2) : 4 + drawBelow(3));
}

void ArenaRival::updateComeIn() {
    // The cast holds only at an arena table, whose interface is an ArenaHud.
    auto* hud = static_cast<ArenaHud*>(table()->hud());
    hud->QX_changeCannon(chair(), false, hud->startingMultiple());
    hud->comeIn(chair());
}

void ArenaRival::QX_onMatchStart() {
    after(randomSeconds(MatchWait_QX_Dialog::kCountdownSeconds, 2), [this] { startFire(); });
}
