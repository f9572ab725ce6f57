// The calendar and its rewards.
#include "model/signin/DailyLand_QX_Helper.h"

#include <chrono>
#include <span>

#include "foundation/config/Server_QX_Config.h"
#include "foundation/time/Date_QX_Helper.h"
#include "model/common/Calendar.h"
#include "model/common/Tables.h"
#include "server/core/Fishes_QX_ManageServer.h"

namespace {

LocalTime serverDate() {
    return LocalTime::of(Date_QX_Helper::GetWebTime());
}

// A make-up sign sets bFinish but leaves the status Past, so both are tested.
bool isMissed(const DailySignInfo& cell) {
    return cell.cbStatus == SignDayStatus::Past && !cell.bFinish;
}

void reopen(std::span<SignRewardInfo> rewards) {
    for (SignRewardInfo& reward : rewards) reward.cbStatus = RewardStatus::Open;
}

// Only an Open reward moves on, so one that is already Claimable, or was set to a later status, is
// left alone however often this runs.
void reach(std::span<SignRewardInfo> rewards, int days) {
    for (SignRewardInfo& reward : rewards) {
        if (reward.cbStatus == RewardStatus::Open && days >= reward.iDays) reward.cbStatus = RewardStatus::Claimable;
    }
}

bool anyToClaim(std::span<const SignRewardInfo> rewards) {
    return std::ranges::count(rewards, RewardStatus::Claimable, &SignRewardInfo::cbStatus) > 0;
}

}  // namespace

DailyLand_QX_Helper* DailyLand_QX_Helper::share() {
    static auto* instance = new DailyLand_QX_Helper;
    return instance;
}

// The order matters: the calendar of the current month is the default that load() writes over, and
// the check must be switched on before the file is read.
DailyLand_QX_Helper::DailyLand_QX_Helper() : SavedModel("DailyLand.dat") {
    buildCalendar();
    keepChecked();
    load();
}

// The calendar is stored as three lists, one for each field, matched by cell position. The odd
// keys are plain names in the file: with a changed key, the stored value counts as missing and the
// member keeps its default.
void DailyLand_QX_Helper::describe(SaveFields& f) {
    const auto describeReward = [](SaveFields& row, SignRewardInfo& reward) {
        row("cbStatus", reward.cbStatus, kRewardStatusRange);
    };
    f("m_lSignTime", m_lSignTime, kStoredTimeRange);
    f.records("g_ContinuSignInfo[cbStatus]", m_streakRewards, describeReward);
    f.records("g_TotalSignInfo[cbStatus]", m_totalRewards, describeReward);
    f.records("g_DailySignInfo[cbStatus]", m_calendar, [](SaveFields& row, DailySignInfo& cell) {
        row("cbStatus", cell.cbStatus, {0, static_cast<int>(SignDayStatus::Ahead)});
    });
    f.records("g_DailySignInfo[iDate]", m_calendar, [](SaveFields& row, DailySignInfo& cell) {
        // This range suits the cells of the neighbouring months too, since buildCalendar() gives
        // them their real dates there.
        row("iDate", cell.iDate, {1, 31});
    });
    f.records("g_DailySignInfo[bFinish]", m_calendar,
              [](SaveFields& row, DailySignInfo& cell) { row("bFinish", cell.bFinish); });
    describeReportStamps(f);
}

FishSpace::Fishes_QX_ManageServer* DailyLand_QX_Helper::GetFish_QX_Manage() {
    return FishSpace::Fishes_QX_ManageServer::share();
}

// Counts from Sunday as 0 to Saturday as 6, which is also the number of cells before the 1st in a
// calendar whose rows start on Sunday.
int DailyLand_QX_Helper::GetPosFirstDayInWeek(int year, int month) {
    return static_cast<int>(std::chrono::weekday(std::chrono::year(year) / month / 1).c_encoding());
}

int DailyLand_QX_Helper::QX_GetMonthDay(int year, int month) {
    if (month < 1 || month > 12) return 30;
    return static_cast<int>(static_cast<unsigned>((std::chrono::year(year) / month / std::chrono::last).day()));
}

int DailyLand_QX_Helper::GetTodayDate() {
    return serverDate().day;
}

// Lays out the month from the server's date and forgets every sign made in the old cells. Today
// starts as Ahead, not Past, so it does not count as missed.
void DailyLand_QX_Helper::buildCalendar() {
    const LocalTime today = serverDate();
    const int monthDays = QX_GetMonthDay(today.year, today.month);
    // December has 31 days in every year, so January can ask with its own year.
    const int previousMonthDays = QX_GetMonthDay(today.year, today.month == 1 ? 12 : today.month - 1);
    // May start at or below zero. If the 1st is a Wednesday, the offset is 3 and the first date is
    // -2; after a month of 31 days the leading cells show 29, 30 and 31, and the fourth cell is
    // the 1st.
    int date = 1 - GetPosFirstDayInWeek(today.year, today.month);
    for (DailySignInfo& cell : m_calendar) {
        if (date < 1) {
            cell = {SignDayStatus::OtherMonth, date + previousMonthDays};
        } else if (date > monthDays) {
            cell = {SignDayStatus::OtherMonth, date - monthDays};
        } else {
            cell = {date < today.day ? SignDayStatus::Past : SignDayStatus::Ahead, date};
        }
        ++date;
    }
}

bool DailyLand_QX_Helper::CheckSignSameMonth() const {
    // Without a server time the months cannot be compared, and the answer is that the month is the
    // same.
    if (Date_QX_Helper::GetWebTime() == 0) return true;
    const LocalTime today = serverDate();
    const LocalTime signDay = LocalTime::of(m_lSignTime);
    return today.year == signDay.year && today.month == signDay.month;
}

// Saves once, at the end of RestDailySignTask(), after both reward lists are open again.
void DailyLand_QX_Helper::RestDailyLand() {
    reopen(m_streakRewards);
    reopen(m_totalRewards);
    RestDailySignTask();
}

void DailyLand_QX_Helper::RestDailySignTask() {
    buildCalendar();
    save();
}

void DailyLand_QX_Helper::QX_RestContinuSignTask() {
    reopen(m_streakRewards);
    save();
}

void DailyLand_QX_Helper::QX_RestTotalSignTask() {
    reopen(m_totalRewards);
    save();
}

bool DailyLand_QX_Helper::CheckDailySign() const {
    return isAnotherServerDay(m_lSignTime);
}

// Marks the calendar only. SetSignTime() stores the time that CheckDailySign() and
// CheckSignSameMonth() go by, and the reward lists move on in their own update methods.
void DailyLand_QX_Helper::UpdateDailySignTask() {
    if (Date_QX_Helper::GetWebTime() == 0) return;
    const int today = GetTodayDate();
    for (DailySignInfo& cell : m_calendar) {
        // The month test is needed because a date can appear twice: on the 30th, a leading cell
        // may show the 30th of the previous month.
        if (cell.cbStatus != SignDayStatus::OtherMonth && cell.iDate == today)
            cell = {SignDayStatus::Signed, today, true};
    }
    save();
}

void DailyLand_QX_Helper::SetSignTime() {
    if (Date_QX_Helper::GetWebTime() == 0) return;
    m_lSignTime = Date_QX_Helper::GetWebTime();
    save();
}

bool DailyLand_QX_Helper::CheckForgetSign() const {
    return std::ranges::any_of(m_calendar, isMissed);
}

// Makes up the missed day nearest to today, searching from the last cell back, and returns its
// date. The answer is 1 as well when no day is missed, so CheckForgetSign() has to be asked first.
// The rewards are not updated here.
int DailyLand_QX_Helper::FinishForgetSign() {
    const auto latest = std::find_if(m_calendar.rbegin(), m_calendar.rend(), isMissed);
    if (latest == m_calendar.rend()) return 1;
    latest->bFinish = true;
    save();
    return latest->iDate;
}

DailySignInfo DailyLand_QX_Helper::GetDailySignTask(int cell) const {
    return rowOrZero(m_calendar, cell);
}

void DailyLand_QX_Helper::SetDailySignStatus(int cell, SignDayStatus status) {
    if (hasRow(m_calendar, cell)) m_calendar[cell].cbStatus = status;
    save();
}

void DailyLand_QX_Helper::SetDailySignFinish(int cell, bool finished) {
    if (hasRow(m_calendar, cell)) m_calendar[cell].bFinish = finished;
    save();
}

SeaPrizeInfo DailyLand_QX_Helper::QX_GetNewSignPrizeInfo(int day) {
    const ScoreCfg& config = Server_QX_Config::share()->QX_GetScoreCfg();
    return {rowOrZero(config.iDailyNewSignPrizeType, day), rowOrZero(config.iDailyNewSignPrizeCount, day)};
}

// The longest run of finished cells anywhere in the calendar, not just the one that reaches today.
// Finished days 1, 2, 4, 5 and 6 give 3; once day 3 is made up, they give 6.
int DailyLand_QX_Helper::QX_GetMaxContinuDay() const {
    int longest = 0;
    int run = 0;
    for (const DailySignInfo& cell : m_calendar) {
        run = cell.bFinish ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// Works from the finished cells, so it belongs after the change that signs or makes up a day.
void DailyLand_QX_Helper::QX_UpdateContinuSignTask() {
    reach(m_streakRewards, QX_GetMaxContinuDay());
    save();
}

SignRewardInfo DailyLand_QX_Helper::QX_GetContinuSignTask(int index) const {
    return rowOrZero(m_streakRewards, index);
}

void DailyLand_QX_Helper::QX_SetContinuSignTask(int index, RewardStatus status) {
    if (hasRow(m_streakRewards, index)) m_streakRewards[index].cbStatus = status;
    save();
}

bool DailyLand_QX_Helper::QX_CheckContinuSign() const {
    return anyToClaim(m_streakRewards);
}

int DailyLand_QX_Helper::QX_GetMaxTotalDay() const {
    return static_cast<int>(std::ranges::count(m_calendar, true, &DailySignInfo::bFinish));
}

// A full month is passed as kWholeMonth, whatever its length: 28 finished days in a February of 28
// count as the whole month, while in a month of 31 they count as 28.
void DailyLand_QX_Helper::QX_UpdateTotalSignTask() {
    const LocalTime today = serverDate();
    const int days = QX_GetMaxTotalDay();
    reach(m_totalRewards, days == QX_GetMonthDay(today.year, today.month) ? kWholeMonth : days);
    save();
}

SignRewardInfo DailyLand_QX_Helper::QX_GetTotalSignTask(int index) const {
    return rowOrZero(m_totalRewards, index);
}

void DailyLand_QX_Helper::QX_SetTotalSignTask(int index, RewardStatus status) {
    if (hasRow(m_totalRewards, index)) m_totalRewards[index].cbStatus = status;
    save();
}

bool DailyLand_QX_Helper::QX_CheckTotalSign() const {
    return anyToClaim(m_totalRewards);
}
