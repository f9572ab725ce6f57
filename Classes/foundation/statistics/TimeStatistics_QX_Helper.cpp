#include "foundation/statistics/TimeStatistics_QX_Helper.h"

#include "engine/core/Scheduler.h"
#include "foundation/time/Date_QX_Helper.h"
#include "model/save/Saturating.h"

namespace {
constexpr int kTickSeconds = 10;
}

TimeStatistics_QX_Helper* TimeStatistics_QX_Helper::share() {
    static auto* helper = new TimeStatistics_QX_Helper;
    return helper;
}

TimeStatistics_QX_Helper::TimeStatistics_QX_Helper()
    : SavedModel("TimeStatistics.dat"), m_strRegisteredTime(Date_QX_Helper::GetTime()) {
    load();
    engine::Scheduler::instance().schedule(this, &TimeStatistics_QX_Helper::OnVexosSchedulerTimer, kTickSeconds);
}

void TimeStatistics_QX_Helper::describe(SaveFields& f) {
    f("m_iTime", m_iTime, kNotNegative);
    f("m_strRegisteredTime", m_strRegisteredTime);
}

void TimeStatistics_QX_Helper::OnVexosSchedulerTimer() {
    addSaturating(m_iTime, kTickSeconds);
    save();
}
