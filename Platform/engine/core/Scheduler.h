// Timers, keyed by (target, member function) and fired once a frame in the order they were set.
// A callback may set or drop any timer, its own too; a dead target's timers go with it.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Scheduler {
public:
    static Scheduler& instance();

    // Calls the method every `interval` seconds (0: every frame). It takes the seconds since its last call, or
    // nothing. Scheduling it again only changes the interval.
    template <typename Target, typename Method>
    void schedule(Target* target, Method method, float interval = 0) {
        add(target, keyOf(method), bind(target, method), interval, true);
    }

    // Calls the method once after `delay` seconds. Scheduling it again starts the delay anew.
    template <typename Target, typename Method>
    void scheduleOnce(Target* target, Method method, float delay) {
        add(target, keyOf(method), bind(target, method), delay, false);
    }

    // Calls the function once after `delay` seconds, unless the owner has died or dropped all its timers.
    void after(Object* owner, float delay, std::function<void()> function);

    template <typename Method>
    void unschedule(const Object* target, Method method) {
        remove(target, keyOf(method));
    }
    template <typename Method>
    bool isScheduled(const Object* target, Method method) const {
        return find(target, keyOf(method)) != nullptr;
    }
    void unscheduleAll(const Object* target);

    void pauseTarget(Object* target) { target->m_timersPaused = true; }
    void resumeTarget(Object* target) { target->m_timersPaused = false; }
    bool isTargetPaused(const Object* target) const { return target->m_timersPaused; }

    // The one member that other threads may call: runs the function on the main thread in the next frame.
    void post(std::function<void()> function);

    void update(float seconds);
    size_t timerCount() const;

private:
    using Key = std::array<char, 2 * sizeof(void*)>;
    using Callback = std::function<void(float)>;

    struct Timer {
        WeakRef<Object> target;
        Key key;
        Callback callback;
        float interval;
        bool repeats;
        float untilDue;
        float sinceLastCall = 0;
    };

    template <typename Method>
    static Key keyOf(Method method) {
        static_assert(std::is_member_function_pointer_v<Method> && sizeof(Method) <= sizeof(Key));
        Key key{};
        std::memcpy(key.data(), &method, sizeof(method));
        return key;
    }

    template <typename Target, typename Method>
    static Callback bind(Target* target, Method method) {
        if constexpr (std::is_invocable_v<Method, Target*, float>) {
            return [target, method](float seconds) { (target->*method)(seconds); };
        } else {
            return [target, method](float) { (target->*method)(); };
        }
    }

    void add(Object* target, const Key& key, Callback callback, float interval, bool repeats);
    void remove(const Object* target, const Key& key);
    Timer* find(const Object* target, const Key& key) const;
    void advance(Timer& timer, float seconds);
    void runPosted();

    std::vector<std::unique_ptr<Timer>> m_timers;
    std::mutex m_postedMutex;
    std::vector<std::function<void()>> m_posted;
};

}  // namespace engine
