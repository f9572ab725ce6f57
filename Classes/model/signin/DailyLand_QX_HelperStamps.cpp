// The stamps of the usage reports, and the streak of days on which the game was started.
#include "foundation/storage/LocalData_QX_Helper.h"
#include "foundation/storage/RecordScan.h"
#include "foundation/time/Date_QX_Helper.h"
#include "model/common/Calendar.h"
#include "model/common/Tables.h"
#include "model/save/Saturating.h"
#include "model/signin/DailyLand_QX_Helper.h"

namespace {

constexpr int kDailyReport = 0;
constexpr int kFirstReport = 99;
// Each type is also an index into m_playReportTimes, so a new one has to stay below that array's
// 100 entries.
constexpr std::array kReportTypes{kDailyReport, 1, 2, 3, 4, 5, 6, 10, 11, 12, 21, 22, 23, 24, 25, kFirstReport};

constexpr int kAveragePayStep = 15;
constexpr int kLongestLandingStreak = 7;
constexpr int kLandingDayStart = 9 * kSecondsPerHour;

bool isReportType(int type) {
    return std::ranges::count(kReportTypes, type) > 0;
}

}  // namespace

void DailyLand_QX_Helper::describeReportStamps(SaveFields& f) {
    const std::string roomKey = "m_lSendBigFishRoomTime";
    // Room 1 sits at index 0 under the plain key; rooms 2 to 5 pass their index, 1 to 4, to
    // numberedKey().
    for (int index = 0; index < std::ssize(m_roomReportTimes); ++index) {
        f(index == 0 ? roomKey : SaveFields::numberedKey(roomKey, index), m_roomReportTimes[index], kStoredTimeRange);
    }
    for (const int type : kReportTypes) {
        f(SaveFields::numberedKey("m_lSendTruePlayTime", type), m_playReportTimes[type], kStoredTimeRange);
    }
    f("m_lAveragePay", m_lAveragePay);
    f("m_bFirstJoinGame", m_bFirstJoinGame);
}

bool DailyLand_QX_Helper::QX_CheckSendTruePlayTime(int type) const {
    if (!isReportType(type)) return false;
    const int64_t stamp = m_playReportTimes[type];
    if (type == kDailyReport) return !Date_QX_Helper::CheckSameDate(stamp);
    // Type 99 looks at its own stamp alone. Another type needs a stamp of 0 and a type 99 stamp of
    // today, so it is no longer due once that date has passed.
    return stamp == 0 && (type == kFirstReport || Date_QX_Helper::CheckSameDate(m_playReportTimes[kFirstReport]));
}

void DailyLand_QX_Helper::QX_SetSendTruePlayTime(int type) {
    if (!isReportType(type)) return;
    const bool ownTime = type == kDailyReport || type == kFirstReport;
    // The other types copy the stamp of type 99. While that is 0 the copy is 0 too, and the type
    // does not count as sent.
    m_playReportTimes[type] = ownTime ? Date_QX_Helper::GetSystemSecond() : m_playReportTimes[kFirstReport];
    save();
}

bool DailyLand_QX_Helper::CheckSendBigFishRoom(int room) const {
    return hasRow(m_roomReportTimes, room - 1) && isAnotherServerDay(m_roomReportTimes[room - 1]);
}

void DailyLand_QX_Helper::SetSendBigFishRoomTime(int room) {
    // A second call on the same server day, or a room outside 1 to 5, leaves the stamps as they
    // are.
    if (!CheckSendBigFishRoom(room)) return;
    m_roomReportTimes[room - 1] = Date_QX_Helper::GetWebTime();
    save();
}

void DailyLand_QX_Helper::AddAveragePay() {
    addSaturating(m_lAveragePay, kAveragePayStep);
    save();
}

void DailyLand_QX_Helper::RestAveragePay() {
    m_lAveragePay = 0;
    save();
}

void DailyLand_QX_Helper::SetFirstJoinGame(bool first) {
    m_bFirstJoinGame = first;
    save();
}

// Only compares and never stores: until QX_saveContinueDay() is called, the same day is answered
// as new again. The record is read in the order in which that method joins it, time before streak.
bool DailyLand_QX_Helper::QX_checkContinueDay(int64_t now, int& streak) {
    RecordScan record(LocalData_QX_Helper::getLanded());
    const auto lastTime = saturated<uint32_t>(record.strtokToLong());
    const int lastStreak = std::clamp(record.strtokToInt(), 1, kLongestLandingStreak);
    // Taking nine hours off both times moves the change of day to 09:00, so a start at 08:30 still
    // belongs to the day before. The stored time is widened first, as a small unsigned value would
    // wrap below zero.
    const int days = calendarDaysBetween(int64_t{lastTime} - kLandingDayStart, now - kLandingDayStart);
    if (days == 0) {
        streak = lastStreak;
        return false;
    }
    // The day after the last one continues the streak, 3 to 4, and 7 wraps round to 1. A longer
    // gap, or a clock set back by days, starts again at 1.
    streak = days == 1 ? lastStreak % kLongestLandingStreak + 1 : 1;
    return true;
}

void DailyLand_QX_Helper::QX_saveContinueDay(int64_t time, int streak) {
    LocalData_QX_Helper::setLanded(joinRecord(time, streak));
}
