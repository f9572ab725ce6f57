/*
 * Keeps a list of shared observer records and calls those whose name matches a post. Registration
 * first sweeps out records whose targets are gone, and every removal runs through removeWhere,
 * which also marks the record for posts already under way. A post works on its own selection of
 * records, so a handler may add, remove or post again. The list has no lock.
 */
#include "foundation/notify/Notification_QX_Center.h"

#include <algorithm>

#include "engine/core/Object.h"

struct Notification_QX_Center::NotificationObserver {
    const void* identity;
    bool watched;  // Whether the target is an engine object.
    engine::WeakRef<engine::Object> object;
    std::string name;
    Handler handler;
    bool removed = false;

    // Of a target that cannot be watched, only its removal tells that it may be gone.
    bool targetLives() const { return watched ? object.get() != nullptr : !removed; }
    // A new object can receive the address of a destroyed one, so an equal address counts only
    // while the recorded target lives.
    bool belongsTo(Target target) const { return identity == target.identity && targetLives(); }
};

Notification_QX_Center* Notification_QX_Center::share() {
    static auto* center = new Notification_QX_Center;
    return center;
}

void Notification_QX_Center::add(Target target, std::string_view name, Handler handler) {
    removeWhere([](const NotificationObserver& observer) { return !observer.targetLives(); });
    // A null target or a name that the target already observes is passed over silently, and the
    // new handler is discarded.
    if (!target.identity || observerExisted(target, name)) return;
    m_observers.push_back(std::make_shared<NotificationObserver>(NotificationObserver{
        target.identity, target.object != nullptr, target.object, std::string(name), std::move(handler)}));
}

bool Notification_QX_Center::observerExisted(Target target, std::string_view name) const {
    return std::ranges::any_of(
        m_observers, [&](const auto& observer) { return observer->belongsTo(target) && observer->name == name; });
}

void Notification_QX_Center::removeObserver(Target target, std::string_view name) {
    removeWhere(
        [&](const NotificationObserver& observer) { return observer.belongsTo(target) && observer.name == name; });
}

void Notification_QX_Center::removeObserver(Target target) {
    removeWhere([&](const NotificationObserver& observer) { return observer.belongsTo(target); });
}

void Notification_QX_Center::removeAllObservers() {
    removeWhere([](const NotificationObserver&) { return true; });
}

size_t Notification_QX_Center::observerCount() const {
    return std::ranges::count_if(m_observers, [](const auto& observer) { return observer->targetLives(); });
}

void Notification_QX_Center::removeWhere(const std::function<bool(const NotificationObserver&)>& matches) {
    // Destroying a handler can destroy a node that removes its own observers, so that waits until the list is whole.
    std::vector<std::shared_ptr<NotificationObserver>> removed;
    std::erase_if(m_observers, [&](const auto& observer) {
        if (!matches(*observer)) return false;
        // A post that already selected this record reads the mark through targetLives and skips a
        // target that cannot be watched.
        observer->removed = true;
        removed.push_back(observer);
        return true;
    });
}

void Notification_QX_Center::postNotification(std::string_view name, const Notification& notification) {
    // Sharing ownership keeps a handler alive while it runs, even if it removes its own observer.
    std::vector<std::shared_ptr<NotificationObserver>> audience;
    std::ranges::copy_if(m_observers, std::back_inserter(audience),
                         [name](const auto& observer) { return observer->name == name; });
    for (const auto& observer : audience) {
        // Checked just before each call, since an earlier handler may have destroyed this target.
        if (!observer->targetLives()) continue;
        const engine::Ref<engine::Object> keepAlive = observer->object.get();
        observer->handler(notification);
    }
}
