// The seats' looks and their simulated players. Gun_QX_LayerShots.cpp aims and fires.
#include "QX_GameView/cannon/Gun_QX_Layer.h"

#include "QX_GameView/base/Game_QX_Helper.h"
#include "QX_GameView/base/Number_QX_Helper.h"
#include "QX_GameView/match/model/Match_New_QX_Helper.h"
#include "QX_GameView/match/model/Match_QX_Helper.h"
#include "QX_GameView/match/rivals/Match_New_QX_Player.h"
#include "QX_GameView/match/rivals/Match_QX_Player.h"
#include "QX_GameView/seats/Player.h"
#include "engine/Engine.h"
#include "foundation/state/CGlobalUnits.h"
#include "model/vip/VipLevel_QX_Helper.h"

using namespace engine;

namespace {

// The player of chair n carries the tag 139 + n, which lets player() find it by chair without a
// stored pointer.
constexpr int kFirstPlayerTag = 139;
constexpr int kCannonZOrder = 3;
constexpr int kStandZOrder = 10;
constexpr int kLabelZOrder = 20;

// An offset as it is seen from a chair: y runs towards the middle of the table.
Point seenFrom(uint16_t chair, Point offset) {
    // Only y is mirrored: {-3, -2} stays as it is for chair 0 and becomes {-3, 2} for chair 2.
    return {offset.x, Gun_QX_Layer::isTopChair(chair) ? -offset.y : offset.y};
}

// Cannons with more barrels sit deeper in their stand.
float cannonRise(int barrels) {
    return barrels == 4 ? 0 : barrels == 3 ? 3.5f : 2;
}

}  // namespace

Gun_QX_Layer::Gun_QX_Layer(GameScene* scene) : BaseView_QX_Layer(scene) {
    m_cbDouble = {};
}

Point Gun_QX_Layer::GetSelfBasePoint() {
    return GetBasePoint(g_GlobalUnits.m_ownSeat);
}

// The order matters: updateCannon() uses the label, stand and sign of every seat, so drawSeat()
// must have made them all. Seats start out not ready, and the first run of update(), which
// refreshFireInterval() schedules, lets them fire.
void Gun_QX_Layer::onEnter() {
    BaseView_QX_Layer::onEnter();
    for (uint16_t chair = 0; chair < kSeatCount; ++chair) {
        // The own seat gets no simulated player, so the methods that look one up by chair do
        // nothing for it.
        if (chair != g_GlobalUnits.m_ownSeat) addPlayer(chair);
        drawSeat(chair);
    }
    updateCannon();
    refreshFireInterval();
    setTouchEnabled(true);
    observe("readyUseSkill", &Gun_QX_Layer::readyUseSkill);
}

// Builds the stand, label and sign for every chair, occupied or not, and leaves it to
// updateCannon() to show the right ones. The cannon itself comes later, through addGun().
void Gun_QX_Layer::drawSeat(uint16_t chair) {
    Seat& seat = m_seats[chair];
    const Point base = GetBasePoint(chair);

    seat.stand = Sprite::create("GunCannonBG.png");
    seat.stand->setFlipY(isTopChair(chair));
    const Point screenEdge{base.x, isTopChair(chair) ? top() : bottom()};
    addAt(seat.stand, screenEdge + seenFrom(chair, {-3, height(seat.stand, true) - 3}), kStandZOrder);

    const Point middle = base + seenFrom(chair, {-3, -2});
    seat.multiple = addAt(Number_QX_Helper::createNumberLabel(0, "Num_GameView_Gun.png"), middle, kLabelZOrder);
    seat.multiple->setAnchor({0.5, 0.5});
    seat.multiple->setScale(0.9f);
    seat.multiple->setName("Num_Cannon_" + std::to_string(chair));

    seat.waitingSign = addAt(Sprite::create("Waitting.png"), middle + seenFrom(chair, {0, 8}), kLabelZOrder);
    seat.waitingSign->setScale(0.7f);
    seat.waitingSign->runAction(act::forever(act::sequence({act::fadeIn(1), act::fadeOut(1)})));
}

// The waiting sign shows exactly when the multiple and the stand do not. Cannons are left alone
// here; addGun() and removeGun() handle them.
void Gun_QX_Layer::updateCannon() {
    for (uint16_t chair = 0; chair < kSeatCount; ++chair) {
        const Seat& seat = m_seats[chair];
        const bool seated = getState(chair) == UserState::Seated;
        seat.multiple->setNumber(QX_getCannon(chair));
        seat.multiple->setVisible(seated);
        seat.stand->setVisible(seated);
        seat.waitingSign->setVisible(!seated);
    }
}

Sprite* Gun_QX_Layer::cannon(uint16_t chair) const {
    // A chair out of range gives null, just as an empty seat does, so callers need only one test.
    return chair < kSeatCount ? m_seats[chair].cannon : nullptr;
}

void Gun_QX_Layer::addGun(uint16_t chair, int style, bool doubled) {
    // On a seat that is not occupied nothing happens at all, and a cannon still standing there
    // stays.
    if (chair >= kSeatCount || getState(chair) != UserState::Seated) return;
    Seat& seat = m_seats[chair];
    // Read before removeGun() takes the old cannon away. A first cannon points towards the middle
    // of the table: 180 degrees at the top, 0 at the bottom.
    const float rotation = seat.cannon ? seat.cannon->rotation() : isTopChair(chair) ? 180 : 0;
    // The barrels follow the multiple in force now, so a new multiple must be set before this
    // call.
    const int barrels = Game_QX_Helper::GetBarrelCount(QX_getCannon(chair));
    removeGun(chair);

    seat.doubled = doubled;
    // With three barrels chair 0 gets its base point plus {-3, 3.5}, and chair 2 plus {-3, -3.5}.
    // Recoil and muzzle flash both start from this point.
    seat.shotPoint = GetBasePoint(chair) + seenFrom(chair, {-3, cannonRise(barrels)});
    seat.cannon = Sprite::create(Game_QX_Helper::GetCannonImgName(chair, barrels - 1, style));
    seat.cannon->setAnchor({0.5, 0});
    seat.cannon->setRotation(rotation);
    addAt(seat.cannon, seat.shotPoint, kCannonZOrder, chair);
}

void Gun_QX_Layer::removeGun(uint16_t chair) {
    // The exchange empties the seat's pointer before the sprite goes, so cannon() cannot return a
    // removed one.
    if (cannon(chair)) removeChild(std::exchange(m_seats[chair].cannon, nullptr));
}

// The multiple and the style are stored first, because addGun() builds the cannon from both. An
// occupied rival seat draws a new style to suit its VIP level, while the own seat keeps its style.
// The new cannon is not doubled, since addGun() is called with its default.
void Gun_QX_Layer::QX_changeCannon(uint16_t chair, uint16_t multiple) {
    ChangeCannonAni(chair);
    QX_setCannon(chair, multiple);
    VipLevel_QX_Helper* vip = VipLevel_QX_Helper::share();
    if (chair != g_GlobalUnits.m_ownSeat && getState(chair) == UserState::Seated) {
        const int vipLevel = VipLevel_QX_Helper::getVipLevel(seatRecord(chair)->payMoney);
        vip->SetCurrenCannonLevel(chair, VipLevel_QX_Helper::GetRandCannon(vipLevel));
    }
    addGun(chair, vip->GetCurrenCannonLevel(chair));
}

// The flash is anchored at its foot, 36 behind the pivot, and grows towards the middle of the
// table. It removes itself, so nobody has to keep track of it.
void Gun_QX_Layer::ChangeCannonAni(uint16_t chair) {
    Node* flash = Sprite::create("ChangeCannonFlash.png");
    addAt(flash, GetBasePoint(chair) + seenFrom(chair, {0, -36}), kStandZOrder);
    flash->setAnchor({0.5, 0});
    flash->setRotation(isTopChair(chair) ? 180 : 0);
    flash->setScale(0.268f);
    flash->runAction(act::sequence({act::scaleTo(0.13f, 1.34f), act::fadeOut(0.05f), act::removeSelf()}));
}

// The next touch fires the new skill instead of a bullet.
void Gun_QX_Layer::readyUseSkill() {
    // A non-null mark is itself the sign that the skill is waiting. Asking again changes nothing
    // until touchBegan() has used the mark up.
    if (m_skillMark) return;
    m_skillMark = addAt(Sprite::create("NewSkill_1.png"), GetSelfBasePoint(), kStandZOrder);
    m_skillMark->runAction(act::forever(act::rotateBy(0.5f, 360)));
}

// A room number other than 0 means that kind of match is on. The first kind found decides the
// player's type, and outside both an ordinary Player is made.
void Gun_QX_Layer::addPlayer(uint16_t chair) {
    SeatPlayer* rival = nullptr;
    if (Match_QX_Helper::share()->getRoom() != 0) {
        rival = Match_QX_Player::create();
    } else if (Match_New_QX_Helper::share()->getRoom() != 0) {
        rival = Match_New_QX_Player::create();
    } else {
        rival = Player::create();
    }
    rival->setChairID(chair);
    addChild(rival, 0, kFirstPlayerTag + chair);
}

Player* Gun_QX_Layer::player(uint16_t chair) const {
    return childByTag<Player>(kFirstPlayerTag + chair);
}

// Goes by the base type SeatPlayer, so it reaches match players as well as ordinary ones.
void Gun_QX_Layer::pausePlayer() {
    for (SeatPlayer* rival : childrenOfType<SeatPlayer>()) rival->pause();
}

void Gun_QX_Layer::resumePlayer() {
    for (SeatPlayer* rival : childrenOfType<SeatPlayer>()) rival->resume();
}

void Gun_QX_Layer::SetPlayerJinPao(uint16_t chair, bool frozen) {
    if (Player* rival = player(chair)) rival->SetJinPao(frozen);
}

// False also where no player is found, so isHeld() does not hold such a seat back.
bool Gun_QX_Layer::GetPlayerJinPao(uint16_t chair) const {
    const Player* rival = player(chair);
    return rival && rival->GetJinPao();
}

void Gun_QX_Layer::useStopSkill(uint16_t chair, uint16_t targetChair, float seconds) {
    if (Player* rival = player(chair)) rival->ReJinPao(targetChair, seconds);
}
