/*
 * Keeps saved counters whose Change methods all end in add, which stops at the ends of int32_t and
 * saves. The day's points carry the time of their server day and start over at the first change
 * made on another one.
 */
#include "model/reward/ReturnPointHelper.h"

#include "foundation/time/Date_QX_Helper.h"
#include "model/common/Calendar.h"
#include "model/save/Saturating.h"

namespace {

constexpr float kUsualClickRate = 2;

}  // namespace

ReturnPointHelper* ReturnPointHelper::share() {
    static auto* instance = new ReturnPointHelper;
    return instance;
}

ReturnPointHelper::ReturnPointHelper() : SavedModel("ReturnPointHelper.dat") {
    keepChecked();
    if (load() == LoadResult::Missing) save();
}

void ReturnPointHelper::describe(SaveFields& f) {
    f("AllReturnPoint", m_allPoints);
    f("DayReturnPoint", m_dayPoints);
    f("CurrenTime", m_dayTime, kStoredTimeRange);
    f("OXClickNum", m_clicks, kNotNegative);
    f("OXClickTime", m_clickSeconds, kNotNegative);
}

void ReturnPointHelper::add(int32_t& counter, int amount) {
    addSaturating(counter, amount);
    save();
}

void ReturnPointHelper::ChangeAllReturnPoint(int points) {
    add(m_allPoints, points);
}

void ReturnPointHelper::ChangeDayReturnPoint(int points) {
    // The new day and the cleared points are saved by the add below.
    if (isAnotherServerDay(m_dayTime)) {
        m_dayPoints = 0;
        m_dayTime = Date_QX_Helper::GetWebTime();
    }
    add(m_dayPoints, points);
}

void ReturnPointHelper::ChangeClickNum(int clicks) {
    add(m_clicks, clicks);
}

void ReturnPointHelper::ChangeClickTime(int seconds) {
    add(m_clickSeconds, seconds);
}

float ReturnPointHelper::GetOneClickNum() const {
    // 45 taps in 10 seconds give 4.5; with no seconds counted yet, the usual rate stands in and
    // avoids a division by zero.
    return m_clickSeconds == 0 ? kUsualClickRate : static_cast<float>(m_clicks) / static_cast<float>(m_clickSeconds);
}
