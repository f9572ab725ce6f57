// The player's inventory: skill charges, torpedoes, drills, submarines and tickets, with the sea-lottery score and the
// daily drill exchanges.
#pragma once

#include <array>

#include "lobby/prize/PrizeType.h"
#include "model/inventory/PropType.h"
#include "model/save/SavedModel.h"

struct PropInfo {
    PropType type = Prop_Skill4;
    int32_t count = 0;
};

class SkillPropHelper : public SavedModel {
public:
    static SkillPropHelper* share();
    SkillPropHelper();

    // By the skill's number, 1 to 6. Skills 1, 3 and 6 have a counter of their own; all others share skill 4's.
    int GetSkillCount(int skill) const;
    void UseSkill(int skill);
    void SetSkill(int skill, int count);
    void AddSkill(int skill);

    // A package is one charge each of skills 4, 1 and 3.
    void AddSkillPackge(int count);

    // Torpedoes in the air are left out.
    int GetPropCount(PropType type) const;
    PropInfo GetPropInfo(int row) const;

    // A torpedo is held back as it is launched and spent only when its blast is paid, in the same commit as the
    // coins, so that a game that dies while it flies still has it. False when there is none to launch.
    bool launchTorpedo(int grade);
    void spendTorpedo(int grade);

    // Spends one torpedo, drill, submarine or sea-lottery ticket; false when there is none.
    bool UseProp(PropType type);
    void SetProp(PropType type, int count);

    // Lottery tickets, R-score and skill packages go on to where they are kept. Prizes that are no items are ignored.
    void AddProp(PropType type, int count);
    void AddProp(PrizeType type, int count);

    void AddLotterySeaScore(int64_t score);
    int GetLotterySeaScore() const { return m_iLotterySeaScore; }

    // Ten drills of grade 0 (kind 0) or grade 1 (kind 1) and some sea-lottery tickets make one of the next grade,
    // a few times a day. The check answers true when it has just begun a new day.
    bool CheckExchangeDirll();
    int GetDirllExchangeCount(int kind, int& cost);

    // The caller has made sure that an exchange is left and can be paid for.
    void ExchangeDirll(int kind);

private:
    void describe(SaveFields& f) override;
    int32_t inFlight(PropType type) const;

    std::array<int32_t, 6> m_skillCounts;  // The first four by PropType.
    std::array<int32_t, kPropTypeCount> m_propCounts{};
    int32_t m_iLotterySeaScore = 0;
    int64_t m_iDirllExchangeTime = 0;
    std::array<int32_t, 2> m_iDirllExchangeCount{};
    std::array<int32_t, 4> m_torpedoesInFlight{};  // By grade; never saved.
};
