// What touches what.
#include "QX_GameView/sprites/Bullet_QX_Layer.h"
#include "QX_GameView/sprites/Fish_QX_Layer.h"
#include "QX_GameView/sprites/Net_QX_Layer.h"
#include "QX_GameView/table/Table_QX_Layer.h"

using namespace engine;

namespace {

// A bullet that hits the scope bomb also takes the stage's fish around it.
constexpr int kScopeBombId = 0;
// Measured to the edge of a collision circle: a fish with a circle of radius 20 is still caught
// when that circle's centre is 170 away.
constexpr int kScopeBombRadius = 150;
constexpr uint8_t kScopeBombImpact = 1;

// Treats the picture as a circle over its width; the height does not matter. Fractions are cut
// off, so a width of 45 at scale 1.5 gives 33.
int radiusOf(const Node& probe) {
    return static_cast<int>(probe.size().width * probe.scale() / 2);
}

// One touching circle is enough, and just touching counts. Squares are compared to spare the root:
// a probe of radius 10 and a circle of radius 20 that are (18, 24) apart give 900 against 900, a
// hit.
bool fishDisTest(Fish_QX_Sprite& fish, Point point, int radius) {
    if (!fish.checkValid() || !fish.mayTouch(point, radius)) return false;
    return std::ranges::any_of(fish.GetCurrentPoints(), [=](const FishSpace::CollisionPoint& circle) {
        const Point apart = point - Point(circle.x, circle.y);
        const auto reach = static_cast<float>(radius + circle.r);
        return apart.x * apart.x + apart.y * apart.y <= reach * reach;
    });
}

}  // namespace

void Table_QX_Layer::collision(float) {
    // A copy, since a bullet that hits leaves the list.
    const Bullet_QX_Layer::List bullets = m_bullets->activeObjects();
    // Bullets go before nets, as each hit is first handed to the net layer.
    for (FishBullet_QX_Sprite* bullet : bullets) checkBullet(bullet);
    for (NetGroup& group : m_nets->groups()) checkNet(group);
}

void Table_QX_Layer::checkBullet(FishBullet_QX_Sprite* bullet) {
    Fish_QX_Sprite* fish = checkBulletFish(*bullet);
    if (!fish) return;
    // The seat and id are copied now, because the bullet is given up before they are sent.
    const uint16_t chair = bullet->seat();
    const auto shotId = static_cast<uint16_t>(bullet->bulletId());
    const bool isScopeBomb = fish->mainId() == kScopeBombId;
    // The net layer needs the bullet's data, so this must come before the bullet is freed.
    m_nets->bulletHit(bullet);
    m_bullets->freeObject(bullet, true);
    sendGameMsgImpact(chair, {fish}, shotId, kBulletImpact);
    // The scope bomb makes two reports under the same shot id: the plain hit on the bomb, then the
    // blast with the fish around it.
    if (isScopeBomb) SendScopeBombFish(chair, shotId, fish);
}

// A bullet hits one fish at most. While the lock-on holds a fish, the own bullets pass through all others.
Fish_QX_Sprite* Table_QX_Layer::checkBulletFish(const FishBullet_QX_Sprite& bullet) const {
    const auto isHit = [point = bullet.position(), radius = radiusOf(bullet)](Fish_QX_Sprite* fish) {
        return fishDisTest(*fish, point, radius);
    };
    if (Fish_QX_Sprite* locked = isOwn(bullet.seat()) ? lockedFish() : nullptr) return isHit(locked) ? locked : nullptr;
    const Fish_QX_Layer::List& all = m_fish->activeObjects();
    // The first fish in the layer's order is hit, even if another is nearer.
    const auto hit = std::ranges::find_if(all, isHit);
    return hit == all.end() ? nullptr : hit->get();
}

// Nets catch nothing: the bullet has reported its fish already. The own ones flash the fish that they cover.
void Table_QX_Layer::checkNet(NetGroup& group) {
    // A group that has flashed a fish is done. One that has covered nothing is tried again in the
    // next pass.
    if (group.isChecked() || !isOwn(group.seat())) return;
    const Fish_QX_Sprite* locked = lockedFish();
    for (const FishNet_QX_Sprite* net : group.nets()) {
        for (Fish_QX_Sprite* fish : fishNear(net->position(), net->reach())) {
            if (locked && fish != locked) continue;
            // The mark holds only for later passes; this one goes on through the group's other
            // nets and fish.
            group.setChecked();
            m_fish->bulletHit(fish);
        }
    }
}

// Keeps the fish layer's order, on which ties in findLock_QX_Fish() depend. Radius 0 asks which
// fish lie under the point itself.
Table_QX_Layer::FishList Table_QX_Layer::fishNear(Point point, int radius) const {
    FishList touched;
    for (Fish_QX_Sprite* fish : m_fish->activeObjects()) {
        if (fishDisTest(*fish, point, radius)) touched.push_back(fish);
    }
    return touched;
}

Table_QX_Layer::FishList Table_QX_Layer::fishUnder(const Node& probe) const {
    return fishNear(probe.position(), radiusOf(probe));
}

FishInfo Table_QX_Layer::idOf(const Fish_QX_Sprite& fish) {
    return {fish.mainId(), fish.memberIndex()};
}

// An empty list is sent too, which box bombs rely on.
void Table_QX_Layer::sendGameMsgImpact(uint16_t chair, const FishList& fish, uint16_t shotId, uint8_t kind) {
    CMD_C_Impact impact{.seat = chair, .bulletId = shotId, .kind = kind};
    listFish(impact, fish);
    QX_sendData(GameRequest::Impact, impact);
}

void Table_QX_Layer::SendScopeBombFish(uint16_t chair, uint16_t shotId, Fish_QX_Sprite* bomb) {
    // The bomb heads the list without passing the id test below, which lets through only the
    // stage's fish.
    FishList blasted{bomb};
    for (Fish_QX_Sprite* fish : fishNear(bomb->position(), kScopeBombRadius)) {
        if (fish->mainId() >= Fish_QX_Sprite::kFirstStageFishId) blasted.push_back(fish);
    }
    sendGameMsgImpact(chair, blasted, shotId, kScopeBombImpact);
}
