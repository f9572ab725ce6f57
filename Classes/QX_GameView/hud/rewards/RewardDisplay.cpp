/*
 * Entering the scene fills the widgets from the models, and notifications refresh them later. The
 * time bag and the relief coins each have a countdown of their own that ticks once a second.
 * m_bagSeconds is positive during the wait, 0 when the wait is over and -1 when no bag is coming.
 * The purse opens and closes by tap, and its open state also feeds the red dots.
 */
#include "QX_GameView/hud/rewards/RewardDisplay.h"

#include "QX_GameView/base/Game_QX_Helper.h"
#include "QX_GameView/hud/HudRules.h"
#include "QX_GameView/hud/HudTag.h"
#include "QX_GameView/hud/rewards/RedDots.h"
#include "engine/Engine.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "foundation/time/Date_QX_Helper.h"
#include "model/offers/Store_QX_Helper.h"
#include "model/reward/MorrowPurse_QX_Helper.h"
#include "model/reward/TimeBagHelper.h"
#include "model/score/UserScore_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"

using namespace engine;

namespace {

constexpr int kReliefCoins = 1000;

bool hasServerTime() {
    return Date_QX_Helper::GetWebTime() != 0;
}

void popUp(Widget* bubble) {
    bubble->setShown(true);
    // Ends a pop that is still running, so that two sequences don't scale the bubble at once.
    bubble->stopAllActions();
    bubble->setScale(0.05f);
    bubble->runAction(act::sequence(
        {act::scaleXYTo(0.1f, 0.05f, 1.15f), act::scaleXYTo(0.1f, 1.1f, 0.95f), act::scaleXYTo(0.1f, 1, 1)}));
}

}  // namespace

void RewardDisplay::onEnter() {
    ObservingLayer::onEnter();
    UpdateRewardBagTime();
    updateOffers();
    updateHints();
    observe("NetTimeFinish", &RewardDisplay::UpdateRewardBagTime);
    observe("GetFreeScoreOver", &RewardDisplay::GetFreeScoreOver);
    observe("UpdateHint", &RewardDisplay::updateHints);
    observe("UpdateNewStoreHint", &RewardDisplay::onUpdateNewStoreHint);
    observe("PayAddScore", [this] {
        updateOffers();
        // Comes back to updateHints here and also reaches any other observer of the hint.
        postNotification("UpdateHint");
    });
}

// The time bag

void RewardDisplay::UpdateRewardBagTime() {
    // Puts the button back to its waiting look and stops the old countdown before it looks at the
    // status, so it can be called at any moment, also while a bag is ready.
    const TimeBagStatus status = TimeBagHelper::share()->QX_GetRewardStatu();
    m_layout->get<Widget>("Btn_TimeBag")->setAvailable(status != TimeBagStatus::NoServerTime);
    UpdateRedBagAni(false);
    unschedule(&RewardDisplay::RemainGetRewardTime);
    if (status != TimeBagStatus::Available) {
        // No bag is ready until the next wait starts: at the next table, or at midnight once the day's are taken.
        m_bagSeconds = -1;
        if (status == TimeBagStatus::AllTaken) schedule(&RewardDisplay::awaitNewDay, 1);
        return ui::setText(m_layout, "TimeBag_Text", status == TimeBagStatus::AllTaken ? "已领完" : "未联网哦");
    }
    m_bagSeconds = TimeBagHelper::share()->QX_GetCurrentGetTime();
    ui::setText(m_layout, "TimeBag_Text", hud::waitText(m_bagSeconds));
    schedule(&RewardDisplay::RemainGetRewardTime, 1);
}

void RewardDisplay::RemainGetRewardTime() {
    // The text for zero stays for one tick. From 2 seconds, the first tick shows 1, the second 0,
    // and the third turns the bag to ready.
    if (m_bagSeconds > 0) return ui::setText(m_layout, "TimeBag_Text", hud::waitText(--m_bagSeconds));
    unschedule(&RewardDisplay::RemainGetRewardTime);
    ui::setText(m_layout, "TimeBag_Text", "可领取");
    UpdateRedBagAni(true);
}

// Asks once a second whether the day's bags are still all taken. When that changes, it stops
// itself and lets UpdateRewardBagTime start over with the new status.
void RewardDisplay::awaitNewDay() {
    if (TimeBagHelper::share()->QX_GetRewardStatu() == TimeBagStatus::AllTaken) return;
    unschedule(&RewardDisplay::awaitNewDay);
    UpdateRewardBagTime();
}

void RewardDisplay::UpdateRedBagAni(bool ready) {
    // The button turns transparent rather than invisible, and the ready picture shows in its
    // stead.
    m_layout->get("Btn_TimeBag")->setOpacity(ready ? 0 : 255);
    m_layout->get("TimeBag_Ready")->setVisible(ready);
}

bool RewardDisplay::isBagReady() const {
    // The seconds alone aren't enough: they are 0 before the first update too, and the status can
    // change after the wait has run out.
    return m_bagSeconds == 0 && TimeBagHelper::share()->QX_GetRewardStatu() == TimeBagStatus::Available;
}

// The next-day purse

void RewardDisplay::togglePurse() {
    if (m_purseOpen) return closePurse();
    // Without the server's time the purse stays closed and only a message appears.
    if (!hasServerTime()) {
        Pop_QX_Dialog::QX_createSimpleMsg(FileString::format(StringId::kNetworkError, 0));
        return;
    }
    MorrowPurse_QX_Helper* purse = MorrowPurse_QX_Helper::share();
    const bool ripe = purse->QX_IsGetMorrowPurseScore();
    Widget* bubble = m_layout->get<Widget>("Purse");
    // A ripe purse shows the amount to collect now, one that is still filling shows what today has
    // brought so far.
    ui::setText(bubble, "Amount", ripe ? purse->QX_GetMorrowPurseScore() : purse->QX_GetTodayPurseScore());
    ui::show(bubble, "Ripe", ripe);
    ui::show(bubble, "Filling", !ripe);
    popUp(bubble);
    m_purseOpen = true;
}

void RewardDisplay::closePurse() {
    // Clears the flag and hides the bubble only if it was open, so a call with the purse closed
    // does nothing.
    if (std::exchange(m_purseOpen, false)) ui::show(m_layout, "Purse", false);
}

void RewardDisplay::UpdateMorrowPurseAni() {
    if (!g_GlobalUnits.m_animationsOn) return;
    Node* button = m_layout->get("Btn_Purse");
    auto* purse = button->find<Skeleton>("HoveringPurse");
    // The skeleton is made on the first call and found by its name afterwards, so repeated calls
    // don't stack purses on the button.
    if (!purse) {
        purse = button->addAt(Skeleton::create("ciriqiandai"), {0, 55});
        purse->setName("HoveringPurse");
    }
    const bool ripe = hasServerTime() && MorrowPurse_QX_Helper::share()->QX_IsGetMorrowPurseScore();
    const std::string_view movement = ripe ? "Animation2" : "Animation1";
    // Playing the running movement again would start it from the beginning at each call.
    if (purse->movement() != movement) purse->play(movement);
}

// The relief coins

void RewardDisplay::ShowFreeTimeInfo(bool ready) {
    m_reliefReady = ready;
    Widget* bubble = m_layout->get<Widget>("Relief");
    const int multiple = VipLevel_QX_Helper::share()->GetVipReceiveFirstMultiple();
    // Shows the base amount and the VIP multiple unmultiplied, such as 1000x3.
    ui::setText(bubble, "Amount", formatText("%dx%d", kReliefCoins, multiple));
    ui::setText(bubble, "Clock", hud::waitText(m_reliefSeconds));
    ui::show(bubble, "Ready", ready);
    ui::show(bubble, "Waiting", !ready);
    bubble->setTouchable(ready);
    // The countdown calls this method every second, so the bubble pops up only if it is still
    // hidden; otherwise it would jump at each tick.
    if (!showsRelief()) popUp(bubble);
    schedule(&RewardDisplay::UpdateFreeTime, 1);
}

void RewardDisplay::UpdateFreeTime() {
    // The relief is for a player who can't afford the smallest cannon of the room. Once the score
    // reaches that, from whatever source, the bubble goes, even if the coins were ready.
    if (UserScore_QX_Helper::share()->getMeScore()->lScore >= Game_QX_Helper::GetCustomMinCannon()) {
        GetFreeScoreOver();
    } else if (!m_reliefReady) {
        // Reaching 0 shows a last waiting second, and the tick after it makes the relief ready.
        // From then on only the score is watched.
        const bool ready = m_reliefSeconds <= 0;
        if (!ready) --m_reliefSeconds;
        ShowFreeTimeInfo(ready);
    }
}

void RewardDisplay::GetFreeScoreOver() {
    unschedule(&RewardDisplay::UpdateFreeTime);
    ui::show(m_layout, "Relief", false);
}

// Offers and red dots

void RewardDisplay::updateOffers() {
    // The two offer buttons exclude each other, and the dot is set on the gift bags even while
    // they are hidden.
    const bool paid = VipLevel_QX_Helper::share()->getFirstOne();
    ui::show(m_layout, "Btn_FirstPay", !paid);
    ui::show(m_layout, "Btn_GiftBags", paid);
    const Store_QX_Helper* store = Store_QX_Helper::share();
    showDot("Btn_GiftBags", store->getCanBuyDayAndNightBag(Store_QX_Helper::kDayBag) ||
                                store->getCanBuyDayAndNightBag(Store_QX_Helper::kNightBag));
}

// Sets the same dot as updateOffers, from the store's pages instead of the day and night bags, so
// the later of the two calls decides what shows.
void RewardDisplay::onUpdateNewStoreHint() {
    constexpr std::array kPages{StorePage::Vip, StorePage::Fruition, StorePage::Prop, StorePage::Limited};
    showDot("Btn_GiftBags",
            std::ranges::any_of(kPages, [](StorePage page) { return Store_QX_Helper::share()->getIsShowStoreHint(page); }));
}

void RewardDisplay::updateHints() {
    const bool freeCoins = hud::isHint(HudTag::kFreeCoins);
    const bool medals = hud::isHint(HudTag::kMedals);
    // An open purse needs no dot. The flag counts at the next update of the hints, as opening and
    // closing don't start one.
    const bool purse = !m_purseOpen && hud::isHint(HudTag::kPurse);
    showDot("Btn_FreeCoins", freeCoins);
    showDot("Btn_Medals", medals);
    showDot("Btn_Purse", purse);
    // Sums up the other three, so the player sees that something waits even when the welfare panel
    // is closed.
    showDot("Btn_Welfare", freeCoins || medals || purse);
    showDot("Btn_Activities", hud::isHint(HudTag::kActivities));
}

void RewardDisplay::showDot(std::string_view button, bool shown) {
    ui::show(m_layout->get(button), "Dot", shown);
}
