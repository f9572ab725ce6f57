// The new player's week: four small tasks a day, each claimed for a numbered ball. In the end, the number that came up
// on the most days decides a prize. The activity configuration can call for another round.
#pragma once

#include <array>

#include "model/common/RewardStatus.h"
#include "model/save/SavedModel.h"

// What the game reports. Some kinds are reported but have no task.
enum class NewPlayerTask {
    PayAny = 1,
    PayFirst = 2,
    CatchFish = 3,
    RaiseCannon = 4,
    UseSkill = 5,
    GainRScore = 6,
    FinishMedalTask = 7,
    CatchSpecialFish = 8,
    TimeBag = 9,
    LotteryDraw = 10,
    ChangeNickName = 11,
    ReachMedalLevel = 12,
    PlayMatch = 13,
    SignIn = 14,
    CatchBoss = 15,
    Relief = 16,
    CatchWithBigCannon = 17,
    UseTorpedo = 18,
    UseSubmarine = 19,
    TakeDayBag = 20,
    Dig = 21,
};

using NewPlayerStatusType = RewardStatus;

struct NewPlayerInfo {
    static constexpr int32_t kNoBall = 99;

    NewPlayerTask iType = NewPlayerTask::PayAny;
    NewPlayerStatusType cbStatus = RewardStatus::Open;
    int32_t iCount = 0;  // Still to do.
    int32_t iDay = 0;    // 1 to 7.
    int32_t iPrizeNum = kNoBall;

    void describe(SaveFields& f);
};

struct NewPlayerPrize {
    int32_t iSameDays = 0;
    int32_t iScore = 0;
};

class NewPlayerActive_QX_Helper : public SavedModel {
public:
    static constexpr int kDayCount = 7;
    static constexpr int kTasksPerDay = 4;
    static constexpr int kTaskCount = kDayCount * kTasksPerDay;
    static constexpr int kPrizeCount = 5;
    static constexpr int kNoDay = 0xFFFF;

    static NewPlayerActive_QX_Helper* share();
    NewPlayerActive_QX_Helper();

    // Starts the week, or another round that is due, as soon as the server time is known.
    void SetNewPlayerTime();
    int64_t GetNewPlayerTime() const { return m_lNewPlayerTime; }
    bool IsNewPlayerDay() const;

    // Days since the start, from 0; kNoDay without server time.
    int QX_GetNewPlayerTaskTheDay() const;

    // Reports something that the player did.
    void QX_CheckNewPayerTask(NewPlayerTask kind, int amount = 1);

    // Null for what is no row.
    const NewPlayerInfo* getNewPlayerInfo(int row) const;
    void setNewPlayerInfoStatus(int row, NewPlayerStatusType status);
    void setNewPlayerBall(int row);

    // What a row asks for in all.
    static int getTaskTarget(int row);

    // Today's first row that is not claimed; -1 when there is none.
    int GetDexTasking() const;
    bool QX_IsGetActiveTaskPrize() const;

    // Draws the balls of a day again.
    void FreshenFinish(int day);

    // Whether task 0 to 3 of the day shown was missed, and making up a whole day.
    bool IsRetroActive(int task) const;
    void RetroActiveFinish(int day);

    // The number that came up on the most days, the higher among equals, and on how many.
    int GetMaxSameNum() const;
    int GetMaxNumCount() const;

    // The final prize, for three to seven days. The check makes it claimable on the last day.
    static const NewPlayerPrize* getNewPlayerPrize(int index);
    void QX_CheckTaskFinish();
    RewardStatus GetTaskFinish() const { return m_round.finalPrize; }
    void SetTaskFinish(RewardStatus status);

    // The day that the page shows.
    int GetDayDex() const { return m_round.shownDay; }
    void SetDayDex(int day);

    uint8_t QX_GetPayMoney() const { return m_round.payMark; }
    void QX_SetPayMoney(uint8_t mark);

    // Which of the three skills have already counted for the skill task.
    bool GetSkillTaskFinish(int skill) const;
    void SetSkillTaskFinish(int skill, bool finished);

    void SetNewPlayerMark(int mark);
    bool IsActiveAgain(int mark) const { return m_iNewPlayerMark < mark; }

private:
    // What starts afresh with each round.
    struct Round {
        Round();

        std::array<NewPlayerInfo, kTaskCount> tasks;
        uint8_t shownDay = 0;
        uint8_t payMark = 0;
        RewardStatus finalPrize = RewardStatus::Open;
        std::array<bool, 3> skillsCounted{};
    };

    void describe(SaveFields& f) override;
    int daysWithBall(int number) const;

    int64_t m_lNewPlayerTime = 0;
    int32_t m_iNewPlayerMark = 0;
    Round m_round;
};
