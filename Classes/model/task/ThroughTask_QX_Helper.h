// The levels of toll.ini: the coins that each room admits and, on the ladder from level 11 up, a task of catching
// fish that opens the next level. The catches count anew each server day.
#pragma once

#include <array>

#include "foundation/lobby/LobbyServer_QX_Helper.h"
#include "model/save/SavedModel.h"

struct ThroughTaskInfo {
    static constexpr int32_t kNoCeiling = -1;

    int32_t iToll = 0;
    bool bOpen = false;
    int32_t FishType = 0;
    int32_t FishCount = 0;
    int32_t iCount = 0;      // Caught today.
    int32_t Reward = 0;      // Coins for finishing.
    int32_t iRewardNow = 0;  // The reward as addScore() has raised it.
    int32_t RewardType = 0;  // Kind and amount of the daily prize.
    int32_t RewardCount = 0;
    int32_t iScoreRemainder = 0;
    int32_t MinScore = 0;  // The fewest coins that the room admits.
    int32_t MaxScore = 0;  // The coins at which the player has outgrown it, or kNoCeiling.
    int64_t lOpenTime = 0;
    int64_t lGetPrizeTime = 0;
    int32_t iGetPrizeCount = 0;

    bool finished() const { return iCount >= FishCount; }
    void describe(SaveFields& f);
};

enum class LevelCatch { Ignored, Counted, Finished };

class ThroughTask_QX_Helper : public SavedModel, public LobbyServer_QX_Helper {
public:
    static constexpr int kFirstLadderLevel = 11;
    static constexpr int kLastLevel = 30;

    static ThroughTask_QX_Helper* share();
    ThroughTask_QX_Helper();

    // Starts a new server day, if one has begun, and says so.
    bool CheckTollUpdate();

    // Null for what is no level.
    const ThroughTaskInfo* getThroughTaskInfo(int level) const;

    // An open level stays open.
    void SetTollOpen(int level, bool open);
    bool IsTollOpen(int level) const;
    bool IsTollFinish(int level) const;

    // The last of the levels that are open in a row, and the highest one finished today; 10 for none.
    int getTollIDNow() const;
    int GetMaxOpenTollID() const;

    LevelCatch addFish(int level, int fishType);

    // Whether today's prize of a level can be claimed, and that it has been now. The caller pays.
    bool CheckGetTollPrize(int level) const;
    void GetTollPrize(int level);

    // Announces the current level's task as LobbyReply::LevelTask.
    void sendTollInfo() const;

    // Lets a hundredth of the score raise the newest level's reward, up to threefold. True when it rose.
    bool addScore(int score);

private:
    void describe(SaveFields& f) override;
    void loadLevels();
    ThroughTaskInfo* find(int level);
    void finishLevel(int level);

    // Level 1 has no task, so the file keeps the day of the last reset as its opening time.
    int64_t& resetTime() { return m_levels.front().lOpenTime; }

    std::array<ThroughTaskInfo, kLastLevel> m_levels;
};
