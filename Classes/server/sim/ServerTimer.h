// Numbered timers, stepped by elapsed milliseconds, that all report to one handler.
// The handler may set and kill timers, its own included.
#pragma once

#include <vector>

struct TimerEvent {
    int id = 0;
    int repeat = 0;  // Firings left; negative for ever, 0 once the timer is dead.
    int interval = 0;
    int param = 0;
    float timeLeft = 0;
};

class ServerTimer {
public:
    static constexpr int kForever = -1;
    static constexpr int kAllTimers = 0;
    static constexpr int kNoTimeLeft = (1 << 28) - 1;

    virtual ~ServerTimer() = default;
    virtual void OnTimerEvent(int id, int param) = 0;

    // Replaces the timer of this id; an interval below 1 or a repeat of 0 only kills it.
    void SetTimer(int id, int interval, int repeat, int param = 0);
    void SetTimerOnce(int id, int interval, int param = 0);
    void KillTimer(int id);
    void KillAllTimer();
    // Postpones one timer, or all of them for kAllTimers; a negative time brings it closer.
    void AddTime(int ms, int id);
    // kNoTimeLeft when no such timer runs.
    int GetTimerLeftTime(int id) const;
    // A timer that lags fires once for each interval it missed.
    void UpdateTimer(float elapsedMs);

private:
    std::vector<TimerEvent> m_timers;
};
