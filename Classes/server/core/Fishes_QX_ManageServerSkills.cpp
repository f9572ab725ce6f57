// Starting and ending skills.
#include <optional>

#include "engine/storage/SaveTogether.h"
#include "engine/storage/UserDefaults.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/text/Format.h"
#include "model/inventory/SkillPropHelper.h"
#include "model/save/Saturating.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/core/Reports.h"
#include "server/core/ServerTimerId.h"

namespace FishSpace {
namespace {

constexpr int kDoubleMs = 15'000;
constexpr int kFreeLockOnVipLevel = 7;
constexpr int kFreeFreezeVipLevel = 5;

// By skill, from 1; 0 is not counted.
constexpr std::array<int, SkillId::Count> kSkillUsage{Usage::LockOnSkill, 0, Usage::RageSkill,
                                                      Usage::FreezeSkill, 0, Usage::GoldenCannonSkill};

constexpr bool isSkill(int skill) {
    return skill >= 1 && skill <= SkillId::Count;
}

const SkillCfg& configOf(uint8_t skill) {
    return Server_QX_Config::sharedCfg()->skills[skill - 1];
}

// A freeze holds up the table's timers, but not those that the player is watching.
void postponeTableTimers(ServerTimer& timers, int ms) {
    timers.AddTime(ms, ServerTimer::kAllTimers);
    for (int i = 0; i < SkillId::Count; ++i) timers.AddTime(-ms, ServerTimerId::FirstSkill + i);
    for (int seat = 0; seat < kSeatCount; ++seat) timers.AddTime(-ms, ServerTimerId::FirstDouble + seat);
    timers.AddTime(-ms, ServerTimerId::TimedTask);
}

}  // namespace

bool Fishes_QX_ManageServer::OnSkill(const CMD_C_Skill& request) {
    const uint8_t skill = request.skill;
    if (!isSkill(skill) || !getSeatScore(request.seat)) return false;
    const bool own = isOwnSeat(request.seat);
    const int seconds = configOf(skill).time * VipLevel_QX_Helper::share()->GetVipSkillTimeMultiple(skill);

    int charges = own ? SkillPropHelper::share()->GetSkillCount(skill) : 1;
    const bool started = charges > 0;
    // The player's skill spends its charge with the medal's and the newcomer's counts of it, which its reply makes, in
    // a synced commit, so that damage of one of their files cannot give the charge back.
    std::optional<engine::SaveTogether> claim;
    if (own && started) claim.emplace(true);
    if (started) {
        startSkill(skill, seconds);
        if (own) SkillPropHelper::share()->UseSkill(skill);
        --charges;
    }
    QX_sendData(GameReply::SkillState,
                CMD_S_Skill{request.seat, skill, request.targetSeat, saturated<uint16_t>(seconds), started, charges});
    if (own && kSkillUsage[skill - 1] != 0) reportUse(kSkillUsage[skill - 1]);
    // The skill shows at once, as it spends rather than gives; its commit lands on the writer's thread.
    if (claim) claim->commitThen([](bool) {});
    return started;
}

void Fishes_QX_ManageServer::startSkill(uint8_t skill, int seconds) {
    // A timer needs an interval; without one, a skill configured to 0 seconds would never end.
    const int ms = std::max(seconds * 1000, 1);
    m_skillRunning[skill - 1] = true;
    if (skill == SkillId::Freeze) {
        m_frozen = true;
        postponeTableTimers(*this, ms);
    }
    SetTimerOnce(ServerTimerId::FirstSkill + skill - 1, ms);
}

void Fishes_QX_ManageServer::SendSkillTimeup(uint8_t skill) {
    // The table ends the golden cannon itself, seat by seat.
    if (!isSkill(skill) || skill == SkillId::GoldenCannon) return;
    m_skillRunning[skill - 1] = false;
    if (skill == SkillId::Freeze) m_frozen = false;
    QX_sendData(GameReply::SkillOver, CMD_S_SkillOver{skill});
}

void Fishes_QX_ManageServer::SendFixScreenTimeup() {
    m_frozen = false;
    QX_sendData(GameReply::FreezeOver);
}

bool Fishes_QX_ManageServer::startDoubleTimer(uint16_t seat) {
    if (seat >= kSeatCount) return false;
    const int id = ServerTimerId::FirstDouble + seat;
    SetTimerOnce(id, kDoubleMs, id);
    return true;
}

bool Fishes_QX_ManageServer::GetSkillOpen(uint8_t skill) const {
    return isSkill(skill) && m_skillRunning[skill - 1];
}

int Fishes_QX_ManageServer::GetSkillScore(uint8_t skill) {
    const bool free = (skill == SkillId::LockOn && GetVip() >= kFreeLockOnVipLevel) ||
                      (skill == SkillId::Freeze && GetVip() >= kFreeFreezeVipLevel);
    return isSkill(skill) && !free ? configOf(skill).gem : 0;
}

bool Fishes_QX_ManageServer::isFirstSkill(uint8_t skill) {
    const std::string key = formatText("cbSkillID_%d", skill);
    if (!engine::UserDefaults::getBool(key, true)) return false;
    engine::UserDefaults::setBool(key, false);
    engine::UserDefaults::flush();
    return true;
}

}  // namespace FishSpace
