/*
 * One dialog serves four forms, chosen in the constructor and set up in onEnter. The waiting form
 * follows the seats until "MatchStart" turns it into the countdown, while the pause and countdown
 * forms start counting at once. The out-of-bullets form only shows the match time. Each countdown
 * step schedules the next, and the last one removes the dialog.
 */
#include "QX_GameView/match/dialogs/MatchWait_QX_Dialog.h"

#include "QX_GameView/hud/HudRules.h"
#include "QX_GameView/match/model/InMatch.h"
#include "engine/Engine.h"
#include "foundation/sound/SoundId.h"
#include "foundation/sound/Sound_QX_Helper.h"

using namespace engine;

void MatchWait_QX_Dialog::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_MatchWaitDialog.json")) return;
    onTap("Btn_Close", [this] { destroy(); });
    switch (m_form) {
        case Form::OutOfBullets:
            show("empty");
            observe("MatchTime", &MatchWait_QX_Dialog::QX_onMatchTime);
            // Called once directly, so that the time is there before the first "MatchTime"
            // arrives.
            return QX_onMatchTime();
        case Form::StartWait:
            show("wait");
            observe("MatchAddPlayer", &MatchWait_QX_Dialog::QX_onMatchAddPlayer);
            observe("MatchStart", &MatchWait_QX_Dialog::startCountdown);
            // Players who were ready before the dialog observed anything are counted by this first
            // call.
            QX_onMatchAddPlayer();
            return QX_display(true);
        case Form::Pause:
            // The pause holds through the whole countdown, until finishCountdown lifts it.
            Match_New_QX_Helper::share()->setIsPause(true);
            startCountdown();
            return QX_display(true);
        case Form::Countdown: startCountdown(); return QX_display(true);
    }
}

void MatchWait_QX_Dialog::QX_onMatchAddPlayer() {
    // A room other than 0 marks the model whose match is running.
    const int ready = Match_QX_Helper::share()->getRoom() != 0 ? Match_QX_Helper::share()->getReadyCount()
                                                               : Match_New_QX_Helper::share()->getReadyCount();
    setImage("count", formatText("MatchUIGameLayer_Wait_%d.png", ready));
}

void MatchWait_QX_Dialog::QX_onMatchTime() {
    setText("num", hud::clockText(Match_QX_Helper::share()->getTime()));
}

// Only its end lifts a pause, so a countdown cannot be closed.
void MatchWait_QX_Dialog::startCountdown() {
    for (const char* name : {"wait", "bg", "Btn_Close"}) show(name, false);
    show("Countdown");
    // With 4 seconds the numbers run 3, 2, 1, 0, and the call with -1 ends the countdown.
    delayStart(kCountdownSeconds - 1);
}

void MatchWait_QX_Dialog::delayStart(int number) {
    if (number < 0) return finishCountdown();
    // The sound ids must follow one another from kCountdownGo, which belongs to number 0.
    playSound(SoundId::kCountdownGo + number);
    setImage("Number", formatText("MatchUIGameLayer_%d.png", number));
    Node* image = widget("Number");
    // Fading and shrinking take 0.7 s together and the delay 0.3 s, so each number lasts one
    // second.
    image->setOpacity(150);
    image->setScale(1.5f);
    image->runAction(act::sequence({act::spawn({act::fadeTo(0.7f, 255), act::scaleTo(0.7f, 1, ease::backOut)}),
                                    act::delay(0.3f), act::call([this, number] { delayStart(number - 1); })}));
}

void MatchWait_QX_Dialog::finishCountdown() {
    // Only the second match model has pause flags to reset. This runs after any countdown, so the
    // one at the start is also what permits pausing.
    if (Match_New_QX_Helper* match = Match_New_QX_Helper::share(); match->getRoom() != 0) {
        match->setIsPause(false);
        match->setCanPause(true);
    }
    removeFromParent();
}
