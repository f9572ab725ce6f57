// The base of the layers whose sprites come and go all the time: fish, bullets, nets and coins.
// A sprite that leaves play waits in a free list and is handed out again.
#pragma once

#include <algorithm>
#include <vector>

#include "QX_GameView/base/BaseView_QX_Layer.h"

template <typename Pooled>
class FactoryLayer : public BaseView_QX_Layer {
public:
    using List = std::vector<engine::Ref<Pooled>>;

    explicit FactoryLayer(GameScene* scene) : BaseView_QX_Layer(scene) {}

    // The sprites in play, oldest first. Walk it by index where one may be freed meanwhile.
    const List& activeObjects() const { return m_active; }
    const List& freeObjects() const { return m_free; }

    // Puts the oldest free sprite, or the oldest that passes the test, back into play; null when there is none.
    Pooled* activeObject() {
        return activeObject([](const Pooled*) { return true; });
    }

    template <typename Test>
    Pooled* activeObject(Test suits) {
        Pooled* sprite = firstOf(m_free, suits);
        if (!sprite) return nullptr;
        pushObject(sprite);
        takeOut(m_free, sprite);
        return sprite;
    }

    // Puts a new sprite into play.
    Pooled* pushObject(Pooled* sprite) { return m_active.emplace_back(sprite); }

    // Takes a sprite out of play and keeps it for later. False when it was not in play.
    bool freeObject(Pooled* sprite, bool detach) {
        if (!removeObject(sprite)) return false;
        m_free.emplace_back(sprite);
        if (detach) sprite->removeFromParent();
        return true;
    }

    // Drops a sprite for good, whether in play or free.
    void releaseObject(Pooled* sprite) {
        if (removeObject(sprite) || takeOut(m_free, sprite)) sprite->removeFromParent();
    }

    void releaseAll() {
        for (List* list : {&m_active, &m_free}) {
            for (Pooled* sprite : std::exchange(*list, {})) sprite->removeFromParent();
        }
    }

    void onExit() override {
        BaseView_QX_Layer::onExit();
        releaseAll();
    }

protected:
    // The sprite lives on until the frame ends.
    bool removeObject(Pooled* sprite) { return takeOut(m_active, sprite); }

    template <typename Test>
    Pooled* findActive(Test matches) const {
        return firstOf(m_active, matches);
    }

private:
    template <typename Test>
    static Pooled* firstOf(const List& list, Test matches) {
        const auto found = std::ranges::find_if(list, matches, &engine::Ref<Pooled>::get);
        return found == list.end() ? nullptr : found->get();
    }

    static bool takeOut(List& list, Pooled* sprite) {
        const auto found = std::ranges::find(list, sprite, &engine::Ref<Pooled>::get);
        if (found == list.end()) return false;
        engine::ReleasePool::keep(sprite);
        list.erase(found);
        return true;
    }

    List m_active;
    List m_free;
};
