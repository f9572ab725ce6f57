/*
 * Runs the countdown to the next bag and the claim of it. A timer ticks once a second; at the end
 * of the wait it stops itself and lights the next bag's button. The tap sends the claim, directly
 * or by way of the advert dialog, and the reply pays the coins out, reads the next wait and starts
 * the timer again. QX_UpdateInfo redraws the row from the model and puts out every button, so that
 * only the tick at the end of a wait lights one.
 */
#include "lobby/timebags/Time_QX_Rewards.h"

#include <array>

#include "QX_GameView/base/GameScoreProxy.h"
#include "QX_GameView/base/Number_QX_Helper.h"
#include "QX_GameView/hud/HudRules.h"
#include "QX_GameView/hud/UIGame_QX_Layer.h"
#include "engine/Engine.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/text/Format.h"
#include "lobby/advert/ADPop_QX_Dialog.h"
#include "lobby/prize/PrizeDisplay.h"
#include "model/common/Tables.h"
#include "model/reward/TimeBagHelper.h"
#include "server/protocol/LobbyRecords.h"

using namespace engine;

namespace {

constexpr int kBags = TimeBagHelper::kBagsPerDay;
constexpr int kStatisticTimeBag = 1106;

// Line i joins bag i + 1 to bag i + 2, which zigzag up and down the row.
constexpr std::array<Point, kBags - 1> g_ShinePoint{
    {{38, 158}, {98, 158}, {178, 158}, {237, 158}, {318, 158}, {379, 158}, {459, 158}}};
// One angle for each line, in the order of g_ShinePoint; the two values take turns as the row goes
// up and down.
constexpr std::array<float, kBags - 1> g_ShineRole{24, 250, 24, 250, 24, 250, 24};
constexpr int kGuideLineZ = 4;
constexpr int kGlowZ = 7;
constexpr float kGlowBelow = 9;

constexpr Point kFlightStart{577, 430};
constexpr Point kWonPlace{240, 160};
constexpr int kWonZ = 20;

std::string bagName(std::string_view prefix, int bag) {
    return formatText("%s%d", std::string(prefix).c_str(), bag);
}

Skeleton* bagEffect(std::string_view movement) {
    Skeleton* effect = Skeleton::create("renwupaopaovfx", movement);
    effect->setAnchor({0.5f, 0.5f});
    return effect;
}

// Lands big, shrinks onto the row, and rocks until it fades.
Node* wonCoins(int coins) {
    DigitLabel* label = Number_QX_Helper::createNumberLabel(coins, "ScoreNumNormal.png");
    label->setName("Won");
    label->setAnchor({0.5f, 0.5f});
    label->setScale(1.5f);
    // Removing the label after 2.55 seconds also ends the rocking below, which has no end of its
    // own.
    label->runAction(act::sequence({act::scaleTo(0.35f, 0.6f), act::delay(2), act::fadeOut(0.2f), act::removeSelf()}));
    // The four turns add up to 0, so the label rocks about its upright position without drifting.
    label->runAction(act::forever(act::sequence(
        {act::rotateBy(0.1f, 20), act::rotateBy(0.1f, -20), act::rotateBy(0.1f, -20), act::rotateBy(0.1f, 20)})));
    return label;
}

}  // namespace

void Time_QX_Rewards::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_TimeRewards.json")) return;
    onTap("Button_33", [this] { destroy(); });
    const SysCfg* config = Server_QX_Config::sharedCfg();
    for (int bag = 1; bag <= kBags; ++bag) {
        // Every button shares the same handler, which needs no bag number: the request carries
        // none.
        onTap(bagName("Button_", bag), [this] { claim(); });
        setText(bagName("AtlasScore", bag), rowOrZero(config->newRewardScore, bag - 1));
    }
    QX_display(true);
    QX_UpdateInfo();
    showClock();
    // Remembered so that the first tick of a new day notices the change and redraws the row.
    m_bAllTaken = TimeBagHelper::share()->QX_GetRewardStatu() == TimeBagStatus::AllTaken;
    unschedule(&Time_QX_Rewards::RemainGetRewardTime);
    schedule(&Time_QX_Rewards::RemainGetRewardTime, 1);
}

// Just past midnight after the day's last bag, the table may not have begun the new day's first wait yet; the dialog
// then counts it from its beginning, as the table is about to.
void Time_QX_Rewards::SetRemainTime(int seconds) {
    m_iRemainTime = seconds >= 0 ? seconds : TimeBagHelper::share()->QX_GetCurrentGetTime();
    showClock();
}

Node* Time_QX_Rewards::bagRow() const {
    return widget("Panel_Bags");
}

// Only the bag that glows takes touches, and only until it has been claimed.
void Time_QX_Rewards::claim() {
    if (m_iRemainTime != 0 || TimeBagHelper::share()->QX_GetRewardStatu() != TimeBagStatus::Available) return;
    // Marks the coming reply as this dialog's own; set before either way of asking.
    m_bAsked = true;
    if (Server_QX_Config::share()->QX_GetChannelCfg().bAdvertising == 1) {
        openDialogIn<ADPop_QX_Dialog>(this, LobbyRequest::TimeBag);
    } else {
        QX_sendLobbyData(LobbyRequest::TimeBag, TimeBagRequest{});
    }
}

void Time_QX_Rewards::QX_UpdateInfo() {
    const int taken = TimeBagHelper::share()->QX_GetRemainTimes();
    Node* row = bagRow();
    for (int i = 0; i < kBags; ++i) {
        const bool isTaken = i < taken;
        show(bagName("ImgScore", i + 1), !isTaken);
        show(bagName("AtlasScore", i + 1), !isTaken);
        show(bagName("ImgLing", i + 1), isTaken);
        // Removed before it may be added again, so repeated redraws don't stack the effects.
        row->removeChildByTag(kGuideLineTag + i);
        if (isTaken && i < kBags - 1) {
            row->addAt(bagEffect("yindaoxian"), g_ShinePoint[i], kGuideLineZ, kGuideLineTag + i)
                ->setRotation(g_ShineRole[i]);
        }
        auto* button = widget(bagName("Button_", i + 1));
        button->setTouchable(false);
        // Brings back a button that was made transparent for its glow.
        button->setOpacity(255);
    }
    row->removeChildByTag(kGlowTag);
}

void Time_QX_Rewards::RemainGetRewardTime() {
    TimeBagHelper* bags = TimeBagHelper::share();
    // Once the day's bags are taken the dialog waits for midnight, which brings the first of the next day's.
    if (bags->QX_GetRewardStatu() == TimeBagStatus::AllTaken) {
        m_bAllTaken = true;
        return showClock();
    }
    // True just once, on the first tick after the day has changed: the new wait is read and the
    // stamps go, then this same tick counts its first second.
    if (std::exchange(m_bAllTaken, false)) {
        m_iRemainTime = bags->QX_GetCurrentGetTime();
        QX_UpdateInfo();
    }
    // The tick that reaches 0 only updates the clock; the bag lights up on the next one. A wait of
    // 2 goes to 1, then 0, and the third tick lights the bag.
    if (m_iRemainTime >= 1) {
        --m_iRemainTime;
        return showClock();
    }
    // Nothing is left to count until the claim, which schedules the tick again.
    unschedule(&Time_QX_Rewards::RemainGetRewardTime);
    const int next = bags->QX_GetRemainTimes() + 1;
    if (next > kBags) return;
    auto* button = widget(bagName("Button_", next));
    // The glow shows in place of the button, which is transparent but still takes the touches.
    button->setOpacity(0);
    button->setEnabled(true);
    button->setTouchable(true);
    bagRow()->addAt(bagEffect("kelingquqiu"), button->position() - Point{0, kGlowBelow}, kGlowZ, kGlowTag);
    showClock();
}

void Time_QX_Rewards::showClock() {
    const TimeBagStatus status = TimeBagHelper::share()->QX_GetRewardStatu();
    std::string text = "今日福袋已领完，明天再来吧";
    // Available means that the day still has bags, not that one is ready; the seconds left decide
    // between the two texts.
    if (status == TimeBagStatus::Available) {
        text = m_iRemainTime > 0 ? "下个福袋 " + hud::waitText(m_iRemainTime) : "福袋可以领取啦！";
    }
    setText("Label_Clock", text);
}

bool Time_QX_Rewards::QX_onLobbyDataEvent(LobbyReply sub, Payload data) {
    const auto* bag = data.as<AmountRecord>();
    // The flag is cleared last, after the other tests have passed, so an unrelated reply doesn't
    // use it up. A bag reply that wasn't asked for here returns false and is left to the others.
    if (sub != LobbyReply::TimeBag || !bag || !std::exchange(m_bAsked, false)) return false;
    onClaimed(bag->amount);
    return true;
}

void Time_QX_Rewards::onClaimed(int coins) {
    GameScoreProxy::share()->forFlyScore(ownCoinsKind(), coins, kFlightStart);
    PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticTimeBag, coins);
    bagRow()->addAt(wonCoins(coins), kWonPlace, kWonZ);

    // The server counted the bag as taken with its coins; the table restarts its own countdown.
    if (UIGame_QX_Layer* hud = getForUIGame_QX_Layer(runningScene())) hud->CloseTimeRewardLayer();

    // After the last bag of the day there is no next wait to count down.
    TimeBagHelper* bags = TimeBagHelper::share();
    // Read only now, when the bag counts as taken, so it is the wait of the following bag.
    m_iRemainTime = bags->QX_GetRewardStatu() == TimeBagStatus::Available ? bags->QX_GetCurrentGetTime() : 0;
    unschedule(&Time_QX_Rewards::RemainGetRewardTime);
    schedule(&Time_QX_Rewards::RemainGetRewardTime, 1);
    QX_UpdateInfo();
    showClock();
}

UIGame_QX_Layer* Time_QX_Rewards::getForUIGame_QX_Layer(Node* node) {
    if (!node) return nullptr;
    for (Node* child : node->children()) {
        // Tests a child and then everything below it before the next sibling, so a match deep
        // under the first child wins over a later sibling. The node passed in is not tested
        // itself.
        if (auto* hud = dynamic_cast<UIGame_QX_Layer*>(child)) return hud;
        if (auto* below = getForUIGame_QX_Layer(child)) return below;
    }
    return nullptr;
}
