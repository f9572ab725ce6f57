// Aiming and firing.
#include "QX_GameView/cannon/FireInterval.h"
#include "QX_GameView/cannon/Gun_QX_Layer.h"
#include "QX_GameView/hud/UIGame_QX_Layer.h"
#include "QX_GameView/match/model/InMatch.h"
#include "QX_GameView/match/model/Match_QX_Helper.h"
#include "engine/Engine.h"
#include "foundation/geometry/Vector_QX_Helper.h"
#include "foundation/sound/SoundId.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/protocol/Fish_QX_Callback.h"

using namespace engine;

namespace {

// Applies to every seat in a match, whatever fire speed the player has chosen.
constexpr float kMatchFireInterval = 1 / 6.0f;
constexpr float kRageSpread = toRadians(30);
constexpr float kRecoilDistance = 11;
// Recoil and double barrels have separate numbers, so that back() can stop the one while the other
// keeps running.
constexpr int kDoubleAction = 100;
constexpr int kRecoilAction = 101;

// The boss arena is not played by touch.
bool isBossArena() {
    return Match_QX_Helper::share()->getRoom() == 5;
}

}  // namespace

// Readiness does not add up: a seat that let several intervals pass still has just one shot.
void Gun_QX_Layer::update() {
    for (Seat& seat : m_seats) seat.ready = true;
    refreshFireInterval();
}

void Gun_QX_Layer::refreshFireInterval() {
    const float interval = inMatch() ? kMatchFireInterval : chosenFireInterval();
    // Schedules again only when the interval has changed. The stored one starts at 0, so the first
    // call always schedules. A new fire speed is picked up here at the next update() or
    // startauto().
    if (std::exchange(m_fireInterval, interval) != interval) schedule(&Gun_QX_Layer::update, interval);
}

bool Gun_QX_Layer::touchBegan(const Touch& touch) {
    if (isBossArena()) return true;
    // A touch on a cannon is declined, unless a skill is waiting; then any point will do as its
    // target.
    if (!m_skillMark && isOnACannon(touch.location)) return false;
    aimOwnCannon(touch.location);
    // Using the skill only takes the mark away and plays the sound. No bullet is fired, and
    // automatic fire does not start.
    if (m_skillMark) {
        removeChild(std::exchange(m_skillMark, nullptr));
        playSound(SoundId::kNewSkillShot);
    } else if (!isHeld(g_GlobalUnits.m_ownSeat)) {
        // In this order, since a shot that cannot be paid for stops the automatic fire.
        startauto();
        // This shot also passes checkFire(), so quick tapping gives no more than one shot in each
        // interval.
        QX_fire(g_GlobalUnits.m_ownSeat, touch.location);
    }
    return true;
}

void Gun_QX_Layer::touchMoved(const Touch& touch) {
    if (!isBossArena()) aimOwnCannon(touch.location);
}

void Gun_QX_Layer::touchEnded(const Touch&) {
    // Lifting the finger ends the firing only if the interface's automatic fire is off.
    if (!m_hud || !m_hud->isAutoFire()) stopauto();
}

bool Gun_QX_Layer::isOnACannon(Point point) const {
    // Without an interface the loop does not run, and no point counts as being on a cannon.
    for (uint16_t chair = 0; m_hud && chair < kSeatCount; ++chair) {
        if (m_hud->CheckTouchGun(chair, point)) return true;
    }
    return false;
}

void Gun_QX_Layer::aimOwnCannon(Point target) {
    const uint16_t chair = g_GlobalUnits.m_ownSeat;
    if (Node* own = cannon(chair)) own->setRotation(toDegrees(angleTo(chair, target)));
}

// The pivot itself lies in no direction, so the cannon stays as it is.
float Gun_QX_Layer::angleTo(uint16_t chair, Point target) const {
    const Point way = target - GetBasePoint(chair);
    // With x before y, atan2 measures clockwise from straight up: {0, 1} gives 0 and {1, 0} gives
    // 90 degrees, in radians.
    return way == Point{} ? getAngel(chair) : Vector_QX_Helper::normalizeAngle(std::atan2(way.x, way.y));
}

float Gun_QX_Layer::getAngel(uint16_t chair) const {
    return cannon(chair) ? toRadians(cannon(chair)->rotation()) : 1;
}

// The interval is refreshed first, because the schedule below uses it.
void Gun_QX_Layer::startauto() {
    refreshFireInterval();
    schedule(&Gun_QX_Layer::testautofire, m_fireInterval);
}

void Gun_QX_Layer::stopauto() {
    unschedule(&Gun_QX_Layer::testautofire);
}

void Gun_QX_Layer::testautofire() {
    // These flags only skip a turn. The schedule stays, so firing goes on by itself once they are
    // cleared.
    if (m_bOx || m_bPdl || m_bWish_QX_Dragon) return;
    QX_fire(g_GlobalUnits.m_ownSeat, getAngel(g_GlobalUnits.m_ownSeat));
}

// By a golden cannon, or the own one also while a wheel is showing.
bool Gun_QX_Layer::isHeld(uint16_t chair) const {
    if (chair != g_GlobalUnits.m_ownSeat) return GetPlayerJinPao(chair);
    return m_hud && (m_hud->GetJinPao() || m_hud->GetDaZhuanPan());
}

// Holding the own cannon also ends its automatic fire, which must then be started again. m_bMary
// blocks every seat but leaves the schedule running.
bool Gun_QX_Layer::checkFire(uint16_t chair) {
    if (!isHeld(chair)) return m_seats[chair].ready && !m_bMary;
    if (chair == g_GlobalUnits.m_ownSeat) stopauto();
    return false;
}

void Gun_QX_Layer::QX_fire(uint16_t chair, Point target) {
    QX_fire(chair, angleTo(chair, target));
}

void Gun_QX_Layer::QX_fire(uint16_t chair, float angle) {
    if (!cannon(chair) || !checkFire(chair)) return;
    Seat& seat = m_seats[chair];
    // The shot is spent here, once for the whole call. The two extra Rage shots go straight to the
    // callback and need no readiness of their own.
    seat.ready = false;
    seat.cannon->setRotation(toDegrees(angle));
    // The test keeps each shot from starting the endless animation over.
    if (seat.doubled && !seat.cannon->hasAction(kDoubleAction)) {
        seat.cannon->runAction(act::forever(act::animate("GunDouble")), kDoubleAction);
    }
    back(seat, angle);
    addFire(seat, angle);

    // Read before the first shot is reported, so the side shots depend on the status at the moment
    // of firing.
    const bool rages = chair == g_GlobalUnits.m_ownSeat && getSkillStatus(SkillId::Rage);
    m_callback->QX_fire(chair, GetBasePoint(chair), angle);
    if (!rages) return;
    // A shot straight up gets companions 30 degrees to its left and right.
    for (const float spread : {-kRageSpread, kRageSpread}) {
        m_callback->QX_fire(chair, GetBasePoint(chair), Vector_QX_Helper::normalizeAngle(angle + spread));
    }
}

// A shot may come while the last recoil still runs, so that one is stopped and the cannon put back
// first. Firing straight up, it then slides 11 down, returns to its resting point and regains its
// full height.
void Gun_QX_Layer::back(const Seat& seat, float angle) {
    seat.cannon->stopAction(kRecoilAction);
    seat.cannon->setPosition(seat.shotPoint);
    seat.cannon->setScaleY(0.95f);
    seat.cannon->runAction(
        act::sequence({act::moveBy(0.09f, Vector_QX_Helper::directionOf(angle) * -kRecoilDistance, ease::out(3)),
                       act::place(seat.shotPoint), act::scaleTo(0, 1)}),
        kRecoilAction);
}

// The cannon is anchored at its foot, so its height along the angle leads to the muzzle. The flash
// belongs to the layer and does not move with the recoil.
void Gun_QX_Layer::addFire(const Seat& seat, float angle) {
    Node* flash = addAt(Sprite::create("GunFire0.png"),
                        seat.shotPoint + Vector_QX_Helper::directionOf(angle) * height(seat.cannon));
    flash->setRotation(toDegrees(angle));
    flash->runAction(act::sequence({act::animate("GunFire"), act::fadeOut(0.03f), act::removeSelf()}));
}
