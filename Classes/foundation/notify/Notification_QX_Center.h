// Named notifications: models, the server and dialogs announce a change without knowing who reacts.
// Delivery is synchronous, on the main thread, in the order of registration.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/notify/Notification.h"

namespace engine {
class Object;
}

class Notification_QX_Center {
public:
    using Handler = std::function<void(const Notification&)>;

    // Who observes. An engine object is watched and never called once it is destroyed; anything else (a model)
    // must remove its observers before it goes.
    struct Target {
        template <class Class>
        Target(Class* target) {
            if constexpr (std::is_convertible_v<Class*, engine::Object*>) {
                identity = object = target;
            } else {
                identity = target;
            }
        }

        const void* identity = nullptr;
        engine::Object* object = nullptr;
    };

    static Notification_QX_Center* share();
    static Notification_QX_Center* getInstance() { return share(); }

    // `handler` is a lambda or a member function of the target, with or without a `const Notification&` parameter.
    // A target observes a name once: the first handler stays.
    template <class Class, class Callable>
    void addObserver(Class* target, std::string_view name, Callable handler) {
        add(target, name, [target, handler = std::move(handler)](const Notification& notification) mutable {
            if constexpr (std::is_invocable_v<Callable&, const Notification&>) {
                handler(notification);
            } else if constexpr (std::is_invocable_v<Callable&>) {
                handler();
            } else if constexpr (std::is_invocable_v<Callable&, Class*, const Notification&>) {
                std::invoke(handler, target, notification);
            } else {
                std::invoke(handler, target);
            }
        });
    }

    bool observerExisted(Target target, std::string_view name) const;
    void removeObserver(Target target, std::string_view name);
    void removeObserver(Target target);
    void removeAllObservers();
    // Those whose targets live, for tests that look for observers left behind.
    size_t observerCount() const;

    // Calls the observers registered when the post begins. An engine object that is removed meanwhile is still called.
    void postNotification(std::string_view name, const Notification& notification = {});

private:
    struct NotificationObserver;

    void add(Target target, std::string_view name, Handler handler);
    void removeWhere(const std::function<bool(const NotificationObserver&)>& matches);

    std::vector<std::shared_ptr<NotificationObserver>> m_observers;
};

inline void postNotification(std::string_view name, const Notification& notification = {}) {
    Notification_QX_Center::share()->postNotification(name, notification);
}
