// Sitting down and standing up, the fixed step, and the requests.
#include "QX_GameView/table/Table_QX_Layer.h"

#include "QX_GameView/cannon/Gun_QX_Layer.h"
#include "QX_GameView/coins/GoldIcon_QX_Layer.h"
#include "QX_GameView/hud/UIGame_QX_Layer.h"
#include "QX_GameView/sprites/Bullet_QX_Layer.h"
#include "QX_GameView/sprites/Fish_QX_Layer.h"
#include "QX_GameView/sprites/Net_QX_Layer.h"
#include "QX_GameView/water/BG_QX_Layer.h"
#include "QX_GameView/water/Ripple_QX_Layer.h"
#include "engine/scene/Director.h"
#include "foundation/dialog/DialogPictures.h"
#include "foundation/sound/SoundId.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "foundation/state/CGlobalUnits.h"
#include "lobby/scene/GameScene.h"
#include "model/common/Draw.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/sim/SimTime.h"

using namespace engine;
using namespace FishSpace;

namespace {

// Joins a fish table to the server that runs inside the program: it starts the level, builds the
// layers, takes the seat and then drives the server in fixed steps from the frame time. Requests
// leave through QX_sendData(), which needs the seat, and replies come back through
// QX_onDataEvent(), which hands each record to its handler. The order is startLevel(),
// addPlayLayers(), sitDown() and at the end standUp(), since each builds on what the one before
// has set.
constexpr int kLongStallSteps = 1000;
constexpr uint16_t kLastShotId = 60001;
constexpr uint8_t kNetOpacity = 150;  // Rapid fire piles nets up, and the fish must show through.

Fishes_QX_ManageServer& server() {
    return *Fishes_QX_ManageServer::share();
}

}  // namespace

// If the scene holds several tables, the first one is returned.
Table_QX_Layer* Table_QX_Layer::current() {
    if (!runningScene()) return nullptr;
    const std::vector<Table_QX_Layer*> tables = runningScene()->childrenOfType<Table_QX_Layer>();
    return tables.empty() ? nullptr : tables.front();
}

void Table_QX_Layer::startLevel() {
    server().setMode(Fishes_QX_ManageServer::Mode::Table);
    server().Init(this, this);
    server().ShowStartNextTollGateID(g_GlobalUnits.m_currentToll);
    // Drawn before sitDown(), which seats the player on this chair.
    g_GlobalUnits.m_ownSeat = static_cast<uint16_t>(drawBelow(2));
}

void Table_QX_Layer::addPlayLayers(const Depths& depths) {
    GameScene* scene = gameScene();
    m_background = scene->addAt(BG_QX_Layer::create(scene), {});
    // The seabed comes from the server's current level, so startLevel() must have run.
    m_background->setNowBG(server().getTollGate()->GetNowTollGateBackID());
    m_fish = scene->addAt(Fish_QX_Layer::create(scene), {}, depths.fish);
    m_fish->setCallback(this);
    m_nets = scene->addAt(Net_QX_Layer::create(scene), {}, depths.nets);
    m_nets->setOpacity(kNetOpacity);
    m_bullets = scene->addAt(Bullet_QX_Layer::create(scene), {}, depths.bullets);
    scene->addChild(Ripple_QX_Layer::create(scene), depths.ripple);
    m_guns = scene->addAt(Gun_QX_Layer::create(scene), {}, depths.cannons);
    m_guns->setFish_QX_Callback(this);
}

void Table_QX_Layer::sitDown(const Depths& depths, Submarine_QX_Layer* submarines) {
    GameScene* scene = gameScene();
    // Raised before the server is told, because a request sent from a reply during UserSitdown()
    // would otherwise be refused. The interface does not exist yet at that moment.
    m_seated = true;
    server().UserSitdown(g_GlobalUnits.m_ownSeat);
    m_hud = createUILayer();
    // Takes the cannon layer, so addPlayLayers() must come first.
    m_hud->initInterface(this, this, m_guns, submarines);
    scene->addChild(m_hud, depths.hud);
    m_coins = scene->addAt(GoldIcon_QX_Layer::create(scene), {}, depths.coins);
    m_coins->setFish_QX_Callback(this);
    playSound(SoundId::kEnterTable);
    setKeypadEnabled(true);
}

// A second call does nothing. The seat is given up only after settling, since the last bombs still
// have to be sent, and clearing m_seated also ends the step loop in update().
void Table_QX_Layer::standUp() {
    if (!m_seated) return;
    settleBeforeLeaving();
    m_seated = false;
    m_guns->pausePlayer();
    server().UserLeavel();
}

void Table_QX_Layer::runningChanged() {
    BaseView_QX_Layer::runningChanged();
    DialogPictures::setActive(isRunning());
}

void Table_QX_Layer::onEnterTransitionDidFinish() {
    BaseView_QX_Layer::onEnterTransitionDidFinish();
    // Scheduled only now, so no time is counted while the scene is still sliding in.
    schedule(&Table_QX_Layer::update);
}

void Table_QX_Layer::update(float seconds) {
    m_unsteppedMs += seconds * 1000;
    // After a long stall the sprites are hopelessly behind their fish.
    if (m_unsteppedMs > kLongStallSteps * kStepMs) m_fish->freeAllFish();

    // Noted before the loop uses up the time; afterwards it could no longer be told whether a step
    // was taken.
    const bool due = m_unsteppedMs >= kStepMs;
    // The seat is tested before each step, so standing up in the middle of a frame stops the rest.
    while (m_seated && m_unsteppedMs >= kStepMs) {
        // Time is used up even while the server stands still, so no backlog has to be caught up
        // when play goes on.
        m_unsteppedMs -= kStepMs;
        // The server learns how many steps are still to follow in this frame. With 3.5 steps
        // waiting it gets 2, 1 and 0, and half a step is carried over.
        if (!m_bMary && isPlaying()) server().Update(static_cast<int>(m_unsteppedMs / kStepMs));
        freeObject();
    }
    // Once per frame however many steps were taken. A table whose isPlaying() is false still looks
    // for collisions.
    if (due && m_seated && !m_bMary) collision(seconds);
}

void Table_QX_Layer::freeObject() {
    m_nets->freeNet();
    m_fish->QX_freeFish();
}

void Table_QX_Layer::QX_createFish(Fish_QX_Base* fish, bool) {
    // The server is started before the layers exist, so a fish that comes too early gets no
    // sprite.
    if (m_fish) m_fish->QX_createFish(fish);
}

void Table_QX_Layer::QX_freeFish(Fish_QX_Base* fish) {
    // The interface is asked first, and a fish that it claims through checkLightFish() keeps its
    // sprite.
    if (m_hud && !m_hud->checkLightFish(fish)) m_fish->QX_freeFish(fish);
}

void Table_QX_Layer::freeFish_QX_Callback(Fish_QX_Base* fish) {
    if (m_hud) m_hud->freeFish_QX_Callback(fish);
}

Fish_QX_Sprite* Table_QX_Layer::findFish(FishInfo id) const {
    return m_fish->findFish(id.mainId, id.memberIndex);
}

FishBullet_QX_Sprite* Table_QX_Layer::findBullet(int bulletId) const {
    return m_bullets->findBullet(bulletId);
}

FishNet_QX_Sprite* Table_QX_Layer::findNet(int bulletId) const {
    return m_nets->findNet(bulletId);
}

bool Table_QX_Layer::isOwn(uint16_t chair) {
    return chair == g_GlobalUnits.m_ownSeat;
}

uint16_t Table_QX_Layer::getShotID() {
    // Ids come round: after 60001 the count starts over from 1, so an id names a bullet only for a
    // while. 0 is not given out.
    if (m_wMaxShotID >= kLastShotId) m_wMaxShotID = 0;
    // The submarine's id is stepped over, so that no bullet can be taken for it.
    if (++m_wMaxShotID == kSubmarineBulletId) ++m_wMaxShotID;
    return m_wMaxShotID;
}

bool Table_QX_Layer::QX_sendData(GameRequest sub, Payload data, uint16_t chair) {
    // Without a seat nothing is sent and the answer is false. kOwnSeat is only a marker and is
    // replaced by the chair drawn in startLevel().
    return m_seated && DataSink::QX_sendData(sub, data, chair == kOwnSeat ? g_GlobalUnits.m_ownSeat : chair);
}

void Table_QX_Layer::QX_fire(uint16_t chair, Point from, float angle) {
    // The seat is tested first, so mayFire() is not asked by a table that has been left. A refused
    // shot uses up no id.
    if (!m_seated || !mayFire(chair)) return;
    // No bullet appears here; launchBullet() makes it when the server answers with the shot.
    QX_sendData(GameRequest::Fire, CMD_C_ShotReq{chair, getShotID(), QX_getCannon(chair), false, angle, from.x, from.y},
                chair);
}

void Table_QX_Layer::QX_changeCannon(uint16_t chair, uint16_t multiple) {
    QX_sendData(GameRequest::ChangeCannon, CMD_C_ChangeCannon{chair, multiple});
}

// Replies of other kinds are dropped without a word; a derived table has to handle those before
// passing on.
void Table_QX_Layer::QX_onDataEvent(GameReply sub, Payload data) {
    switch (sub) {
        case GameReply::Catch: return withRecord(data, &Table_QX_Layer::onCatch);
        case GameReply::Shot: return withRecord(data, &Table_QX_Layer::launchBullet);
        case GameReply::CannonChanged: return withRecord(data, &Table_QX_Layer::onCannonChanged);
        case GameReply::SeatInfo: return withRecord(data, &Table_QX_Layer::onSeatInfo);
        default: return;
    }
}

// Asking for the seat's multiple makes the server and the cannon layer agree on it.
void Table_QX_Layer::onSeatInfo(const CMD_S_UserInfo& seat) {
    storeSeatInfo(seat);
    QX_changeCannon(seat.seat, seat.multiple);
}

void Table_QX_Layer::launchBullet(const CMD_S_Shot& shot) {
    // A function rather than a fish, so each call gives the fish held at that moment. The weak
    // reference makes it give null once the table is gone.
    const auto target = [table = WeakRef(this)] { return table ? table->lockedFish() : nullptr; };
    m_bullets->QX_fire(shot.seat, {shot.x, shot.y}, shot.angle, shot.bulletId, shot.multiple, shot.doubled, target);
    onShot(shot);
}

Fish_QX_Sprite* Table_QX_Layer::lockedFish() const {
    // Needs the interface, so it may be called only after sitDown() has made it.
    return m_hud->getLock_QX_Fish_QX_Sprite();
}
