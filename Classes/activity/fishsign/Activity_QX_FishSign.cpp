/*
 * Shows the sign-in steps and offers the one action that is due: sign, take a prize, or come back.
 * Taps change the model first, then the page is redrawn from it. Taking a prize also sends its
 * step to the lobby server, and the prize is shown when the server's reply arrives, not at the
 * tap.
 */
#include "activity/fishsign/Activity_QX_FishSign.h"

#include "activity/fishsign/Activity_QX_FishSignHelper.h"
#include "activity/page/PageWidgets.h"
#include "server/protocol/LobbyRecords.h"

namespace {

using Steps = Activity_QX_FishSignHelper;

constexpr int kSteps = g_FishSignPrizeInfo.size();

SeaPrizeInfo prizeOf(int step) {
    const FishSignPrizeInfo prize = Steps::share()->GetFishSignPrizeInfo(step);
    return {prize.type, prize.count};
}

}  // namespace

void Activity_QX_FishSign::onEnter() {
    // Brings the model up to date before the first drawing reads it.
    Steps::share()->QX_CheckActiveInit();
    if (!enterWithLayout(kLayout)) return;
    onTap("Btn_Sign", [this] {
        Steps::share()->sign();
        QX_UpdateInfo();
    });
    onTap("Btn_Get", [this] {
        // Empty when no prize waits; then nothing is sent and the page is just redrawn.
        const std::optional<int> step = Steps::share()->takePrize();
        if (step) QX_sendLobbyData(LobbyRequest::FishSign, IndexRecord{*step});
        QX_UpdateInfo();
    });
    observe("UpdateFishSignInfo", &Activity_QX_FishSign::QX_UpdateInfo);
    QX_UpdateInfo();
    followDays();
}

void Activity_QX_FishSign::QX_UpdateInfo() {
    const Steps* steps = Steps::share();
    for (int step = 0; step < kSteps; ++step) showStep(step);
    page::showProgress(root(), steps->signedSteps(), kSteps);
    page::showPrize(root(), "Img_Result", "Label_Result", prizeOf(steps->shownStep()));
    setText("Label_Signed", page::numbered("已签到", steps->signedSteps()) + "天");

    // Exactly one of the two buttons and the label is visible. Signing goes first: a prize left
    // from yesterday waits until today's step is signed, and then the earliest is taken first.
    const bool prizeWaits = steps->GetFishSignStatus(steps->shownStep()) == kTierClaimable;
    show("Btn_Sign", steps->canSign());
    show("Btn_Get", !steps->canSign() && prizeWaits);
    show("Label_Done", !steps->canSign() && !prizeWaits);
    // Reached by sight when no prize waits, so seven signed steps here mean that all prizes are
    // taken.
    setText("Label_Done", steps->signedSteps() < kSteps ? "明天再来签到吧" : "奖励已全部领取");
}

void Activity_QX_FishSign::showStep(int step) {
    const int status = Steps::share()->GetFishSignStatus(step);
    // Steps count from 0 and the cards in the layout from 1: step 0 is drawn on Step_1.
    engine::Widget* card = widget(page::numbered("Step_", step + 1));
    page::showPrize(card, "Img_Prize", "Count", prizeOf(step));
    page::setPulsing(card->get("Img_Prize"), status == kTierClaimable, {0.9f, 1.1f});
    ui::setImage(card, "Face", status == kTierPending ? "kit_card.png" : "kit_card_gold.png");
    ui::show(card, "Img_Light", status == kTierClaimable);
    ui::show(card, "Taken", status == kTierClaimed);
}

bool Activity_QX_FishSign::QX_onLobbyDataEvent(LobbyReply sub, Payload data) {
    const auto* step = data.as<IndexRecord>();
    // Returns false for a reply of another kind or without an index record, and shows nothing.
    if (sub != LobbyReply::FishSign || !step) return false;
    showPrizes({prizeOf(step->index)});
    return true;
}
