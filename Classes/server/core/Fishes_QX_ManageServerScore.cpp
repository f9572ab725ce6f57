// The balances of the player and of the simulated seats.
#include "QX_GameView/base/Game_QX_Helper.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/storage/LocalData_QX_Helper.h"
#include "model/common/Tables.h"
#include "model/save/Saturating.h"
#include "model/score/UserScore_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/protocol/DataSink.h"

namespace FishSpace {
namespace {

// Takes the new running total, not the amount just paid. The level is read before and after the
// total is stored, so the hint goes out only when this payment reaches a higher level.
void followVipLevel(int payMoney) {
    VipLevel_QX_Helper* vip = VipLevel_QX_Helper::share();
    if (vip->getPayMoney() == payMoney) return;  // Spares every shot a save.
    const int levelBefore = vip->getVipLevel();
    vip->setPayMoney(payMoney);
    if (vip->getVipLevel() > levelBefore) postNotification("UpdateSelectSceneHint");
}

}  // namespace

// The amounts are differences, with costs passed as negative numbers, while unlockMultiple
// replaces the old value. False means that the signature check failed and no balance was touched.
bool Fishes_QX_ManageServer::UpdateServerScore(int64_t coins, bool notify, int64_t experience, int pearls,
                                               uint16_t unlockMultiple, int payMoney) {
    UserScore_QX_Helper* scores = UserScore_QX_Helper::share();
    // This has to come before the first change: Sign() below would otherwise give a valid
    // signature to balances that had just failed the check.
    if (!scores->CheckSign()) {
        QX_sendData(GameReply::SignatureError);
        postNotification("SIGNERROR");
        return false;
    }

    UserScoreStatus& own = *scores->getMeScore();
    addSaturating(own.lScore, coins);
    addSaturating(own.lScoreChange, coins);
    addSaturating(own.lExperience, experience);
    addSaturating(own.lPearl, pearls);
    addSaturating(own.iPayMoney, payMoney);
    // 0 stands for no change, so calls that only move coins keep the unlocked multiple.
    if (unlockMultiple != 0) own.wUnlockMultiple = unlockMultiple;
    // Signed before anybody is told, since an observer may change the balances again.
    scores->Sign();
    // The result is not passed on, so true from this method means that the balances in memory
    // changed, even while writing is paused.
    WriteScore();

    followVipLevel(own.iPayMoney);
    SendChangeScore(kOwnSeat);
    if (notify) postNotification("UpdateServerScore", g_GlobalUnits.m_ownSeat);
    return true;
}

// The player's coins take the signed and saved path. Another seat's balance changes in memory
// only, without signature or save, and a seat without a record is ignored.
void Fishes_QX_ManageServer::addScore(uint16_t seat, int64_t coins) {
    if (isOwnSeat(seat)) {
        UpdateServerScore(coins);
    } else if (UserScoreStatus* bot = getOtherUserScore(seat)) {
        addSaturating(bot->lScore, coins);
        SendChangeScore(seat);
    }
}

// Replaces the total, where UpdateServerScore adds to it.
void Fishes_QX_ManageServer::QX_SetPayMoney(int total) {
    getMeScore()->iPayMoney = total;
    WriteScore();
}

// Pays for each level passed, in a single update. From level 3 to level 5, the loop visits levels
// 4 and 5 and reads rows 3 and 4 of both tables.
void Fishes_QX_ManageServer::LevelUpReward(uint16_t fromLevel, uint16_t toLevel) {
    const SysCfg& config = *Server_QX_Config::sharedCfg();
    int64_t coins = 0;
    int pearls = 0;
    // The counter is an int because a uint16_t could never exceed a toLevel of 65535, and the loop
    // would not end.
    for (int level = fromLevel + 1; level <= toLevel; ++level) {
        coins += rowOrZero(config.levelUpGold, level - 1);
        addSaturating(pearls, rowOrZero(config.levelUpGem, level - 1));
    }
    UpdateServerScore(coins, true, 0, pearls);
}

void Fishes_QX_ManageServer::SendChangeScore(uint16_t seat) {
    // Listeners get the table seat rather than the placeholder. Without a table seat the value
    // stays kOwnSeat, which getSeatScore also resolves to the player.
    if (seat == kOwnSeat) seat = g_GlobalUnits.m_ownSeat;
    const UserScoreStatus* record = getSeatScore(seat);
    if (!record) return;
    if (DataSink* sink = dataSink()) {
        sink->QX_onScoreEvent({seat, record->lScore, record->lPearl, record->lExperience, record->iPayMoney});
    }
    postNotification("UpdateServerScore", seat);
}

// False means only that writing is paused. A failed save still returns true and is announced by
// the SignatureError reply.
bool Fishes_QX_ManageServer::WriteScore() {
    if (g_GlobalUnits.m_scoreWritePaused) return false;
    if (!UserScore_QX_Helper::share()->save()) QX_sendData(GameReply::SignatureError);
    return true;
}

void Fishes_QX_ManageServer::LoadLocalData() {
    UserScore_QX_Helper::share()->load();
}

// Compares the caller's coins with the stored ones and hands back the stored ones. With 500 passed
// in and 450 stored, the result is false and coins becomes 450. If the record cannot be read, the
// result is false too, but coins keeps its value.
bool Fishes_QX_ManageServer::CheckFileData(int64_t& coins) {
    UserScoreStatus stored;
    if (!UserScore_QX_Helper::CharToUserScore(stored, LocalData_QX_Helper::GetUserScore())) return false;
    return std::exchange(coins, stored.lScore) == stored.lScore;
}

bool Fishes_QX_ManageServer::isOwnSeat(uint16_t seat) {
    return seat == kOwnSeat || seat == g_GlobalUnits.m_ownSeat;
}

UserScoreStatus* Fishes_QX_ManageServer::getMeScore() {
    return UserScore_QX_Helper::share()->getMeScore();
}

UserScoreStatus* Fishes_QX_ManageServer::getOtherUserScore(uint16_t seat) {
    return UserScore_QX_Helper::share()->getOtherUserScore(seat);
}

UserScoreStatus* Fishes_QX_ManageServer::getSeatScore(uint16_t seat) {
    return isOwnSeat(seat) ? getMeScore() : getOtherUserScore(seat);
}

int64_t Fishes_QX_ManageServer::getRealScore() {
    return getMeScore()->lScore;
}

int64_t Fishes_QX_ManageServer::getRealPearl() {
    return getMeScore()->lPearl;
}

int64_t Fishes_QX_ManageServer::getRealExpression() {
    return getMeScore()->lExperience;
}

uint16_t Fishes_QX_ManageServer::getRealCannon() {
    return getMeScore()->wCannonMultiple;
}

// The level is not kept in the score record; it is worked out from the experience at each call.
uint16_t Fishes_QX_ManageServer::GetLevel() {
    return Game_QX_Helper::GetUserLevel(getRealExpression());
}

uint16_t Fishes_QX_ManageServer::GetVip() {
    return Game_QX_Helper::GetVipLevel();
}

}  // namespace FishSpace
