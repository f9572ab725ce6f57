// A short stream of coins or pearls from a point to a counter, for screens without a table. It removes itself after
// the last has landed.
#pragma once

#include <functional>

#include "engine/scene/Node.h"

class GoldSimple_QX_Layer : public engine::Node {
public:
    struct GoldFlyCallback {
        std::function<void()> firstLanded;
        std::function<void()> lastLanded;
    };

    static GoldSimple_QX_Layer* create() { return engine::make<GoldSimple_QX_Layer>(); }

    void initGold(int count, engine::Point from, engine::Point to);
    void initPearl(int count, engine::Point from, engine::Point to);
    void setCallback(GoldFlyCallback listener) { m_listener = std::move(listener); }
    // Added to the counters on screen at the first landing.
    void setUpdateScore(int64_t score) { m_pendingScore = score; }
    // Called at the end, unless the owner has gone. Without an owner it is always called.
    void setCallFunc(Object* owner, std::function<void()> onFinish);

    void onEnter() override;

private:
    struct Stream {
        int left = 0;
        engine::Point from, to;
    };

    void updateGold();
    void launch(Stream& stream, const char* animation, engine::Point hop, engine::Point fall);
    void QX_flyFinish(Node* icon);
    void finishWhenDone();

    Stream m_coins, m_pearls;
    bool m_countsPearls = false;
    bool m_landed = false;
    int64_t m_pendingScore = 0;
    GoldFlyCallback m_listener;
    engine::WeakRef<Object> m_owner;
    std::function<void()> m_onFinish;
};
