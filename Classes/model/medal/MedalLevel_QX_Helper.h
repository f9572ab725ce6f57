// Medals: daily tasks pay medal points, which raise the medal level, earn six prizes a day and three a week, and are
// reported to the rank service. Each completed task posts "MedalFinish" with its MedalInfo.
#pragma once

#include <optional>

#include "model/medal/MedalInfo.h"
#include "model/rank/RankedModel.h"
#include "model/score/Signature.h"

class MedalLevel_QX_Helper : public RankedModel {
public:
    static constexpr int kTopLevel = 16;
    static constexpr int kTodayTaskCount = 6;
    static constexpr int kWeekPrizeCount = 3;

    static MedalLevel_QX_Helper* share();
    MedalLevel_QX_Helper();

    // The medal score. With a broken signature a change posts "SIGNERROR" and does nothing.
    int QX_getMedalScore(uint16_t /*seat*/ = 0) const { return m_medalScore.value; }
    void QX_SetMedalScore(int64_t score);
    void QX_AddMedalScore(int score);
    void Sign_Medalcore();
    bool CheckSign_MedalScore() const { return m_medalScore.intact(); }
    std::string GetSignStr_Medalscore() const { return m_medalScore.currentSignature(); }

    int QX_getMedalLevel() const;
    int QX_getNextMedalScore() const;     // The next level's threshold; 0 at the top.
    int QX_getMedalScorePercent() const;  // Of the way to the next level.

    // A level for a simulated player of this VIP level.
    static int QX_RandOtherMedalLevel(int vip);

    // Reports something that the player did.
    void QX_checkMedal(MedalKind kind, int64_t value);

    // Null for what is no task.
    const MedalInfo* QX_getMedalInfo(int row) const;

    // Whether a task can be claimed in a MedalGroup.
    bool QX_CheckGetMedalTaskPrize(int group) const;
    void QX_FinishMedalTaskPrize(int row);

    // Whether a new server day has begun, and starting it. Reports do both by themselves.
    bool QX_CheckRestFrutionLayer() const;
    void QX_RestFrutionTask();

    // The day's six prizes: whether one can be claimed, whether it has been, and that it has been now.
    int QX_getTodayMedalScore() const { return m_lTodayMedalScore; }
    void QX_AddTodayMedalScore(int score);
    bool QX_checkTodayMedal(int task) const;
    bool QX_CheckGetTodayTaskPrize(int task) const;
    void QX_FinishTodayMedal(int task);

    // The week's three prizes, claimed in turn. A screen calls the check before it shows them.
    void CheckRestWeekPrizeInfo();
    void addWeekPrizeScore(int score);
    int getWeekPrizeScore() const { return m_lWeekPrizeScore; }
    int getTodayWeekPrizeScore() const { return m_lTodayWeekPrizeScore; }
    int getWeekPrizeID() const;
    RewardStatus getWeekPrizeStatus() const { return m_iUserWeekPrizeInfo[getWeekPrizeID()]; }
    int getWeekPrizeDoneScore() const;
    bool getIsWeekPrize() const;

    // Takes the current step and names it for the server to pay; nothing unless it is claimable.
    std::optional<int> getWeekPrize();

private:
    void describe(SaveFields& f) override;
    int reportedScore() const override { return m_lTodayMedalScore; }
    void renewDay();
    void complete(MedalInfo& task);
    void announceLevel() const;

    SignedNumber m_medalScore;
    std::array<MedalInfo, kMedalTaskCount> m_tasks = openMedalTasks();
    int32_t m_lTodayMedalScore = 0;
    int32_t m_lTodayFishScore = 0;
    int64_t m_lCurrenTime = 0;  // On the day that the tasks belong to; 0 before the first server time.
    int64_t m_lFirstTime = 0;
    std::array<int32_t, kTodayTaskCount> m_iTodayTaskNum{};
    int32_t m_lWeekPrizeScore = 0;
    int32_t m_lTodayWeekPrizeScore = 0;
    int64_t m_lWeekPrizeTime = 0;
    std::array<RewardStatus, kWeekPrizeCount> m_iUserWeekPrizeInfo{};
};
