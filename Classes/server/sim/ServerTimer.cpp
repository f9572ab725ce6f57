#include "server/sim/ServerTimer.h"

#include <algorithm>

void ServerTimer::SetTimer(int id, int interval, int repeat, int param) {
    KillTimer(id);
    if (interval >= 1 && repeat != 0) m_timers.push_back({id, repeat, interval, param, static_cast<float>(interval)});
}

void ServerTimer::SetTimerOnce(int id, int interval, int param) {
    SetTimer(id, interval, 1, param);
}

void ServerTimer::KillTimer(int id) {
    for (TimerEvent& timer : m_timers) {
        if (timer.id == id) timer.repeat = 0;
    }
}

void ServerTimer::KillAllTimer() {
    for (TimerEvent& timer : m_timers) timer.repeat = 0;
}

void ServerTimer::AddTime(int ms, int id) {
    for (TimerEvent& timer : m_timers) {
        if (id == kAllTimers || timer.id == id) timer.timeLeft += ms;
    }
}

int ServerTimer::GetTimerLeftTime(int id) const {
    const auto timer =
        std::ranges::find_if(m_timers, [id](const TimerEvent& t) { return t.id == id && t.repeat != 0; });
    return timer == m_timers.end() ? kNoTimeLeft : static_cast<int>(timer->timeLeft);
}

void ServerTimer::UpdateTimer(float elapsedMs) {
    std::erase_if(m_timers, [](const TimerEvent& timer) { return timer.repeat == 0; });

    // By index, since a handler may append timers; those wait for the next call.
    for (size_t i = 0, count = m_timers.size(); i < count; ++i) {
        m_timers[i].timeLeft -= elapsedMs;
        while (m_timers[i].repeat != 0 && m_timers[i].timeLeft <= 0) {
            TimerEvent& timer = m_timers[i];
            timer.timeLeft += timer.interval;
            if (timer.repeat > 0) --timer.repeat;
            OnTimerEvent(timer.id, timer.param);
        }
    }
}
