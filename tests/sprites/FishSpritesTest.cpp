/*
 * Shows fish of the simulation on a real layer and checks the sprites over time: place, turn, hit
 * circles, shadow, freezing, death and return to the pool. A test makes a simulation record, hands
 * it to the layer and lets time pass with run(), at 40 track points a second. Freed fish are
 * followed through the "FreeFish" notice, and sprites are counted by walking the layer, so parts
 * left behind are noticed.
 */
#include <gmock/gmock.h>

#include <set>

#include "QX_GameView/sprites/Fish_QX_Layer.h"
#include "QX_GameView/sprites/TaskSprite.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "sim/SimTest.h"

using namespace engine;
using namespace FishSpace;
using namespace testing;

namespace {

constexpr int kSwordfish = 17;

class FishSprites : public EngineTest {
protected:
    FishSprites() {
        loadSimulationData(1);
        layer->enter();
        // The id is taken while the notice is being sent, as the sprite may serve another fish
        // afterwards.
        Notification_QX_Center::share()->addObserver(layer.get(), "FreeFish", [this](const Notification& freed) {
            freedIds.push_back(freed.pointer<Fish_QX_Sprite>()->mainId());
        });
    }
    ~FishSprites() override { layer->exit(); }

    // A fish of the simulation, on the first big track unless the setup names one.
    static Fish_QX_Base record(FishSetup setup) {
        setup.bigTrack = true;
        if (setup.trackId == 0) setup.trackId = 1;
        Fish_QX_Base fish;
        EXPECT_TRUE(fish.SetFishInfo(setup));
        return fish;
    }

    // The record lives only for this call, so a test keeps nothing but the sprite.
    Fish_QX_Sprite* show(const FishSetup& setup) {
        const Fish_QX_Base fish = record(setup);
        return layer->QX_createFish(&fish);
    }

    // Gives the bare point of track 1, without a fish's offset. The point is read twice, so the
    // argument true must leave the track where it is; otherwise x and y would come from different
    // points.
    static Point trackPoint(int index) {
        FishTrack track(1, true);
        track.seek(index);
        return {track.GetNextTrackPoint(true)->x, track.GetNextTrackPoint(true)->y};
    }

    // Shadows and effects are sprites as well, so 0 means that no part of any fish is left.
    int visibleSprites() const {
        int count = 0;
        layer->walk([&](Node* node) { count += dynamic_cast<Sprite*>(node) != nullptr; });
        return count;
    }

    engine::Ref<Fish_QX_Layer> layer = Fish_QX_Layer::create(nullptr);
    std::vector<int> freedIds;
};

TEST_F(FishSprites, AFishKeepsPaceWithTheServerAndIsHitWhereItIsDrawn) {
    Fish_QX_Sprite* fish = show({.mainId = 300, .fishType = kSwordfish, .offsetY = 40, .delay = 20});
    run(4);
    // The place one second earlier gives the direction in which the fish swims.
    const Point before = fish->position();
    run(1);
    // A delay of 20 starts the fish 20 points along its track; five seconds add 200, so it should
    // be near point 220, raised by its offset of 40.
    EXPECT_LT(fish->position().distanceTo(trackPoint(20 + 5 * 40) + Point(0, 40)), 5);
    EXPECT_EQ(fish->shadow()->position(), fish->position() - Point(13, 13));

    // The picture faces down: its bottom edge must lead, and the circles must lie as they do on the picture.
    const Point nose = fish->toWorld({fish->size().width / 2, 0});
    EXPECT_GT(nose.distanceTo(before), fish->position().distanceTo(before) + fish->size().height * 0.4f);
    for (size_t i = 0; i < fish->typeInfo().circles.size(); ++i) {
        const CollisionPoint own = fish->typeInfo().circles[i], now = fish->GetCurrentPoints().at(i);
        // Circles are stored as offsets to be subtracted from the centre of the picture. toWorld()
        // applies the turn and place of the sprite, and 1.5 allows for whole-number coordinates.
        EXPECT_LT(fish->toWorld(fish->size().centre() - Point(own.x, own.y)).distanceTo({now.x, now.y}), 1.5f);
    }
}

// Bullets and nets pass over far fish by a bound before placing their circles; the bound must never rule out a
// touch, however the fish has turned on its track.
TEST_F(FishSprites, TheBoundOnAFishsReachNeverRulesOutATouchOfItsCircles) {
    Fish_QX_Sprite* fish = show({.mainId = 300, .fishType = kSwordfish});
    for (int moment = 0; moment < 8; ++moment) {
        run(0.7);
        for (const CollisionPoint& circle : fish->GetCurrentPoints()) {
            for (const int radius : {0, 3, 40}) {
                for (int eighth = 0; eighth < 8; ++eighth) {
                    const float turn = static_cast<float>(eighth) * kPi / 4;
                    // A point at exactly circle radius plus bullet radius is the farthest that
                    // still touches, so it is the hardest case for the bound. Eight directions
                    // around each circle cover the side that sticks out most.
                    const Point edge = Point(std::cos(turn), std::sin(turn)) * static_cast<float>(circle.r + radius);
                    EXPECT_TRUE(fish->mayTouch(Point(circle.x, circle.y) + edge, radius)) << moment << " " << radius;
                }
            }
        }
        // A bound that let everything pass would meet the checks above; this one makes sure that
        // it does rule out far fish.
        EXPECT_FALSE(fish->mayTouch(fish->position() + Point(600, 0), 40));
    }
}

TEST_F(FishSprites, AFrozenFishWithOffsetsSwimsOnFromWhereItWasHeld) {
    Fish_QX_Sprite* fish = show({.mainId = 300, .fishType = 3, .offsetX = 100, .offsetY = -90});
    // Two rounds, since an offset added once more on each release, or time lost in a freeze, would
    // add up.
    for (int freeze = 1; freeze <= 2; ++freeze) {
        run(2);
        ASSERT_TRUE(fish->pauseSwimming(true));
        const Point held = fish->position();
        run(3);
        EXPECT_EQ(fish->position(), held);
        ASSERT_TRUE(fish->pauseSwimming(false));
        EXPECT_LT(fish->position().distanceTo(held), 3);
    }
    run(1);
    // Only the time spent swimming counts: 2 + 2 + 1 seconds, or point 200. The two freezes of 3
    // seconds add nothing.
    EXPECT_LT(fish->position().distanceTo(trackPoint(5 * 40) + Point(100, -90)), 8);
    EXPECT_EQ(fish->opacity(), 255);
}

TEST_F(FishSprites, AKilledFishPlaysItsDeathAndItsSpriteComesBackAsNew) {
    Fish_QX_Sprite* fish = show({.mainId = 300, .fishType = 3});
    run(1);
    layer->bulletHit(fish);
    fish->SetFishDead();
    layer->QX_freeFish(300, 0);
    run(1.5);
    // The sweep must pass over a fish that is still playing its death. It is found by its id and
    // keeps the red tint of the hit until a later sweep frees it.
    layer->QX_freeFish();
    EXPECT_EQ(layer->findFish(300, 0), fish);
    EXPECT_EQ(fish->color(), (Color{255, 50, 50}));

    run(1);
    layer->QX_freeFish();
    EXPECT_THAT(freedIds, ElementsAre(300));
    EXPECT_EQ(visibleSprites(), 0);

    // A sprite is used again only for its own type: type 4 gets another one, and type 3 gets the
    // freed one back.
    EXPECT_NE(show({.mainId = 301, .fishType = 4}), fish);
    ASSERT_EQ(show({.mainId = 302, .fishType = 3}), fish);
    run(1);
    EXPECT_TRUE(fish->checkValid());
    // Tint and fading from the death must not show on the next fish, nor on its shadow, whose full
    // opacity is 100.
    EXPECT_EQ(std::tuple(fish->color(), fish->opacity()), std::tuple(kWhite, 255));
    EXPECT_EQ(std::tuple(fish->shadow()->color(), fish->shadow()->opacity()), std::tuple(kBlack, 100));
}

TEST_F(FishSprites, EveryCreatureOfEveryRoomHasItsPictures) {
    int id = 300;
    for (int room = 1; room <= 5; ++room) {
        Fish_QX_Task::share()->readConfig(room);
        for (const SingleFishInfo& info : Fish_QX_Task::share()->fishInfos()) {
            // Some kinds are drawn as a fish of the level's table, so they are shown with type 3
            // from it; the others use their own number as type.
            const int type = FishKind::usesLevelTable(info.type) ? 3 : info.type;
            EXPECT_TRUE(show({.mainId = ++id, .fishType = type, .specialKind = info.type})->checkValid());
        }
    }
    // The level table is still that of level 1, as the loop above changed only the task table.
    for (int type = 1; type <= 24; ++type) EXPECT_TRUE(show({.mainId = ++id, .fishType = type})->checkValid());
}

// A fish moves its shadow, which keeps its offset and the fish's turn along the whole track.
TEST_F(FishSprites, EveryKindOfFishKeepsItsShadowBesideItAndTurnedAsItIs) {
    int id = 300;
    std::vector<Fish_QX_Sprite*> shown;
    for (const auto* kinds : {&FishConfInfo::smallFish(), &FishConfInfo::bigFish()}) {
        for (const SingleFishInfo& info : *kinds) {
            if (Fish_QX_Sprite* fish = show({.mainId = ++id, .fishType = info.type})) shown.push_back(fish);
        }
    }
    // Fish that could not be shown were left out above, so this keeps the test from passing on an
    // empty list.
    ASSERT_GT(shown.size(), 10u);
    for (int moment = 0; moment < 3; ++moment) {
        run(1.3);
        for (Fish_QX_Sprite* fish : shown) {
            SCOPED_TRACE(fish->fishType());
            // The larger the type number, the closer the shadow: type 3 has 27, type 17 has 13,
            // and from 25 on it stays at 5.
            const int apart = std::clamp(30 - fish->fishType(), 5, 30);
            EXPECT_EQ(fish->shadow()->position(), fish->position() - Point(apart, apart));
            EXPECT_FLOAT_EQ(fish->shadow()->rotation(), fish->rotation());
        }
    }
}

// The shadow shows the fish's frame at every moment and fades with it to its own fainter opacity: coming in, held
// by a freeze and let go, and dying.
TEST_F(FishSprites, AShadowShowsItsFishsFramesAndFadesWithIt) {
    Fish_QX_Sprite* fish = show({.mainId = 300, .fishType = 3});
    Fish_QX_Sprite* shadow = fish->shadow();
    std::set<const Picture*> framesSeen;
    const auto expectShadowAsFish = [&](const char* moment) {
        SCOPED_TRACE(moment);
        EXPECT_EQ(shadow->picture(), fish->picture());
        EXPECT_EQ(shadow->size(), fish->size());
        // A full 255 gives the shadow 100, and 128 gives about 50. The margin of 1 is for
        // rounding.
        EXPECT_NEAR(shadow->opacity(), fish->opacity() * 100.0 / 255, 1);
        framesSeen.insert(fish->picture());
    };

    const struct {
        const char* moment;
        double seconds;
        uint8_t fishOpacity;  // 0 for any between.
    } kSwim[] = {{"coming in", 0.1, 0}, {"coming in", 0.15, 0}, {"in", 0.4, 255}, {"swimming", 0.37, 255}};
    // The times add up to 0.1, 0.25, 0.65 and 1.02 seconds. The fading in must be over by the
    // third.
    for (const auto& step : kSwim) {
        run(step.seconds);
        expectShadowAsFish(step.moment);
        if (step.fishOpacity) {
            EXPECT_EQ(fish->opacity(), step.fishOpacity);
        }
    }

    ASSERT_TRUE(fish->pauseSwimming(true));
    const Point held = shadow->position();
    run(1);
    expectShadowAsFish("held");
    EXPECT_EQ(shadow->position(), held);
    ASSERT_TRUE(fish->pauseSwimming(false));
    run(0.3);
    expectShadowAsFish("let go");

    fish->SetFishDead();
    // These moments lie 0.05, 0.45 and 1.05 seconds after the death, while the fish can still be
    // seen. It has faded out by 2.05 seconds and is marked as over by 3.05.
    for (const double seconds : {0.05, 0.4, 0.6}) {
        run(seconds);
        expectShadowAsFish("dying");
        EXPECT_GT(fish->opacity(), 0);
    }
    run(1);
    EXPECT_EQ(std::tuple(fish->opacity(), shadow->opacity()), std::tuple(0, 0));
    run(1);
    EXPECT_EQ(std::tuple(fish->status(), shadow->status()), std::tuple(FishStatus::DeathOver, FishStatus::DeathOver));
    EXPECT_GT(framesSeen.size(), 2u);  // The frames moved on, and the shadow's with them.
}

// A creature that turns by itself instead of with its track turns its shadow with it.
TEST_F(FishSprites, TheShadowOfACreatureThatTurnsByItselfTurnsWithIt) {
    // A table for level 2 makes type 1 a creature with a picture of the task fish, so that it can
    // be tried without the packaged tables.
    writeContent("QX_toll2_fish.conf", "[1]\nPLIST_NAME=a\nFRAME_PREFIX=task_15_01,90\nPOINT_INFO=0,0,10\n");
    FishConfInfo::InitConfInfo(2);
    // The class name is needed because the variable being declared hides the function of the same
    // name.
    const Fish_QX_Base record = FishSprites::record({.mainId = 10, .fishType = 1});
    Fish_QX_Sprite* creature = layer->createTask(&record, false, false, false);
    ASSERT_TRUE(creature && creature->shadow());
    creature->swimming();
    for (const double seconds : {0.7, 1.1}) {
        run(seconds);
        EXPECT_NE(creature->rotation(), 0);
        EXPECT_FLOAT_EQ(creature->shadow()->rotation(), creature->rotation());
        EXPECT_EQ(creature->shadow()->picture(), creature->picture());
    }
    ASSERT_TRUE(creature->pauseSwimming(true));
    const float held = creature->rotation();
    run(1);
    // A freeze must stop the turning of both; one that stopped only the swimming would let them
    // turn on.
    EXPECT_EQ(std::tuple(creature->rotation(), creature->shadow()->rotation()), std::tuple(held, held));
    ASSERT_TRUE(creature->pauseSwimming(false));
    run(0.5);
    EXPECT_NE(creature->rotation(), held);
    EXPECT_FLOAT_EQ(creature->shadow()->rotation(), creature->rotation());
}

TEST_F(FishSprites, TheSweepClearsAwayFaultyAndDetachedFishWithAllTheirParts) {
    // Fish 300 names an animation that does not exist, so it is faulty from the start. Fish 301 is
    // sound but is taken off the layer behind its back.
    writeContent("QX_toll2_fish.conf", "[1]\nPLIST_NAME=a\nANIM_NAME=no_such_fish\n");
    FishConfInfo::InitConfInfo(2);
    show({.mainId = 300, .fishType = 1});
    EXPECT_THAT(takeContentFaults(), ElementsAre(HasSubstr("no_such_fish")));
    show({.mainId = 301, .fishType = FishKind::RedBag, .specialKind = FishKind::RedBag})->removeFromParent();

    layer->QX_freeFish();
    // Sent after the sweep, so that an observer left behind by a cleared fish would be called
    // here.
    postNotification("AddBossScore");
    EXPECT_THAT(freedIds, ElementsAre(300, 301));
    EXPECT_EQ(visibleSprites(), 0);
}

TEST_F(FishSprites, LightningStrikesTheOtherChargedFishAndThenGoes) {
    for (int id : {300, 301, 302})
        show({.mainId = id, .fishType = 3, .specialKind = FishKind::Lightning, .offsetY = id});
    show({.mainId = 303, .fishType = 3});
    const int before = visibleSprites();
    layer->taskFinish(FishKind::Lightning, 300, 0);
    EXPECT_EQ(visibleSprites(), before + 2);
    // The bolts must have gone by themselves within 2.1 seconds, without a sweep.
    run(2.1);
    EXPECT_EQ(visibleSprites(), before);
}

TEST_F(FishSprites, TheTideTakesWhatItHasReachedAndThePoolIsTrimmed) {
    const SingleFishInfo& info = *FishConfInfo::GetFishInfo(kSwordfish);
    // One fish more than maxFree, all pushed 900 to the right, where the tide at x = 500 has
    // already passed. Fish 400, without an offset, has not been reached.
    for (int i = 0; i <= info.maxFree; ++i) show({.mainId = 300 + i, .fishType = kSwordfish, .offsetX = 900});
    show({.mainId = 400, .fishType = kSwordfish});

    layer->tideFreeFish({500, 320});
    EXPECT_THAT(layer->activeObjects(), ElementsAre(layer->findFish(400, 0)));
    // Freeing more than maxFree at once cuts the pool down to minFree, not just to the maximum.
    EXPECT_THAT(layer->freeObjects(), SizeIs(info.minFree));
}

TEST_F(FishSprites, ThePartsOfACompositeTaskFishStartWhereItIsAndLeaveTogether) {
    Fish_QX_Base fish = record({.mainId = 10, .fishType = 3});
    // Moves the record on before the sprites are made, so that a part placed at the start of the
    // track would show. After 100 updates the next point is 101.
    for (int i = 0; i < 100; ++i) fish.UpdateFish();
    Fish_QX_Sprite* body = layer->createTaskFish(&fish, Sprite::create("task_15_01.png"), 90);
    Fish_QX_Sprite* rider = layer->createTask(&fish, false, false, false);
    rider->addLinked(body, {0, 20});
    rider->swimming();
    EXPECT_EQ(body->position(), trackPoint(101));
    // Only the distance is compared, because the direction of the link may turn with the body.
    EXPECT_NEAR(rider->position().distanceTo(body->position()), 20, 0.01);

    // Freeing the rider must take the linked body and any shadows with it, which is why the layer
    // ends up without children.
    layer->freeObject(rider);
    EXPECT_EQ(layer->childCount(), 0u);
}

}  // namespace
