// The daily sign-in: the month's calendar with its streak and total rewards. It also keeps the stamps that let a usage
// report go out only once a day, or once ever.
#pragma once

#include <array>

#include "lobby/prize/PrizeType.h"
#include "model/common/RewardStatus.h"
#include "model/save/SavedModel.h"

namespace FishSpace {
class Fishes_QX_ManageServer;
}

enum class SignDayStatus : uint8_t { OtherMonth, Today, Past, Signed, Ahead };

// One cell of the calendar.
struct DailySignInfo {
    SignDayStatus cbStatus = SignDayStatus::OtherMonth;
    int32_t iDate = 0;
    bool bFinish = false;  // Signed on the day, or made up later.
};

// A reward for a number of days, in a row or in all.
struct SignRewardInfo {
    int32_t iDays = 0;
    RewardStatus cbStatus = RewardStatus::Open;
};

class DailyLand_QX_Helper : public SavedModel {
public:
    static constexpr int kCellCount = 42;  // Six weeks that begin on Sunday.
    static constexpr int kStreakRewardCount = 7;
    static constexpr int kTotalRewardCount = 2;
    static constexpr int kWholeMonth = 99;  // As the days of a total reward.

    static DailyLand_QX_Helper* share();
    DailyLand_QX_Helper();

    // False when the month of the last sign-in is over; RestDailyLand() then starts the new one.
    bool CheckSignSameMonth() const;
    void RestDailyLand();
    void RestDailySignTask();
    void QX_RestContinuSignTask();
    void QX_RestTotalSignTask();

    static int GetPosFirstDayInWeek(int year, int month);  // 0 is Sunday.
    static int QX_GetMonthDay(int year, int month);
    static int GetTodayDate();

    // Whether the player can sign in now. Signing in is UpdateDailySignTask(), SetSignTime() and the two reward
    // updates.
    bool CheckDailySign() const;
    void UpdateDailySignTask();
    void SetSignTime();

    // Whether a day was missed, and making up the latest one, whose date is returned.
    bool CheckForgetSign() const;
    int FinishForgetSign();

    DailySignInfo GetDailySignTask(int cell) const;
    void SetDailySignStatus(int cell, SignDayStatus status);
    void SetDailySignFinish(int cell, bool finished);

    // The prize of a day of the month, counted from 0.
    static SeaPrizeInfo QX_GetNewSignPrizeInfo(int day);

    int QX_GetMaxContinuDay() const;
    void QX_UpdateContinuSignTask();
    SignRewardInfo QX_GetContinuSignTask(int index) const;
    void QX_SetContinuSignTask(int index, RewardStatus status);
    bool QX_CheckContinuSign() const;

    int QX_GetMaxTotalDay() const;
    void QX_UpdateTotalSignTask();
    SignRewardInfo QX_GetTotalSignTask(int index) const;
    void QX_SetTotalSignTask(int index, RewardStatus status);
    bool QX_CheckTotalSign() const;

    // Whether a usage report is due, and that it was sent. Type 0 is due daily and type 99 once; the others are due
    // once, on the day of type 99. By the device clock.
    bool QX_CheckSendTruePlayTime(int type) const;
    void QX_SetSendTruePlayTime(int type);

    // The same for the daily report of room 1 to 5, by the server time.
    bool CheckSendBigFishRoom(int room) const;
    void SetSendBigFishRoomTime(int room);

    void AddAveragePay();
    void RestAveragePay();

    void SetFirstJoinGame(bool first);
    bool GetFirstJoinGame() const { return m_bFirstJoinGame; }

    static FishSpace::Fishes_QX_ManageServer* GetFish_QX_Manage();

    // A streak of up to seven days on which the game was started; such a day begins at 09:00.
    // The check answers whether `now` is a new day, and gives the streak as of then.
    static bool QX_checkContinueDay(int64_t now, int& streak);
    static void QX_saveContinueDay(int64_t time, int streak);

private:
    void describe(SaveFields& f) override;
    void describeReportStamps(SaveFields& f);
    void buildCalendar();

    std::array<DailySignInfo, kCellCount> m_calendar;
    std::array<SignRewardInfo, kStreakRewardCount> m_streakRewards{{{2}, {3}, {4}, {5}, {6}, {7}, {10}}};
    std::array<SignRewardInfo, kTotalRewardCount> m_totalRewards{{{15}, {kWholeMonth}}};
    int64_t m_lSignTime = 0;
    std::array<int64_t, 5> m_roomReportTimes{};
    std::array<int64_t, 100> m_playReportTimes{};  // By report type.
    int32_t m_lAveragePay = 0;
    bool m_bFirstJoinGame = true;
};
