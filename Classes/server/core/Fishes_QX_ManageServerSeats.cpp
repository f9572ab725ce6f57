// Sitting down, the simulated players, and the cannons.
#include <algorithm>

#include "QX_GameView/base/Game_QX_Helper.h"
#include "QX_GameView/match/model/InMatch.h"
#include "QX_GameView/match/model/Player_QX_Helper.h"
#include "engine/storage/SaveTogether.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/state/CGlobalUnits.h"
#include "model/score/UserScore_QX_Helper.h"
#include "model/task/ThroughTask_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/core/ServerTimerId.h"
#include "server/sim/RandInt.h"

namespace FishSpace {
namespace {

CMD_S_UserInfo seatInfo(uint16_t seat, const UserScoreStatus& record, uint16_t multiple) {
    return {seat, record.lScore, record.lExperience, record.lPearl, multiple, kMaxCannonMultiple, record.iPayMoney};
}

// The multiple that leaves a balance enough shots for the level.
int64_t affordableMultiple(int64_t coins, int level) {
    if (level >= ThroughTask_QX_Helper::kFirstLadderLevel && level <= ThroughTask_QX_Helper::kLastLevel) {
        return Game_QX_Helper::GetCustomMinCannon();
    }
    const int shots = level >= 1 && level <= 5 ? 500 * level : 200;
    return coins / shots;
}

// The one multiple beyond the free ones that can be unlocked.
const UnLockCannon* unlockableCannon(uint16_t multiple) {
    const UnLockCannon* row = g_GlobalUnits.getNextLockCannon(kMaxCannonMultiple);
    return multiple > kMaxCannonMultiple && row && row->multiple == multiple ? row : nullptr;
}

}  // namespace

void Fishes_QX_ManageServer::UserSitdown(uint16_t seat) {
    QX_OnGameNetMessage(GameRequest::GetScene, {}, seat);
}

bool Fishes_QX_ManageServer::OnGameMsgGetScene(uint16_t seat) {
    topUpVip();
    randUserInfo(kOwnSeat);
    for (uint16_t other = 0; other < kSeatCount; ++other) {
        if (g_GlobalUnits.m_ownSeat != kOwnSeat && !isOwnSeat(other)) sendBotSeat(other);
    }
    g_GlobalUnits.m_fireSpeed = std::min<uint16_t>(GetVip() + 1, CGlobalUnits::kMaxFireSpeed);
    g_GlobalUnits.m_firePower = 1;
    QX_sendData(GameReply::SeatInfo, seatInfo(seat, *getMeScore(), GetInitCannon(getRealScore())));
    return true;
}

bool Fishes_QX_ManageServer::isVipTopUpDue() const {
    VipLevel_QX_Helper* vip = VipLevel_QX_Helper::share();
    return vip->CheckVipInitScore() && vip->GetVipInitScore() > getRealScore();
}

void Fishes_QX_ManageServer::topUpVip() {
    if (!isVipTopUpDue()) return;
    // The day's coins and its mark are a claim: one synced commit that keeps both generations alike, so that damage of
    // the purse or of the VIP's file can neither take the coins back nor make the day's top-up due again. It lands as a
    // claim of its own, on the writer's thread where a screen waits for it, but the seat that it comes with is no reply
    // of it: a lobby or a table has its seat whether the top-up lands or not, and the seat's figures show the new coins
    // as they do for every claim.
    const auto topUp = [this] {
        VipLevel_QX_Helper* vip = VipLevel_QX_Helper::share();
        if (UpdateServerScore(vip->GetVipInitScore() - getRealScore())) vip->SaveVipInitScoreDay();
        return true;
    };
    if (m_mode != Mode::None) {
        landClaim(topUp);
        return;
    }
    const engine::SaveTogether claim(true);
    topUp();
}

bool Fishes_QX_ManageServer::OnPlayerExit(const CMD_C_SeatLeaves& request) {
    if (isOwnSeat(request.seat) || request.seat >= kSeatCount) return false;
    randUserInfo(request.seat);
    sendBotSeat(request.seat);
    return true;
}

void Fishes_QX_ManageServer::randUserInfo(uint16_t seat) {
    const Player_QX_Helper* players = Player_QX_Helper::share();
    const int level = g_GlobalUnits.m_currentToll;
    for (uint16_t other = 0; other < kSeatCount; ++other) {
        if (seat != kOwnSeat && seat != other) continue;
        *getOtherUserScore(other) = {.lScore = players->randScore(level),
                                     .wUnlockMultiple = kMaxCannonMultiple,
                                     .iPayMoney = players->randPayMoney(level)};
    }
}

void Fishes_QX_ManageServer::sendBotSeat(uint16_t seat) {
    const UserScoreStatus& bot = *getOtherUserScore(seat);
    const auto multiple = static_cast<uint16_t>(Player_QX_Helper::share()->randCannon(bot.lScore));
    QX_sendData(GameReply::SeatInfo, seatInfo(seat, bot, multiple));
}

void Fishes_QX_ManageServer::drawBotLuck(uint16_t seat) {
    const int seconds = RandInt(10, 29);
    m_botLuck[seat] = seconds % 3 - 1;
    SetTimer(ServerTimerId::FirstBotLuck + seat, seconds * 1000, kForever);
}

float Fishes_QX_ManageServer::getBotRate(uint16_t seat) const {
    const SysCfg& config = *Server_QX_Config::sharedCfg();
    const size_t level = std::min<size_t>(g_GlobalUnits.m_currentToll, config.androidRate.size());
    const float base = level == 0 ? config.randFishDeadRate : config.androidRate[level - 1];
    return base + config.randFishDeadRate * static_cast<float>(seat < kSeatCount ? m_botLuck[seat] : 0);
}

bool Fishes_QX_ManageServer::OnChangeCannon(uint16_t seat, uint16_t multiple) {
    UserScoreStatus* record = getSeatScore(seat);
    if (!record || (!inMatch() && (multiple > kMaxCannonMultiple || multiple < m_minCannon))) return false;

    const bool own = isOwnSeat(seat);
    if (multiple <= (own ? kMaxCannonMultiple : record->wUnlockMultiple)) {
        if (record->wCannonMultiple != kMaxCannonMultiple) record->wLastMultiple = record->wCannonMultiple;
        record->wCannonMultiple = multiple;
        if (own) WriteScore();
    }
    QX_sendData(GameReply::CannonChanged, CMD_S_ChangeCannon{own ? g_GlobalUnits.m_ownSeat : seat, multiple});
    return true;
}

uint16_t Fishes_QX_ManageServer::GetInitCannon(int64_t coins) const {
    const int level = g_GlobalUnits.m_currentToll;
    const int64_t affordable = affordableMultiple(coins, level);
    if (affordable < m_minCannon || level == 4 || level == 5) return m_minCannon;

    const uint16_t highest = Game_QX_Helper::GetCustomMaxCannon();
    if (affordable > highest) return highest;
    const auto& rows = g_GlobalUnits.m_unlockCannons;
    const auto row = std::ranges::adjacent_find(rows, [affordable](const auto& lower, const auto& higher) {
        return lower.multiple <= affordable && affordable < higher.multiple;
    });
    return row == rows.end() ? highest : row->multiple;
}

void Fishes_QX_ManageServer::raiseCannonAfterGain() {
    // A match sets every seat's multiple itself.
    if (g_GlobalUnits.m_ownSeat == kOwnSeat || g_GlobalUnits.m_fireSpeed > CGlobalUnits::kMaxFireSpeed || inMatch())
        return;
    UserScoreStatus& own = *getMeScore();
    const int shotsToAfford = 100 * (g_GlobalUnits.m_fireSpeed + 1);
    if (own.lScore / shotsToAfford <= own.wCannonMultiple) return;
    own.wCannonMultiple = GetInitCannon(own.lScore);
    QX_sendData(GameReply::CannonChanged, CMD_S_ChangeCannon{g_GlobalUnits.m_ownSeat, own.wCannonMultiple});
    WriteScore();
}

bool Fishes_QX_ManageServer::OnUnLockCannon(const CMD_C_UnlockCannon& request) {
    const UnLockCannon* row = unlockableCannon(request.multiple);
    if (!row || row->pearlPrice != request.pearlPrice || GetLevel() < row->level) return false;
    if (request.coinPrice < 0 || getRealScore() < request.coinPrice || getRealPearl() < request.pearlPrice)
        return false;
    if (!UpdateServerScore(-request.coinPrice, true, 0, -request.pearlPrice, request.multiple)) return false;
    QX_sendData(GameReply::CannonUnlocked, request);
    return true;
}

bool Fishes_QX_ManageServer::OnFreeUnLockCannon(const CMD_C_FreeUnlockCannon& request) {
    if (!unlockableCannon(request.multiple) || !UpdateServerScore(0, true, 0, 0, request.multiple)) return false;
    QX_sendData(GameReply::CannonUnlockedFree, request);
    return true;
}

}  // namespace FishSpace
