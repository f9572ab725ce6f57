// Judges one impact at the single-player table, of a bullet, a box bomb, a skill or the submarine:
// draws which fish die, pays the seat and tells the table.
#pragma once

#include <cstdint>
#include <optional>

#include "server/protocol/GameRecords.h"

namespace FishSpace {

class Catch;
class Fish_QX_Base;
class Fishes_QX_ManageServer;

class ImpactJudge {
public:
    explicit ImpactJudge(Fishes_QX_ManageServer& server) : m_server(server) {}

    bool QX_OnGameMsgImpact(const CMD_C_Impact& impact);
    bool OnGameMsgSkillImpact(const CMD_C_SkillImpact& impact, uint16_t seat);
    bool OnGameMsgSubmarineImpact(const CMD_C_SubmarineImpact& impact, uint16_t seat);

private:
    bool onBoxBomb(const CMD_C_Impact& impact);
    CMD_C_SubmarineImpact withinLimit(const CMD_C_SubmarineImpact& impact) const;

    void CallBackJudgeFishInNetFromClient(Catch& net);
    bool CheckDead(const Catch& net, const Fish_QX_Base& fish);
    int boxBombChance(const Catch& net, float rate, int worth);
    void followBossPool(const Catch& net, bool killed);
    void payCatch(Catch& net);
    void pay(Catch& net, int64_t coins);

    Fishes_QX_ManageServer& m_server;
    bool m_killsAll = false;  // The submarine needs no luck.
    std::optional<int> m_bombGrade;
    int64_t m_bombBudget = 0;  // What the box bomb may still pay; each fish judged uses some of it up.
    int64_t m_bossBonus = 0;
};

}  // namespace FishSpace
