/*
 * Draws the hunt from the shared helper: five counters for the current stage, a ring of stage
 * buttons and boxes, and the big box. Claiming a stage and buying a kill change the helper
 * directly and then redraw, while opening a box asks the server and waits for its reply. A stage
 * thus takes two taps, one to claim it and one to open the box this unlocks. The drawing methods
 * keep no state of their own, so a full redraw can follow any change.
 */
#include "activity/fishoverlord/Activity_QX_FishOverlord.h"

#include "activity/fishoverlord/Activity_QX_FishOverlordHelper.h"
#include "activity/fishoverlord/FishOverlord_QX_Info.h"
#include "activity/fishoverlord/Overlord_QX_Power.h"
#include "activity/page/PageWidgets.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/skeleton/Skeleton.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/text/Format.h"
#include "model/inventory/Raffle_QX_Helper.h"
#include "server/protocol/LobbyRecords.h"

using namespace engine;

namespace {

using Hunt = Activity_QX_FishOverlordHelper;

constexpr int kStatisticFirstStage = 1941;
// Stages 0 to 4 report as 1941 to 1945, so this is the next number and a sixth stage would collide
// with it.
constexpr int kStatisticBigBox = 1946;
constexpr float kStageDegrees = 360.f / Hunt::kStages;
constexpr int kEffectZOrder = 20;

bool isCounterFull(int counter) {
    return Hunt::share()->GetHolidayFish(counter) >= Hunt::share()->GetHolidayFish_QX_TaskCount(counter);
}

// A box that can be opened gives way to its animation.
void showBox(Button* box, int status, std::string_view closed, std::string_view opened) {
    box->setPicture(status == kHuntBoxReady ? "" : status == kHuntBoxOpened ? opened : closed);
    box->setTouchable(status == kHuntBoxReady);
    box->get("Ready")->setVisible(status == kHuntBoxReady);
}

}  // namespace

void Activity_QX_FishOverlord::onEnter() {
    Hunt::share()->QX_CheckActiveInit();
    if (!enterWithLayout(kLayout)) return;
    // The arc of a stage ends at its button, and the first button is at the top.
    m_stagesDone = widget("Ring")->addAt(ProgressTimer::create("Img_HolidayActiveLayer_11.png"), {});
    // A finished stage is 20 percent of the ring, or 72 degrees; turned back by as much, the first
    // arc ends at the top.
    m_stagesDone->setRotation(-kStageDegrees);
    bindButtons();
    observe("Overlord_QX_Power", &Activity_QX_FishOverlord::UpdateActivity_QX_FishOverlord);
    UpdateActivity_QX_FishOverlord();
}

void Activity_QX_FishOverlord::bindButtons() {
    const auto openBox = [this](int box) { QX_sendLobbyData(LobbyRequest::HolidayFish, IndexRecord{box}); };
    onTapEach("Btn_Box_", 0, Hunt::kStages - 1, openBox);
    // The lambda is captured by copy, since the local one is gone by the time the button is
    // tapped.
    onTap("Btn_Box", [openBox] {
        openBox(Hunt::kBigBox);
        PanStatistics_QX_Helper::share()->comeRoom(kStatisticBigBox);
    });
    onTapEach("Btn_Task_", 0, Hunt::kStages - 1, [this](int stage) { claimStage(stage); });
    onTapEach("Btn_Power_", 0, Hunt::kCounters - 1, [this](int counter) { buyKill(counter); });
    onTap("Btn_Prize", [this] { show("Img_Prize", !widget("Img_Prize")->isVisible()); });
    onTap("Img_Prize", [this] { show("Img_Prize", false); });
    onTap("Btn_Game", [this] { openDialogIn<FishOverlord_QX_Info>(this); });
    show("Img_Prize", false);
}

void Activity_QX_FishOverlord::UpdateActivity_QX_FishOverlord() {
    const int step = Hunt::share()->GetHolidayFishStep();
    // The step counts claimed stages, so 2 of 5 gives 40 percent; the label below counts from one
    // and shows stage 3.
    m_stagesDone->setPercent(100.f * step / Hunt::kStages);
    setText("Label_Stage", step < Hunt::kStages ? formatText("第%d阶段", step + 1) : "全部完成");
    setText("Label_Tickets", Raffle_QX_Helper::share()->getLotteryCount());
    showCounters();
    for (int stage = 0; stage < Hunt::kStages; ++stage) showStage(stage);
    showBigBox();
}

// The link between two neighbours shines when both are full.
void Activity_QX_FishOverlord::showCounters() {
    const Hunt* hunt = Hunt::share();
    for (int counter = 0; counter < Hunt::kCounters; ++counter) {
        setText(page::numbered("Label_", counter),
                formatText("%d/%d", hunt->GetHolidayFish(counter), hunt->GetHolidayFish_QX_TaskCount(counter)));
        setText(page::numbered("Btn_Power_", counter), formatText("%d补充", Hunt::kKillPrices[counter]));
        show(page::numbered("Full_", counter), isCounterFull(counter));
        // The remainder closes the circle: counter 4 is paired with counter 0.
        show(page::numbered("Image_10", counter),
             isCounterFull(counter) && isCounterFull((counter + 1) % Hunt::kCounters));
    }
}

void Activity_QX_FishOverlord::showStage(int stage) {
    const int status = Hunt::share()->GetFish_QX_TaskStatus(stage);
    showBox(widget<Button>(page::numbered("Btn_Box_", stage)), status, "Img_HolidayActiveLayer_Box_0.png",
            "Img_HolidayActiveLayer_Box_00.png");

    Widget* task = widget(page::numbered("Btn_Task_", stage));
    task->setBright(status != kHuntPending);
    // Only a done stage takes a tap; once claimed, the button stays bright but the box takes over.
    task->setTouchable(status == kHuntDone);
    task->get("Ready")->setVisible(status == kHuntDone);
}

void Activity_QX_FishOverlord::showBigBox() {
    const int status = Hunt::share()->GetBigPrizeStatus();
    auto* box = widget<Button>("Btn_Box");
    page::setUsable(box, status != kHuntPending);
    // This comes after setUsable(), so its touch setting is the one that stands and an opened box
    // takes no tap.
    showBox(box, status, "Img_HolidayActiveLayer_Box_1.png", "Img_HolidayActiveLayer_Box_11.png");
}

void Activity_QX_FishOverlord::claimStage(int stage) {
    if (Hunt::share()->claimStage(stage)) {
        auto* burst = Skeleton::create("wupinhuode", "wupinhuode");
        burst->removeWhenComplete();
        // The burst is a child of the root, so the button's world position is converted to the
        // root's space.
        root()->addAt(burst, root()->toLocal(widget(page::numbered("Btn_Task_", stage))->worldPosition()),
                      kEffectZOrder);
        PanStatistics_QX_Helper::share()->comeRoom(kStatisticFirstStage + stage);
    }
    UpdateActivity_QX_FishOverlord();
    updateHints();
}

void Activity_QX_FishOverlord::buyKill(int counter) {
    const BuyKillResult result = Hunt::share()->buyKill(counter);
    // The refusal goes to the dialog, which picks its text by it; the cast discards whatever the
    // call returns.
    if (result != BuyKillResult::Bought) return void(openDialogIn<Overlord_QX_Power>(this, result));
    UpdateActivity_QX_FishOverlord();
    updateHints();
    Pop_QX_Dialog::QX_createSimpleMsg("补充灵魂碎片成功");
}

bool Activity_QX_FishOverlord::QX_onLobbyDataEvent(LobbyReply sub, Payload data) {
    const auto* box = data.as<IndexedPrizeReply>();
    if (sub != LobbyReply::HolidayFish || !box) return false;
    showPrizes({{box->type, box->count}});
    UpdateActivity_QX_FishOverlord();
    return true;
}
