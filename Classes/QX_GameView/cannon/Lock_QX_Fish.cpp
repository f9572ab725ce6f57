/*
 * Follows one fish through a weak reference and redraws the sights and the dotted line on a timer.
 * Each tick first checks that the fish is still valid and on the screen, then moves the marker and
 * fires through the gun layer when the interval has passed. Letting go clears the fish and all
 * children together, so nothing stays drawn without a target. setGun_QX_Layer() must come before
 * the first shot.
 */
#include "QX_GameView/cannon/Lock_QX_Fish.h"

#include "QX_GameView/cannon/FireInterval.h"
#include "QX_GameView/cannon/Gun_QX_Layer.h"
#include "QX_GameView/sprites/Fish_QX_Sprite.h"
#include "engine/Engine.h"

using namespace engine;

namespace {

// The dots share one tag, so lock() can replace them all without touching the marker.
constexpr int kMarkerTag = 0;
constexpr int kDotTag = 1;
constexpr float kMarkerScale = 0.4f;
constexpr float kDotPitch = 50;

struct Ring {
    const char* picture;
    float degreesPerSecond;
};

constexpr Ring kRings[] = {{"Img_GameView_ZZ_3.png", 60 / 0.9f},
                           {"Img_GameView_ZZ_2.png", -60 / 1.2f},
                           {"Img_GameView_ZZ_1.png", 60 / 0.9f},
                           {"Img_GameView_ZZ_0.png", 60 / 0.9f}};

}  // namespace

void Lock_QX_Fish::onEnter() {
    SubLayer::onEnter();
    observe("FreeFish", [this](const Notification& freed) {
        // The test for a held fish comes first, so that an empty lock never matches a notification
        // that carries no fish.
        if (m_fish && freed.pointer<Fish_QX_Sprite>() == m_fish) lockRelease();
    });
    schedule(&Lock_QX_Fish::autoLock, 0.04f);
}

// A null fish leaves the present lock alone. A new one restarts the count, so its first shot comes
// after a full interval.
void Lock_QX_Fish::lock_QX_Fish(Fish_QX_Sprite* fish, uint16_t chair) {
    if (!fish) return;
    m_fish = fish;
    m_chair = chair;
    m_sinceShot = 0;
    lock(fish->position());
}

void Lock_QX_Fish::lockRelease() {
    m_fish = nullptr;
    removeAllChildren();
}

bool Lock_QX_Fish::checkLockRelease() {
    if (!m_fish) return false;
    if (m_fish->checkValid() && kScreen.contains(m_fish->position())) return true;
    lockRelease();
    return false;
}

void Lock_QX_Fish::autoLock(float seconds) {
    if (!checkLockRelease()) return;
    const Point target = m_fish->position();
    lock(target);
    m_sinceShot += seconds;
    const float interval = chosenFireInterval();
    // The score must be greater than the multiple; an equal score does not fire.
    if (m_sinceShot <= interval || Gun_QX_Layer::QX_getScore() <= Gun_QX_Layer::QX_getCannon()) return;
    // The remainder is kept for an even pace: at an interval of 0.1, ticks of 0.04 reach 0.12,
    // fire, and carry 0.02 over.
    m_sinceShot -= interval;
    m_guns->QX_fire(m_chair, target);
}

void Lock_QX_Fish::lock(Point point) {
    marker()->setPosition(point);

    removeAllChildByTag(kDotTag);
    const Point start = Gun_QX_Layer::GetSelfBasePoint();
    const Point step = (point - start).normalized() * kDotPitch;
    // A distance of 220 gives four dots, at 0, 50, 100 and 150. There is always at least one.
    const int dots = std::max(static_cast<int>(start.distanceTo(point) / kDotPitch), 1);
    for (int i = 0; i < dots; ++i)
        addAt(Sprite::create("lock_pp.png"), start + step * static_cast<float>(i), 0, kDotTag);
}

// Made on first use and then kept, so the rings turn on smoothly while lock() moves their parent.
Node* Lock_QX_Fish::marker() {
    if (Node* sights = childByTag(kMarkerTag)) return sights;
    Node* sights = addAt(Node::create(), {}, 1, kMarkerTag);
    sights->setScale(kMarkerScale);
    for (const Ring& ring : kRings) {
        sights->addAt(Sprite::create(ring.picture), {})
            ->runAction(act::forever(act::rotateBy(1, ring.degreesPerSecond)));
    }
    return sights;
}

void Lock_QX_Fish::StartlockAni(Point point) {
    // The sights can be shown before a fish is chosen. If none is held two seconds after they have
    // closed in, they go away.
    const auto removeIfIdle = [this] {
        if (!m_fish) removeChildByTag(kMarkerTag);
    };
    Node* sights = marker();
    sights->stopAllActions();
    sights->setPosition(point);
    sights->setScale(8);
    sights->runAction(act::sequence({act::scaleTo(0.5f, kMarkerScale), act::delay(2), act::call(removeIfIdle)}));
}
