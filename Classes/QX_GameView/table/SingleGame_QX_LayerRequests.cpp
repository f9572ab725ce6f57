// What the table asks of the server, and what it offers a player who cannot pay for a shot.
#include "QX_GameView/base/Game_QX_Helper.h"
#include "QX_GameView/cannon/Gun_QX_Layer.h"
#include "QX_GameView/coins/GoldIcon_QX_Layer.h"
#include "QX_GameView/hud/UIGame_QX_Layer.h"
#include "QX_GameView/table/GoldenCannon.h"
#include "QX_GameView/table/SingleGame_QX_Layer.h"
#include "activity/hub/HolidayActive_QX_Helper.h"
#include "activity/review/IOS_Review_QX_Dialog.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/dialog/OpenDialog.h"
#include "foundation/sound/SoundId.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/statistics/TimeStatistics_QX_Helper.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "lobby/advert/ADPop_QX_Dialog.h"
#include "lobby/scene/GameScene.h"
#include "model/reward/FirstAidHelper.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/protocol/LobbyRecords.h"
#include "store/offers/FirstPay_QX_Dialog.h"
#include "store/quickpay/QuickPay_QX_Layer.h"

using namespace engine;

namespace {

// Sends the table's requests and decides what happens when the player cannot pay for a shot.
// mayFire is the gate: it compares the real coins with the cannon's price and, when they fall
// short, stops automatic fire, opens a pay offer at most once per rest period and shows a tip. The
// review offer and the pay offer wait for each other, so they do not cover one another. Most
// request methods just fill a record; the two that can refuse return false before anything is
// sent.
constexpr int kShortageEntrance = 6;
constexpr float kPayOfferRestSeconds = 10;
constexpr float kPayOfferWaitSeconds = 1;  // How often it looks again whether the review offer has gone.
constexpr int kRefusalsBeforeFirstPay = 4;
constexpr int kNewcomerSeconds = 4 * 60 * 60;
constexpr int kGunTaskReturned = 3;
constexpr int kNoGoldHints = 3;
constexpr ReliefRequest kTableRelief{.kind = 2};
constexpr int64_t kMostCoinsForAdvert = 50;

int64_t ownCoins() {
    return FishSpace::Fishes_QX_ManageServer::getRealScore();
}

// A newcomer who keeps closing the quick offer gets the first-pay offer in between.
bool isFirstPayDue() {
    // All three must hold: four or more refusals, nothing paid so far, and less than 14400 seconds
    // of recorded time. openPayOffer sets the refusals back to 0, so it takes four more before
    // this offer returns.
    const VipLevel_QX_Helper* vip = VipLevel_QX_Helper::share();
    return vip->getCloseTimesScore() >= kRefusalsBeforeFirstPay && vip->getPayMoney() == 0 &&
           TimeStatistics_QX_Helper::share()->m_iTime < kNewcomerSeconds;
}

}  // namespace

bool SingleGame_QX_Layer::mayFire(uint16_t chair) {
    // Other seats are not judged here; their coins are not this player's to check.
    if (!isOwn(chair)) return true;
    // Ends the loan before the price is looked up below, since it puts the cannon back to level 0.
    if (HolidayActive_QX_Helper::share()->IsSetGunTaskStatus()) endCannonLoan();
    // The price is the higher of the lowest cannon and the current one. With a lowest of 10, a
    // cannon of 50 and 40 coins the shot is refused; with 50 coins it goes.
    if (ownCoins() >= std::max(Game_QX_Helper::GetCustomMinCannon(), QX_getCannon())) return true;
    runShortOfCoins();
    return false;
}

void SingleGame_QX_Layer::endCannonLoan() {
    HolidayActive_QX_Helper::share()->SetGunTaskStatus(0, kGunTaskReturned);
    alertMessage(FileString::getStringByID(StringId::kTrialCannonOver));
    // The helper and the display each keep the level, so both are told 0.
    VipLevel_QX_Helper::share()->SetCurrenCannonLevel(g_GlobalUnits.m_ownSeat, 0);
    m_hud->onChangeCannon(0);
}

void SingleGame_QX_Layer::runShortOfCoins() {
    stopForLackOfCoins();
    // exchange returns the old value and leaves the flag true. The first dry shot finds false and
    // opens the offer; those that follow find true and skip it, until delayShowQuick lowers the
    // flag after 10 seconds.
    if (!std::exchange(m_payOfferResting, true)) openPayOffer();
    scheduleOnce(&SingleGame_QX_Layer::delayShowQuick, kPayOfferRestSeconds);
    playSound(SoundId::kOutOfCoins);
    // While the countdown to free coins is running, the tip is left out.
    if (m_hud->CheckOpenFreeTime()) return;

    // Tells two shortages apart. With a lowest cannon of 10 and a current one of 50, 30 coins
    // bring the advice to lower the cannon, and 5 coins the notice that there are not enough.
    const bool broke = ownCoins() < Game_QX_Helper::GetCustomMinCannon();
    m_hud->addTip({isOwn(0) ? offLeft(300) : offRight(-300), offBottom(80)},
                  FileString::getStringByID(broke ? StringId::kNotEnoughCoins : StringId::kLowerCannonTip));
}

void SingleGame_QX_Layer::stopForLackOfCoins() {
    // Shared by the local check and the server's TooFewCoins reply, so both stop automatic fire
    // alike.
    m_hud->UpdateAutoFire(false);
    postNotification("onShortAge");
}

// The store-review offer that is open is answered first; the pay offer follows once it has gone, while the coins are
// still too few.
void SingleGame_QX_Layer::openPayOffer() {
    if (gameScene()->childByTag(kPayOfferTag)) return;
    if (!gameScene()->childrenOfType<IOS_Review_QX_Dialog>().empty()) {
        // Goes through openPayOfferWhenShort, not straight back here, because the review may have
        // paid enough in the meantime to make the offer pointless.
        return scheduleOnce(&SingleGame_QX_Layer::openPayOfferWhenShort, kPayOfferWaitSeconds);
    }
    PanStatistics_QX_Helper::share()->setSub1ID(kShortageEntrance);
    if (isFirstPayDue()) {
        openDialog<FirstPay_QX_Dialog>()->setTag(kPayOfferTag);
        // Starts the count of refusals afresh; otherwise the first-pay offer would come up every
        // time and the quick offer would not get its turn.
        VipLevel_QX_Helper::share()->setCloseTimesScore(0);
    } else {
        openDialog<QuickPay_QX_Layer>(QuickPay_QX_Layer::OpenStatus::Table)->setTag(kPayOfferTag);
    }
}

void SingleGame_QX_Layer::openPayOfferWhenShort() {
    // Has to stay the same test as in mayFire, or the offer would disagree with the gate that
    // asked for it.
    if (ownCoins() < std::max(Game_QX_Helper::GetCustomMinCannon(), QX_getCannon())) openPayOffer();
}

void SingleGame_QX_Layer::UpdateShowQuickPay_QX_Layer() {
    // By the claims left today: the fewer, the longer.
    constexpr std::array kWaitSeconds{180, 180, 90, 30};

    // Comes before the early return, so the call is not repeated whichever way it ends.
    unschedule(&SingleGame_QX_Layer::UpdateShowQuickPay_QX_Layer);
    if (m_hud->CheckOpenFreeTime()) return;
    // Clamping keeps the index within the four entries: 0 or 1 claims left wait 180 seconds, 2
    // wait 90, and 3 or more wait 30.
    m_hud->SetFreeTime(kWaitSeconds[std::clamp<int>(FirstAidHelper::share()->getCount(), 0, kWaitSeconds.size() - 1)]);
    m_hud->ShowFreeTimeInfo(false);
}

void SingleGame_QX_Layer::QX_SendGetFreeScoreScore() {
    // The advert needs a channel that shows them, no more than 50 coins and a claim left today.
    // The dialog is given the same request and kind that the other branch sends directly.
    const bool offersAdvert = Server_QX_Config::share()->QX_GetChannelCfg().bAdvertising == 1 &&
                              ownCoins() <= kMostCoinsForAdvert && FirstAidHelper::share()->getCount() > 0;
    if (offersAdvert) {
        openDialog<ADPop_QX_Dialog>(LobbyRequest::Relief, kTableRelief.kind);
    } else {
        QX_sendLobbyData(LobbyRequest::Relief, kTableRelief);
    }
}

void SingleGame_QX_Layer::NoGoldHint() {
    m_hud->addTip({offCenterX(-30), offBottom(80)}, FileString::getStringByID(StringId::kLowerCannonTip));
    // The first two calls show the tip and return; the third also stops the schedule.
    if (++m_noGoldHints < kNoGoldHints) return;
    unschedule(&SingleGame_QX_Layer::NoGoldHint);
    autoChangeCannon();
}

void SingleGame_QX_Layer::autoChangeCannon() {
    // Changes no cannon, whatever its name says: it ends the hints once the coins cover the
    // current cannon. While they do not, the count stays, and onShot tries again after the next
    // shot of one's own.
    if (m_noGoldHints == 0 || ownCoins() < QX_getCannon()) return;
    unschedule(&SingleGame_QX_Layer::NoGoldHint);
    m_noGoldHints = 0;
}

void SingleGame_QX_Layer::AutoLowConnon() {
    QX_changeCannon(g_GlobalUnits.m_ownSeat, Game_QX_Helper::GetCustomMinCannon());
}

bool SingleGame_QX_Layer::SendLockCannon(uint16_t cannon, int pearlCost, uint8_t neededLevel, int scoreCost) {
    // Having exactly the cost is enough. Too few pearls or coins is refused without a message, so
    // the caller has to tell the player; a level too low brings its own.
    if (getPearl() < pearlCost || QX_getScore() < scoreCost) return false;
    if (getLevel() < neededLevel) {
        alertMessage(FileString::getStringByID(StringId::kLevelTooLow));
        return false;
    }
    return QX_sendData(GameRequest::UnlockCannon, CMD_C_UnlockCannon{cannon, pearlCost, scoreCost});
}

void SingleGame_QX_Layer::SendFreeLockCannon(uint16_t cannon) {
    QX_sendData(GameRequest::FreeUnlockCannon, CMD_C_FreeUnlockCannon{cannon});
}

bool SingleGame_QX_Layer::SendSkill(uint16_t chair, uint16_t targetChair, uint8_t skill, int) {
    // A target at or beyond kSeatCount stands for no seat, and the range test keeps it away from
    // getState. A skill aimed at an empty seat is refused.
    if (m_bMary || (targetChair < kSeatCount && getState(targetChair) == UserState::Empty)) return false;
    // The golden cannon is for use against others, and not on a seat it already holds frozen.
    if (skill == SkillId::GoldenCannon && (targetChair == chair || m_goldenCannon->isFrozen(targetChair))) return false;
    QX_sendData(GameRequest::UseSkill, CMD_C_Skill{chair, skill, targetChair});
    // True says that the request went out. The effect waits for the server's SkillState reply.
    return true;
}

void SingleGame_QX_Layer::SendShare(uint8_t kind) {
    QX_sendData(GameRequest::Share, CMD_C_Share{kind});
}

void SingleGame_QX_Layer::QX_startTimer(uint16_t chair) {
    QX_sendData(GameRequest::StartDoubleTimer, {}, chair);
}

void SingleGame_QX_Layer::QX_userNewSkill(Point from, float angle, int multiple) {
    QX_sendData(GameRequest::NewSkill, CMD_C_NewSkill{multiple, angle, from.x, from.y});
}

void SingleGame_QX_Layer::QX_playerExit(uint16_t chair) {
    // Clears what the golden cannon left on the seat, so that the next player there does not
    // inherit it.
    m_goldenCannon->clearChair(chair);
    QX_sendData(GameRequest::SeatLeaves, CMD_C_SeatLeaves{chair}, chair);
}

void SingleGame_QX_Layer::QX_SendGetMorrowPurseScore() {
    QX_sendData(GameRequest::CollectPurse);
}

void SingleGame_QX_Layer::QX_UpdateScore(uint16_t chair, bool rollScore, bool, int value) {
    // The value is added to the score on display, not put in its place. Calls may come before the
    // display exists.
    if (m_hud && rollScore) m_hud->addScore(chair, value);
}

void SingleGame_QX_Layer::QX_UpdateFreeFlag() {
    if (m_hud) m_hud->QX_UpdateFreeFlag();
}

void SingleGame_QX_Layer::QX_flyCoin(uint16_t chair, Point from, int, int coins) {
    m_coins->QX_flyScore(chair, from, coins);
}

void SingleGame_QX_Layer::QX_flyOver(uint16_t chair, int coins) {
    // The sound is for the player's own winnings above zero, while the score is updated for every
    // seat.
    if (coins > 0 && isOwn(chair)) playSound(SoundId::kCoins);
    m_hud->addScore(chair, coins);
}
