// What the table reports about tasks and rewards, handed to the pieces that show it.
#include "QX_GameView/base/GameScoreProxy.h"
#include "QX_GameView/hud/HudRules.h"
#include "QX_GameView/hud/SeatPanel.h"
#include "QX_GameView/hud/UIGame_QX_Layer.h"
#include "QX_GameView/hud/notices/Notice_QX_Layer.h"
#include "QX_GameView/hud/notices/Time_QX_Countdown.h"
#include "QX_GameView/hud/notices/WinNumber.h"
#include "QX_GameView/hud/rewards/RewardDisplay.h"
#include "QX_GameView/hud/tasks/TaskDisplay.h"
#include "QX_GameView/levelmap/Toll_QX_LayerFinish.h"
#include "engine/Engine.h"
#include "foundation/bridge/HostCommands.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "lobby/redbag/FirstGetRB_QX_Dialog.h"
#include "lobby/scene/Socket_QX_Sink.h"
#include "model/reward/TimeBagHelper.h"
#include "server/protocol/LobbyRecords.h"
#include "server/protocol/MessageIds.h"

using namespace engine;

namespace {

constexpr int kStatisticTimeBag = 1106;
constexpr int kMedalPrizeTag = 15;
constexpr int kCountdownTag = 81;
constexpr int kWinZ = 20;

// The gift pack that PayCallback() books.
constexpr int kGiftPackPrice = 6;
// Used twice, in the amount reported and in the coins that fly, so that the two agree; the pearls
// likewise.
constexpr int kGiftPackCoins = 88888;
constexpr int kGiftPackPearls = 3888;

}  // namespace

// Tasks

void UIGame_QX_Layer::UpdateTollTask(std::string_view picture, std::string_view animation, int target, int progress) {
    // Without a task board the update is dropped, not kept for later; the same goes for the other
    // calls through `m_tasks`.
    if (m_tasks) m_tasks->UpdateTollTask(picture, animation, target, progress);
}

// The finish dialog opens even when there is no board to take the toll task from.
void UIGame_QX_Layer::FinishTollTask() {
    if (m_tasks) m_tasks->removeTollTask();
    openDialog<Toll_QX_LayerFinish>(hud::level());
}

void UIGame_QX_Layer::UpdateEveryDayTask(std::span<const OneTaskInfo, 3> parts, int boxCoins, int boxPearls, bool show,
                                         bool hide) {
    // `hide` wins over `show`: with both true the board gets false.
    if (m_tasks) m_tasks->UpdateEveryDayTask(parts, boxCoins, boxPearls, show && !hide);
}

// The board opens the box, and the server pays it.
void UIGame_QX_Layer::ShowEveryDayInfo() {
    // The request goes out from the callback, when the board runs it; without a board nothing is
    // sent.
    if (m_tasks) m_tasks->ShowEveryDayInfo([this] { QX_sendLobbyData(LobbyRequest::DailyTaskBox); });
}

void UIGame_QX_Layer::UpdateTimeTaskInfo(const OneTaskInfo& task) {
    if (m_tasks) m_tasks->UpdateTimeTaskInfo(task);
}

void UIGame_QX_Layer::FinishTimeTask(const OneTaskInfo& task) {
    // The reward goes to the player's own seat here, before the board is told and even when there
    // is none.
    addScore(ownSeat(), task.reward);
    if (m_tasks) m_tasks->FinishTimeTask(task);
}

void UIGame_QX_Layer::PlayFrutionPrizeAni(bool show) {
    const SeatPanel* panel = seatPanel(ownSeat());
    // The tag check keeps the animation to one. It is added even when `show` is false, and the
    // last line then hides it. With animations turned off none is added, but one that is there
    // already still follows `show`.
    if (panel && g_GlobalUnits.m_animationsOn && !childByTag(kMedalPrizeTag)) {
        addAt(Skeleton::create("xunzhanglingqudonghua", "Animation1"), panel->medalPoint(), kWinZ, kMedalPrizeTag);
    }
    if (Node* shine = childByTag(kMedalPrizeTag)) shine->setVisible(show);
}

// Banners

Notice_QX_Layer* UIGame_QX_Layer::createNotice() {
    return Notice_QX_Layer::create(this);
}

void UIGame_QX_Layer::taskNotice(int kind, int seconds) {
    createNotice()->taskNotice(kind, seconds);
}

void UIGame_QX_Layer::tideNotice() {
    createNotice()->tideNotice();
}

void UIGame_QX_Layer::specialNotice() {
    createNotice()->specialNotice();
}

Time_QX_Countdown* UIGame_QX_Layer::createTime() {
    return addAt(make<Time_QX_Countdown>(), {}, kWinZ, kCountdownTag);
}

// Rewards

bool UIGame_QX_Layer::QX_onLobbyDataEvent(LobbyReply sub, Payload data) {
    const auto* bag = data.as<AmountRecord>();
    // Any other reply, or a payload that does not read as an AmountRecord, gives false before
    // anything has changed.
    if (sub != LobbyReply::TimeBag || !bag) return false;
    // One amount feeds the flying coins, the statistics and the number in the middle of the
    // screen.
    GameScoreProxy::share()->QX_flyScore(emType::Coins, bag->amount, true);
    PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticTimeBag, bag->amount);
    addAt(makeWinNumber(bag->amount, "ScoreNumNormal.png"), kScreenCentre, kWinZ);
    CloseTimeRewardLayer();
    return true;
}

void UIGame_QX_Layer::CloseTimeRewardLayer() {
    // Closes nothing itself, whatever the name says: it has the reward display update the time of
    // the bag.
    if (m_rewards) m_rewards->UpdateRewardBagTime();
}

int UIGame_QX_Layer::GetRewardTime() const {
    // Zero also stands for a missing reward display, so it does not prove that a bag is due.
    return m_rewards ? m_rewards->bagSeconds() : 0;
}

void UIGame_QX_Layer::FnishMorrowPursePrize() {
    if (!m_rewards) return;
    m_rewards->closePurse();
    m_rewards->updateHints();
}

void UIGame_QX_Layer::SetFreeTime(int seconds) {
    if (m_rewards) m_rewards->setReliefSeconds(seconds);
}

int UIGame_QX_Layer::GetFreeTime() const {
    return m_rewards ? m_rewards->reliefSeconds() : 0;
}

void UIGame_QX_Layer::ShowFreeTimeInfo(bool ready) {
    if (m_rewards) m_rewards->ShowFreeTimeInfo(ready);
}

bool UIGame_QX_Layer::CheckOpenFreeTime() const {
    return m_rewards && m_rewards->showsRelief();
}

void UIGame_QX_Layer::ShowFirstGetRB() {
    if (auto* hint = openDialog<FirstGetRB_QX_Dialog>()) hint->QX_SetShowDex(1);
}

void UIGame_QX_Layer::PayCallback(int code, const std::string&) {
    // Any result but success ends here, with nothing booked and nothing shown.
    if (code != HostResult::kPaySucceeded) return;
    m_sink->QX_SendPaySuccess("", kGiftPackPrice, kGiftPackCoins, kGiftPackPearls, 0);
    m_sink->QX_UpdateFreeFlag();
    GameScoreProxy::share()->QX_flyScore(emType::Coins, kGiftPackCoins, true);
    GameScoreProxy::share()->QX_flyScore(emType::Pearls, kGiftPackPearls, true);
    alertMessage("支付成功！");
    // The offers are refreshed last, after the purchase has been reported.
    if (m_rewards) m_rewards->updateOffers();
}
