/*
 * Fires the bullets of all seats and passes the lock-on to those in flight. QX_fire() takes a
 * spent bullet from the free list or makes one, gives it its shot and sends it off. The two lock
 * methods then walk the bullets in play, and each bullet decides for itself whether the lock
 * concerns it.
 */
#include "QX_GameView/sprites/Bullet_QX_Layer.h"

#include "QX_GameView/match/model/InMatch.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "foundation/state/CGlobalUnits.h"
#include "model/vip/VipLevel_QX_Helper.h"

using namespace engine;

namespace {

constexpr int kOtherSeatPictureLevel = 3;
constexpr int kOwnSeatPictureLevel = 4;  // The VIP cannons' bullets follow it.

int pictureLevelOf(uint16_t seat) {
    // In a match the VIP level is ignored, so there the own seat shows 4 and the others 3.
    // Elsewhere a VIP cannon of level 2 gives 4 + 2 = 6, whichever seat it is.
    const int vipCannon = inMatch() ? 0 : VipLevel_QX_Helper::share()->GetCurrenCannonLevel(seat);
    if (vipCannon > 0) return kOwnSeatPictureLevel + vipCannon;
    return seat == g_GlobalUnits.m_ownSeat ? kOwnSeatPictureLevel : kOtherSeatPictureLevel;
}

}  // namespace

bool Bullet_QX_Layer::QX_fire(uint16_t seat, Point cannon, float angle, uint16_t bulletId, uint16_t multiple,
                              bool doubled, LockedFishQuery lockedFish) {
    FishBullet_QX_Sprite* bullet = activeObject();
    if (!bullet) bullet = pushObject(FishBullet_QX_Sprite::create());
    addChild(bullet);
    // Must come before shoot(), which picks the picture by the multiple and the doubling set here.
    bullet->SetShotInfo(seat, bulletId, multiple, doubled);
    bullet->shoot(cannon, angle, pictureLevelOf(seat), std::move(lockedFish));

    if (seat == g_GlobalUnits.m_ownSeat && m_soundGate.pass(this)) Sound_QX_Helper::share()->playBullet(multiple);
    // Asks for the own score even when another seat fired.
    return QX_getScore() >= multiple;
}

FishBullet_QX_Sprite* Bullet_QX_Layer::findBullet(int bulletId) const {
    return findActive([=](const FishBullet_QX_Sprite* bullet) { return bullet->bulletId() == bulletId; });
}

void Bullet_QX_Layer::Lock_QX_FishStart() {
    for (FishBullet_QX_Sprite* bullet : activeObjects()) bullet->SetBulletLock();
}

void Bullet_QX_Layer::Lock_QX_FishDead() {
    for (FishBullet_QX_Sprite* bullet : activeObjects()) bullet->SetLock_QX_FishNull();
}
