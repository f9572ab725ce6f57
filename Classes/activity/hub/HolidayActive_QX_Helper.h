// What all timed activities share: the calendar, the name of each activity's period file, the order of the hub's
// buttons and the red dots. It also keeps the state of the time-limited cannon.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "activity/common/Countdown.h"
#include "activity/hub/ActivityIndex.h"
#include "activity/hub/HolidayActiveCfg.h"
#include "model/save/SavedModel.h"

class HolidayActive_QX_Helper : public SavedModel {
public:
    static HolidayActive_QX_Helper* share();
    HolidayActive_QX_Helper();

    // Reads the calendar again.
    void loadConfig();
    // The server time has arrived.
    void loadConfigOnSeverCallBack();
    HolidayActiveCfg GetHolidayActiveCfg() const { return m_calendar; }

    bool IsOpenHolidayActive(int index);
    // The range that contains now; for a closed activity, the first range of activity 0.
    const DateRange& currentRange(int index);
    const std::string& GetHolidayActiveDate(int index) { return currentRange(index).text(); }
    // 0 on the first day of the current range; kNoActivityDay before it or without server time.
    int GetHolidayTaskTheDay(int index);
    // Time until the last second of the current range; nothing without server time.
    std::optional<Countdown> QX_GetCountDown(int index);
    // Whether today is one of the last three days of a range.
    bool IsGetPrizeDay(int index);

    // The place of an open activity among the open ones; kNoActivity when it is closed.
    int GetBtnPos_Active(int index);
    // The activity at one of the first five places, or kNoActivity.
    int GetActive_BtnPos(int position);

    std::string QX_GetActiveFile(int index) const;
    void QX_SetActiveFile(int index, std::string name);

    // The red dot of an activity.
    bool QX_IsGetActiveTaskPrize(int index);
    int GetActiveTaskUnDoneNum(int index);

    int GetGunTaskStatus(int slot) const;
    void SetGunTaskStatus(int slot, int status);
    // Ends the loan of the cannon once its day is over; true when the player must give it up now.
    bool IsSetGunTaskStatus();

private:
    void describe(SaveFields& f) override;
    const DateRange* runningRange(int index);
    int64_t calendarTime();

    uint32_t m_lCurrenTime = 0;  // Device time at which the cannon's task began.
    std::array<int, 3> m_gunTaskStatus{};
    uint32_t m_lFirstInitTime = 0;  // Server time of the first launch that knew it.
    std::array<std::string, kActivityCount> m_activeFiles;
    HolidayActiveCfg m_calendar;
    bool m_cyclesApplied = false;
    int64_t m_cyclesHeldUntil = 0;  // Server time after which the rolling activities take their next turns.
};
