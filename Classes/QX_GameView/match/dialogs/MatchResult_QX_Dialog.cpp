/*
 * Fills the result dialog from whichever of the two match models holds a result, and plays the
 * result music while it is open. Closing posts "ExitToll", and leaving the scene gives the
 * background music back.
 */
#include "QX_GameView/match/dialogs/MatchResult_QX_Dialog.h"

#include "QX_GameView/match/dialogs/MatchTakings.h"
#include "QX_GameView/match/model/Match_QX_Helper.h"
#include "foundation/sound/SoundId.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "foundation/text/Format.h"
#include "model/medal/MedalLevel_QX_Helper.h"

void MatchResult_QX_Dialog::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_MatchResultDialog.json")) return;
    onTap("Btn_Close", [this] { close(); });
    QX_display(true);
    root()->playAnimation("Animation0");
    root()->playAnimation("Animation1", [this] { root()->playAnimation("Animation2"); });
    initResult();

    // Effects are stopped before the result sound starts; the other way round it would be silenced
    // too.
    Sound_QX_Helper::share()->stopAllEffects();
    Sound_QX_Helper::share()->playBackMusic(SoundId::kMusicMatchLobby);
    playSound(SoundId::kMatchResult);
}

void MatchResult_QX_Dialog::onExit() {
    DialogBase::onExit();
    Sound_QX_Helper::share()->changeBackMusic();
}

void MatchResult_QX_Dialog::close() {
    // close() is public as well as bound to the button, so a repeated call must not post
    // "ExitToll" again.
    if (isClosing()) return;
    postNotification("ExitToll");
    destroy();
}

void MatchResult_QX_Dialog::initResult() {
    // The first model goes first, and the second is asked only when that has no result. With
    // neither, the texts stay as the layout has them.
    if (const std::optional<MatchResult> first = Match_QX_Helper::share()->getResult()) {
        const int room = Match_QX_Helper::share()->getRoom();
        MedalLevel_QX_Helper::share()->QX_checkMedal(MedalKind::MatchPlace,
                                                     Match_QX_Helper::placeMedalValue(room, first->rank));
        showResult(*first);
    } else if (const std::optional<MatchResult> second = Match_New_QX_Helper::share()->getResult()) {
        // The prize is netted against the coins fired: a prize of 500 with a use score of -300
        // reports 200.
        reportMatchTakings(second->coins);
        showResult(*second);
    }
}

void MatchResult_QX_Dialog::showResult(const MatchResult& result) {
    setImage("rank", formatText("MatchResultDialog_string_%d.png", result.rank));
    setText("num_1", result.feat);
    setText("num_2", result.coins);
    setText("num_3", result.feePercent);
    show("Won", result.coins > 0);
    show("Lost", result.coins == 0);
}
