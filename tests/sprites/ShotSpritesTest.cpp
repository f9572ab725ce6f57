/*
 * Fires bullets and opens nets on real layers, then checks positions, steering and reuse of freed
 * objects as simulated time runs. The fixture enters both layers before each test and exits them
 * afterwards. Tests shoot through one helper that numbers the shots, and the last number also
 * finds the net which a bullet opened.
 */
#include <gmock/gmock.h>

#include "QX_GameView/sprites/Bullet_QX_Layer.h"
#include "QX_GameView/sprites/Fish_QX_Sprite.h"
#include "QX_GameView/sprites/Net_QX_Layer.h"
#include "foundation/state/CGlobalUnits.h"
#include "server/protocol/GameRecords.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace testing;

namespace {

MATCHER_P2(IsNear, point, tolerance, "") {
    *result_listener << "at " << arg.x << ", " << arg.y;
    return arg.distanceTo(point) <= tolerance;
}

class ShotSprites : public EngineTest {
protected:
    ShotSprites() {
        // Seat 0 is the player's own, so shots from seats 1 and 2 count as other players'.
        g_GlobalUnits.m_ownSeat = 0;
        g_GlobalUnits.m_setUp.effects = false;
        BaseView_QX_Layer::storeSeatInfo(CMD_S_UserInfo{.seat = 0, .coins = 1000});
        bullets->enter();
        nets->enter();
    }
    ~ShotSprites() override {
        bullets->exit();
        nets->exit();
    }

    FishBullet_QX_Sprite* fire(uint16_t seat, float degrees, LockedFishQuery lock = {}) {
        bullets->QX_fire(seat, {568, 100}, toRadians(degrees), ++lastId, 10, false, std::move(lock));
        return bullets->findBullet(lastId);
    }

    // Both layers are built before the constructor's body runs, which enters them.
    engine::Ref<Bullet_QX_Layer> bullets = Bullet_QX_Layer::create(nullptr);
    engine::Ref<Net_QX_Layer> nets = Net_QX_Layer::create(nullptr);
    uint16_t lastId = 0;
};

TEST_F(ShotSprites, ABulletBouncesAndStaysOnScreenUntilItIsFreed) {
    FishBullet_QX_Sprite* up = fire(0, 0);
    FishBullet_QX_Sprite* slanted = fire(2, 63);
    EXPECT_THAT(up->position(), IsNear(Point(568, 170), 0.01f));
    run(0.3);
    bullets->Lock_QX_FishDead();
    run(0.4);
    // 700 units in 0.7 seconds from y 170 would reach 870; reflected at the top edge, 640, that is
    // 410.
    EXPECT_THAT(up->position(), IsNear(Point(568, 410), 35));

    for (int frame = 0; frame < 1200; ++frame) {
        runFrame();
        ASSERT_TRUE(Rect(-1, -1, 1138, 642).contains(slanted->position()));
    }

    EXPECT_TRUE(bullets->freeObject(up, true));
    EXPECT_FALSE(bullets->freeObject(up, true));
    // The freed sprite itself must come back, now flying right: 568 + 70 + 200 = 838.
    ASSERT_EQ(fire(0, 90), up);
    run(0.2);
    EXPECT_THAT(up->position(), IsNear(Point(838, 100), 20));
}

TEST_F(ShotSprites, OnlyOwnBulletsSteerAndTheyFlyOnWhenTheLockIsLost) {
    engine::Ref<Fish_QX_Sprite> fish = Fish_QX_Sprite::create();
    fish->setPosition({1000, 500});
    // Captures the reference itself, so clearing fish below makes the query return null.
    const LockedFishQuery lock = [&] { return fish.get(); };
    // Starts turned away from the fish, so only steering can bring it there.
    FishBullet_QX_Sprite* own = fire(0, -20, lock);
    FishBullet_QX_Sprite* other = fire(1, 0, lock);
    bullets->Lock_QX_FishStart();

    for (int frame = 0; frame < 60 && own->position().distanceTo(fish->position()) > 40; ++frame) runFrame();
    EXPECT_THAT(own->position(), IsNear(fish->position(), 40));
    EXPECT_NEAR(other->position().x, 568, 1);

    fish = nullptr;
    run(0.1);
    EXPECT_GT(own->position().x, 1010);
}

TEST_F(ShotSprites, NetsOpenByTheOwnBarrelsAndAreAllTakenBack) {
    FishBullet_QX_Sprite* bullet = fire(2, 90);
    const Point hit = bullet->position();
    BaseView_QX_Layer::QX_setCannon(1);
    nets->bulletHit(bullet);
    BaseView_QX_Layer::QX_setCannon(10000);
    nets->bulletHit(bullet);

    std::vector<Point> offsets;
    for (const FishNet_QX_Sprite* net : nets->activeObjects()) offsets.push_back(net->position() - hit);
    // One net for the first hit, then three in a ring of radius 44, although seat 2 fired the
    // bullet.
    EXPECT_THAT(offsets, ElementsAre(IsNear(Point(0, 0), 0.2f), IsNear(Point(22, 38.1), 0.2f),
                                     IsNear(Point(22, -38.1), 0.2f), IsNear(Point(-44, 0), 0.2f)));
    run(0.5);
    nets->freeNet();
    ASSERT_THAT(nets->groups(), SizeIs(2));

    run(0.2);
    nets->groups().front().setChecked();
    nets->freeNet();
    EXPECT_THAT(nets->groups(), IsEmpty());
    EXPECT_EQ(nets->childCount(), 0u);

    nets->bulletHit(bullet);
    // Four nets were taken back and the barrel setting still opens three, leaving one.
    EXPECT_THAT(nets->freeObjects(), SizeIs(1));
    EXPECT_EQ(nets->findNet(lastId)->opacity(), 255);
}

}  // namespace
