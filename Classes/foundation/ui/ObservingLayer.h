// The root of the game's screens, overlays and dialogs: a layer whose notification observers end when it leaves the
// scene, so that no subclass has to remember them.
#pragma once

#include "engine/scene/Layer.h"
#include "foundation/notify/Notification_QX_Center.h"

class ObservingLayer : public engine::Layer {
public:
    // The handler takes a `const Notification&` or nothing.
    template <class Handler>
    void observe(std::string_view name, Handler handler) {
        Notification_QX_Center::share()->addObserver(this, name, std::move(handler));
    }
    template <class Class, class Signature>
    void observe(std::string_view name, Signature Class::*method) {
        Notification_QX_Center::share()->addObserver(static_cast<Class*>(this), name, method);
    }

    virtual void removeSelf() { removeFromParent(); }
    void removeAllChildByTag(int tag);

protected:
    void runningChanged() override;
};
