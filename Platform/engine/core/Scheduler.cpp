#include "engine/core/Scheduler.h"

#include <algorithm>

namespace engine {
namespace {

// Sixty frames of 1/60 s must make a second, whatever the rounding.
constexpr float kTolerance = 1e-4f;

}  // namespace

Scheduler& Scheduler::instance() {
    static auto* scheduler = new Scheduler;
    return *scheduler;
}

void Scheduler::after(Object* owner, float delay, std::function<void()> function) {
    auto callback = [function = std::move(function)](float) { function(); };
    m_timers.push_back(std::make_unique<Timer>(Timer{owner, Key{}, std::move(callback), delay, false, delay}));
}

void Scheduler::add(Object* target, const Key& key, Callback callback, float interval, bool repeats) {
    if (Timer* timer = find(target, key)) {
        timer->untilDue = repeats ? timer->untilDue + interval - timer->interval : interval;
        timer->interval = interval;
        timer->repeats = repeats;
        return;
    }
    m_timers.push_back(std::make_unique<Timer>(Timer{target, key, std::move(callback), interval, repeats, interval}));
}

// A dropped timer only loses its target: its callback may be running. update() sweeps it up.
void Scheduler::remove(const Object* target, const Key& key) {
    if (Timer* timer = find(target, key)) timer->target = nullptr;
}

void Scheduler::unscheduleAll(const Object* target) {
    if (!target->m_alive) return;  // Never observed, so it has no timers.
    for (const auto& timer : m_timers) {
        if (timer->target.get() == target) timer->target = nullptr;
    }
}

Scheduler::Timer* Scheduler::find(const Object* target, const Key& key) const {
    for (const auto& timer : m_timers) {
        if (timer->target.get() == target && timer->key == key) return timer.get();
    }
    return nullptr;
}

void Scheduler::post(std::function<void()> function) {
    const std::lock_guard lock(m_postedMutex);
    m_posted.push_back(std::move(function));
}

void Scheduler::runPosted() {
    std::unique_lock lock(m_postedMutex);
    const auto posted = std::exchange(m_posted, {});
    lock.unlock();
    for (const auto& function : posted) function();
}

void Scheduler::update(float seconds) {
    runPosted();
    // Timers set during the walk wait for the next frame.
    for (size_t i = 0, count = m_timers.size(); i < count; ++i) advance(*m_timers[i], seconds);

    // A dying callback may release objects whose destructors come back here, so the list is whole by then.
    std::vector<std::unique_ptr<Timer>> dropped;
    for (auto& timer : m_timers) {
        if (!timer->target) dropped.push_back(std::move(timer));
    }
    std::erase(m_timers, nullptr);
}

void Scheduler::advance(Timer& timer, float seconds) {
    const Ref<Object> target = timer.target.get();
    if (!target || target->m_timersPaused) return;
    timer.sinceLastCall += seconds;
    timer.untilDue -= seconds;
    if (timer.untilDue > kTolerance) return;

    // Lateness is carried over, so that a timer does not drift; but missed calls are not made up.
    timer.untilDue = -timer.untilDue < timer.interval ? timer.untilDue + timer.interval : timer.interval;
    if (!timer.repeats) timer.target = nullptr;
    timer.callback(std::exchange(timer.sinceLastCall, 0.0f));
}

size_t Scheduler::timerCount() const {
    return std::ranges::count_if(m_timers, [](const auto& timer) { return timer->target != nullptr; });
}

}  // namespace engine
