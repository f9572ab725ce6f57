// Accepting and charging shots, and crediting catches. ImpactJudge decides what a shot kills.
#include <algorithm>

#include "activity/wishdragon/Wish_QX_DragonHelper.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/state/CGlobalUnits.h"
#include "model/exchange/Exchange_QX_Helper.h"
#include "model/rank/HOF_QX_Helper.h"
#include "model/reward/MorrowPurse_QX_Helper.h"
#include "model/score/UserScore_QX_Helper.h"
#include "model/task/ThroughTask_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "server/control/FishControl_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/core/Reports.h"
#include "server/shots/ShotRules.h"
#include "server/sim/Fish_QX_Task.h"

namespace FishSpace {
namespace {

constexpr int kMaxBotShotsInFlight = 15;
constexpr int kLevelThatWarnsOnce = 2;
constexpr std::array kLevelsWithoutNewSkill{0, 1, 2, 6};

// Whether the player has outgrown the level. One level only says so once, and then lets the player stay.
bool isAtCoinCeiling(int64_t coins, int level) {
    const ThroughTaskInfo* info = ThroughTask_QX_Helper::share()->getThroughTaskInfo(level);
    // The ceiling itself already counts as reached: with a MaxScore of 1000, 999 coins pass and
    // 1000 do not.
    if (!info || info->MaxScore == ThroughTaskInfo::kNoCeiling || coins < info->MaxScore) return false;
    if (level != kLevelThatWarnsOnce) return true;
    VipLevel_QX_Helper* vip = VipLevel_QX_Helper::share();
    if (vip->GetPopDialog()) return false;
    // Set before returning true, so the shot that meets the ceiling is refused with the warning,
    // and later ones pass for as long as the flag stays set.
    vip->SetPopDialog(true);
    return true;
}

// Called only after AddShot has accepted the shot, so a refused one counts towards nothing here.
void countTableShot(uint16_t multiple) {
    MorrowPurse_QX_Helper* purse = MorrowPurse_QX_Helper::share();
    if (!purse->QX_IsGetMorrowPurseScore()) purse->QX_AddTodayTotalScore(ownShotCost(multiple));
    countOwnShot(multiple);
    Wish_QX_DragonHelper::share()->CheckAddShotCount(1);

    const int level = g_GlobalUnits.m_currentToll;
    const bool exchangeOffered = Server_QX_Config::share()->QX_GetChannelCfg().bExChangeTel_Shu == 1;
    if (exchangeOffered && level >= 1 && level <= 5 && Exchange_QX_Helper::share()->getIsOpenTask()) {
        Exchange_QX_Helper::share()->addBullet(1);
    }
}

}  // namespace

// False refuses the request, true means it was handled. The order matters: all checks come first,
// then AddShot, which may still refuse, and only then the counting, the charge and the reply.
bool Fishes_QX_ManageServer::QX_OnGameMsgShotReq(const CMD_C_ShotReq& request) {
    // Guards the dereference in the next line, which relies on a record for every seat below
    // kSeatCount.
    if (request.seat >= kSeatCount) return false;
    const UserScoreStatus& shooter = *getSeatScore(request.seat);
    const bool own = isOwnSeat(request.seat);
    if (own) {
        if (!checkOwnCoins()) return false;
        offerNewSkill();
    } else if (shooter.lScore < request.multiple) {
        return false;
    } else if (getShotCount(request.seat) >= kMaxBotShotsInFlight) {
        return true;  // Dropped without a reply, as handled: the seat only fires too fast.
    }
    if (!isMultipleAllowed(request.multiple)) return false;

    CMD_S_Shot shot = request;
    // The shot is fired at the multiple in the seat's record, whatever the request named.
    // ShotScore charges by the same record, so the price and the bullet agree.
    shot.multiple = shooter.wCannonMultiple;
    shot.doubled = Fish_QX_Task::share()->DoubleAtv(shot.seat);
    if (!AddShot(shot.seat, shot.bulletId, shot.multiple, shot.doubled)) return false;
    if (own) countTableShot(shot.multiple);
    ShotScore(shot.seat, shot.multiple);
    QX_sendData(GameReply::Shot, shot);
    return true;
}

// Refuses for too few coins or for too many, and only on levels that check coins at all. The cost
// is taken from the recorded cannon, as in ShotScore, so a shot that passes here can be paid.
bool Fishes_QX_ManageServer::checkOwnCoins() {
    if (!levelChecksCoins()) return true;
    if (getRealScore() < ownShotCost(getRealCannon())) {
        // A bullet in flight may still bring coins.
        if (liveShots().empty()) QX_sendData(GameReply::TooFewCoins);
        return false;
    }
    if (!isAtCoinCeiling(getRealScore(), g_GlobalUnits.m_currentToll)) return true;
    QX_sendData(GameReply::CoinCeiling);
    return false;
}

// While the TopCannon skill runs, only the highest multiple is accepted; otherwise the range
// includes both its ends.
bool Fishes_QX_ManageServer::isMultipleAllowed(uint16_t multiple) const {
    if (GetSkillOpen(SkillId::TopCannon)) return multiple == kMaxCannonMultiple;
    return multiple >= m_minCannon && multiple <= kMaxCannonMultiple;
}

void Fishes_QX_ManageServer::offerNewSkill() {
    FishControl_QX_Helper* control = FishControl_QX_Helper::share();
    // On the excluded levels the flag is left set, so the hint waits for the player's first
    // accepted coin check on another level.
    if (!control->getIsNewSkill() || std::ranges::count(kLevelsWithoutNewSkill, g_GlobalUnits.m_currentToll) > 0)
        return;
    control->setIsNewSkill(false);
    QX_sendData(GameReply::NewSkillHint);
    reportUse(Usage::NewSkillHint);
}

// Another seat pays the plain multiple. The player pays ownShotCost and gains the same amount as
// experience: a cost of 100 takes 100 coins and adds 100 experience.
void Fishes_QX_ManageServer::ShotScore(uint16_t seat, uint16_t multiple) {
    if (!isOwnSeat(seat)) return addScore(seat, -multiple);
    const int cost = ownShotCost(getRealCannon());
    UpdateServerScore(-cost, true, cost);
    reportCoins(Usage::TableCoins + g_GlobalUnits.m_currentToll, -cost);
}

// Catches are reported under the same id as the shots, which ShotScore reports as negative
// amounts, so the id receives both sides; on level 3 it is 100 + 3 = 103. Other seats only have
// their balance raised.
void Fishes_QX_ManageServer::DeadScore(uint16_t seat, int64_t coins) {
    addScore(seat, coins);
    if (!isOwnSeat(seat)) return;
    reportCoins(Usage::TableCoins + g_GlobalUnits.m_currentToll, coins);
    HOF_QX_Helper::share()->addPlayerHOFScore(HOF_QX_Helper::kCoinBoard, coins);
}

int Fishes_QX_ManageServer::getShotCount(uint16_t seat) const {
    return static_cast<int>(std::ranges::count(liveShots(), seat, &LiveShot::seat));
}

// A fish that is still listed but no longer valid also gives null, so callers need just one test.
Fish_QX_Base* Fishes_QX_ManageServer::FindFish(FishInfo id) const {
    Fish_QX_Base* fish = GetFishInfo(id.mainId, id.memberIndex);
    return fish && fish->checkValid() ? fish : nullptr;
}

}  // namespace FishSpace
