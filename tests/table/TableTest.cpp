/*
 * Plays a running table and checks its firing, locking, skills, coins, dialogs and network watch.
 * The fixture enters the table through the driver's steps and clears it of opponents. The tests
 * then mix two ways in: direct calls on the table, its layers and the local server, which set up a
 * case, and scripted steps, which touch the screen, let virtual time pass and check what came of
 * it. The tests freely change singletons, globals and the static shot counter, and put none of it
 * back, which works because the test program gives each test its own process.
 */
#include "QX_GameView/cannon/Gun_QX_Layer.h"
#include "QX_GameView/coins/GoldIcon_QX_Layer.h"
#include "QX_GameView/hud/UIGame_QX_Layer.h"
#include "QX_GameView/hud/dialogs/LockPass_QX_Layer.h"
#include "QX_GameView/loading/GameLoad_QX_Layer.h"
#include "QX_GameView/match/model/Match_QX_Helper.h"
#include "QX_GameView/sprites/Bullet_QX_Layer.h"
#include "QX_GameView/sprites/Fish_QX_Layer.h"
#include "QX_GameView/table/SingleGame_QX_Layer.h"
#include "QX_GameView/table/WishProgress.h"
#include "activity/wishdragon/Wish_QX_DragonHelper.h"
#include "engine/render/Display.h"
#include "engine/render/Pictures.h"
#include "engine/render/Texture.h"
#include "engine/storage/Files.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/dialog/DialogPictures.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/text/Format.h"
#include "foundation/time/Date_QX_Helper.h"
#include "lobby/wish/Wish_QX_Dragon.h"
#include "model/reward/FirstAidHelper.h"
#include "model/score/UserScore_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/daily/EveryTask_QX_Helper.h"
#include "store/quickpay/QuickPay_QX_Layer.h"
#include "support/ScreenTest.h"

using namespace engine;
using namespace FishSpace;

namespace {

// A table in the second room, without simulated players, whose fish stand still where a test puts them.
class TableTest : public ScreenTest {
protected:
    TableTest() {
        EveryTask_QX_Helper::share()->initCfg();
        // The call takes a difference, not a balance: subtracting the current score first makes
        // the result exactly 200,000, whatever the player started with.
        server().UpdateServerScore(200'000 - server().getRealScore());
        play("enter table 2");
        // There is a current table only once the step above has entered one, so the pointer cannot
        // be fetched earlier.
        m_table = SingleGame_QX_Layer::current();
        m_table->gunLayer()->pausePlayer();
        for (uint16_t chair = 0; chair < kSeatCount; ++chair) {
            if (chair != ownChair()) m_table->hud()->exitGame(chair);
        }
        run(7);
        play("dismiss");
    }

    static Fishes_QX_ManageServer& server() { return *Fishes_QX_ManageServer::share(); }
    static uint16_t ownChair() { return g_GlobalUnits.m_ownSeat; }
    // A point straight above the own cannon.
    static Point ahead(float distance) { return Gun_QX_Layer::GetSelfBasePoint() + Point(0, distance); }

    // Freezes the table, puts one fish at each place, and all the others out of sight.
    std::vector<Fish_QX_Sprite*> placeFish(const std::vector<Point>& places) {
        // The first seat is the sender and the second the target: the freeze comes from seat 3 and
        // hits the own seat.
        m_table->SendSkill(3, kOwnSeat, SkillId::Freeze, 0);
        std::vector<Fish_QX_Sprite*> placed;
        for (Fish_QX_Sprite* fish : m_table->fishLayer()->activeObjects()) {
            // Valid fish are taken in the layer's own order until the places run out, so the
            // result's index matches the argument's: placed[1] stands at places[1]. With no places
            // every fish is moved away, which is how tests ask for an empty table.
            const bool wanted = placed.size() < places.size() && fish->checkValid();
            fish->setPosition(wanted ? places[placed.size()] : Point(-2000, 0));
            if (wanted) placed.push_back(fish);
        }
        // Thrown rather than asserted, because gtest's fatal assertions need a function that
        // returns void.
        if (placed.size() < places.size()) throw StepFailure("too few fish");
        return placed;
    }

    // The place where a shot straight up opens its net.
    Point fireAhead() {
        m_table->QX_fire(ownChair(), ahead(0), 0);
        // Read straight after the shot, while the counter still holds the id that this shot was
        // given.
        const auto shotId = Table_QX_Layer::m_wMaxShotID;
        // The strong reference keeps the sprite alive after the table has dropped it, so that its
        // last position can still be read below.
        const Ref<FishBullet_QX_Sprite> bullet = m_table->findBullet(shotId);
        if (!bullet || !m_driver.waitFor([&] { return !m_table->findBullet(shotId); }, 2)) throw StepFailure("no hit");
        return bullet->position();
    }

    // Not owned. The tests that make the table close go on with the driver's steps and leave this
    // pointer alone.
    SingleGame_QX_Layer* m_table;
};

// Calls update() directly, so that no frame of the driver adds steps to the count.
TEST_F(TableTest, StepsTheServerEvery25MillisecondsUnlessASmallGameRuns) {
    const auto stepsOf = [this](std::initializer_list<float> frames) {
        const int before = server().getTollGate()->stageTick();
        for (const float seconds : frames) m_table->update(seconds);
        return server().getTollGate()->stageTick() - before;
    };
    // The remainder carries over: 60 ms make two steps and leave 10 ms, which with the next 15 ms
    // make the third. One frame of 30 s is caught up in full, 30 / 0.025 = 1200 steps.
    EXPECT_EQ(stepsOf({0.060f, 0.015f}), 3);
    EXPECT_EQ(stepsOf({30}), 1200);
    m_table->SetSmallGame(true);
    EXPECT_EQ(stepsOf({1}), 0);
    m_table->SendMaryEnd();
    EXPECT_EQ(stepsOf({0.025f}), 1) << "the time of a small game is not caught up";
}

TEST_F(TableTest, ShotIdsWrapAndSkipTheSubmarines) {
    // The counter holds the last id given, so setting it picks the case: 60001 is followed by 1
    // and not by 0, and 98 by 100, which passes over 99.
    for (const auto& [last, next] : {std::pair{60000, 60001}, {60001, 1}, {98, 100}}) {
        Table_QX_Layer::m_wMaxShotID = static_cast<uint16_t>(last);
        EXPECT_EQ(Table_QX_Layer::getShotID(), next);
    }
}

// The bounds are heights on the screen, while the fish stand at distances from the cannon's base.
// The second bound lies above the first, so a shot cannot satisfy both.
TEST_F(TableTest, ABulletStopsAtTheFirstFishUnlessAnotherIsLocked) {
    std::vector<Fish_QX_Sprite*> fish = placeFish({ahead(200), ahead(560)});
    EXPECT_LT(fireAhead().y, 260);

    // Placed afresh, so that the second shot meets the same arrangement whatever the first did to
    // it. The lock has to follow, since placing may choose other sprites.
    fish = placeFish({ahead(200), ahead(560)});
    m_table->hud()->lock_QX_Fish(fish[1]);
    EXPECT_GT(fireAhead().y, 360);
}

TEST_F(TableTest, OnlyALiveFishOnTheScreenCanBeLocked) {
    const Point spot = ahead(300);
    // The first fish stands 4 to the right of the spot, the second on it, and the third just
    // beyond the left edge, at x = -2. A search at x = 0 is only 2 away from the third and must
    // still find nothing.
    const std::vector<Fish_QX_Sprite*> fish = placeFish({spot + Point(4, 0), spot, {-2, 300}});
    EXPECT_EQ(m_table->findLock_QX_Fish(spot), fish[1]) << "the nearer of two";
    EXPECT_EQ(m_table->findLock_QX_Fish(Point(0, 300)), nullptr);

    fish[0]->setWorth(15);
    fish[1]->SetFishDead();
    // Looking up a lost target by its ids yields a substitute: whether it died or left the screen,
    // the answer is the one fish of the three that is still alive and in view.
    for (const Fish_QX_Sprite* lost : {fish[1], fish[2]}) {
        EXPECT_EQ(m_table->findLock_QX_Fish(lost->mainId(), lost->memberIndex()), fish[0]);
    }
}

// The first shot aims 100 across and 100 up, which is 45 degrees. The second comes within the
// interval and adds no bullet. The last is fired at the pivot, where there is no direction to
// take, so an aim still at 45 shows that neither of them turned the cannon.
TEST_F(TableTest, ACannonFiresOnceAnIntervalAndKeepsItsAimForATouchOnItsPivot) {
    placeFish({});
    Gun_QX_Layer* guns = m_table->gunLayer();
    guns->QX_fire(ownChair(), ahead(100) + Point(100, 0));
    guns->QX_fire(ownChair(), ahead(100));
    play("expect own bullets 1\nwait 0.3");
    guns->QX_fire(ownChair(), ahead(0));
    play("expect own bullets 2\nexpect aim 45");
}

TEST_F(TableTest, TheLastCoinsAreFiredAndThenTheCannonCanBeTurnedDown) {
    placeFish({});
    m_table->QX_changeCannon(ownChair(), 100);
    // At multiple 100 a shot costs 100 coins: 199 pay for the first and leave 99, too few for the
    // second. Multiple 10 is then within reach of what is left.
    server().UpdateServerScore(199 - server().getRealScore());
    for (int shot = 0; shot < 2; ++shot) m_table->QX_fire(ownChair(), ahead(0), 0);
    play("wait 0.1\nexpect own bullets 1\nexpect coins 99");
    m_table->AutoLowConnon();
    play("expect multiple 10");
}

// With coins enough for the cheapest cannon, a first refusal of the quick pay is let be; a later one starts the
// countdown to the relief coins while claims are left, and else turns the cannon down.
TEST_F(TableTest, TheQuickPayRefusedWithCoinsLeftHelpsFromTheSecondTime) {
    Date_QX_Helper::setWebTime(engine::Clock::now());
    m_table->QX_changeCannon(ownChair(), 100);
    // Closes the dialog by its own button, as a player would, and waits on for what the refusal
    // sets off.
    const auto refuse = [this] {
        openDialog<QuickPay_QX_Layer>(QuickPay_QX_Layer::OpenStatus::Table);
        play("tap QuickPay_QX_Layer/Btn_Close\nwithin 1 closed QuickPay_QX_Layer\nwait 1.5");
    };
    refuse();
    play("expect multiple 100");
    EXPECT_EQ(m_table->hud()->GetFreeTime(), 0);
    // Without a claim left the second refusal would turn the cannon down instead of starting the
    // countdown.
    ASSERT_GT(FirstAidHelper::share()->getCount(), 0);
    refuse();
    play("expect multiple 100");
    EXPECT_GT(m_table->hud()->GetFreeTime(), 0);

    // An empty text means that the claim went through, so the loop uses up the claims that are
    // left and stops at the first one refused. That sets up the third refusal, which has no relief
    // to offer.
    for (int coins = 0; FirstAidHelper::share()->receive(coins).empty();) {
    }
    refuse();
    play("expect multiple 10");
}

TEST_F(TableTest, AGoldenCannonHoldsTheOwnFireUntilItsCountdownEnds) {
    ASSERT_TRUE(m_table->SendSkill(2, ownChair(), SkillId::GoldenCannon, 0));
    EXPECT_FALSE(m_table->SendSkill(3, ownChair(), SkillId::GoldenCannon, 0)) << "it is frozen already";
    EXPECT_FALSE(m_table->SendSkill(ownChair(), 3, SkillId::GoldenCannon, 0)) << "nobody sits there";
    // Experience serves as the sign of a shot fired. The hold and the wait cover about 8.5 s
    // without one, and a second later a touch fires again, so the countdown must end between the
    // two.
    play("hold 568 400 3\nshot frozen.png\nwait 5.5\ntouch 568 400\nexpect experience 0");
    play("wait 1\ntouch 568 400\nexpect experience >0");
}

TEST_F(TableTest, ACaughtRedBagLeavesPlayAtOnceAndPaysNothing) {
    Fish_QX_Sprite* bag = placeFish({ahead(300)}).front();
    bag->setSpecialKind(FishKind::RedBag);
    CMD_S_CatchFish caught{.seat = ownChair(), .multiple = 10};
    appendFish(caught, {bag->mainId(), bag->memberIndex()});
    // This id comes from no placed sprite, so the handler also has to get past an entry for which
    // it may find no fish.
    appendFish(caught, {9999, 0});
    m_table->QX_onDataEvent(GameReply::Catch, caught);
    EXPECT_EQ(m_table->findFish(caught.fish[0]), nullptr);
    play("expect count GoldIcon_QX_Sprite 0");
}

TEST_F(TableTest, EveryCoinOfACatchLandsAndOnlyOneCarriesTheScore) {
    auto* coins = runningScene()->childrenOfType<GoldIcon_QX_Layer>().front();
    // Pairs of coins won and icons flown. The total must follow the coins and not the icons: 11
    // coins at 7 fly as 10 icons, yet the total is 77, not 70. The run after each case lets the
    // icons land, so the next count starts from none.
    for (const auto& [count, icons] : {std::pair{0, 0u}, {3, 3u}, {10, 10u}, {11, 10u}, {20, 16u}, {500, 80u}}) {
        coins->fly(ownChair(), kScreenCentre, 7, count);
        EXPECT_EQ(coins->activeObjects().size(), icons) << count;
        EXPECT_EQ(coins->getTotalScore(), 7 * count);
        run(3.5);
        EXPECT_TRUE(coins->activeObjects().empty());
    }
}

TEST_F(TableTest, TheTouchAfterANewSkillFiresItsFanInsteadOfABullet) {
    placeFish({ahead(200)});
    m_table->QX_onDataEvent(GameReply::NewSkillHint, {});
    run(4);
    // A stroke that ends where it began is a short touch. It must bring three skill sprites and no
    // experience, since no bullet was fired; once they are gone, the same kind of touch fires
    // normally again.
    m_driver.stroke(ahead(300), ahead(300), 0.05);
    play("expect count Skill_QX_Sprite 3\nexpect experience 0\nwait 2\nshot new-skill.png");
    play("within 15 closed Skill_QX_Sprite\ndismiss\ntouch 568 400\nexpect experience >0");
}

TEST_F(TableTest, AWatchedNetworkThatStaysAwayHoldsTheTableAndThenEndsIt) {
    Server_QX_Config::sharedCfg()->needNet = true;
    m_table->updateCheckNet();
    // The first seven seconds, with the services still up, show that the watch alone opens no
    // dialog; what follows is then due to the services stopping.
    play("wait 7\nexpect closed LoadDialog\nstop services\nuntil LoadDialog 4\nwithin 4 closed SingleGame_QX_Layer");
}

TEST_F(TableTest, ABrokenSignatureOpensOneBoxWhoseAnswerEndsTheGame) {
    // Written past UpdateServerScore(), so the score no longer matches its signature. The hold
    // keeps the cannon firing for a second, and still only one box may open.
    server().getMeScore()->lScore += 1;
    play("hold 568 400 1\nexpect count Pop_QX_Dialog 1\ntap Pop_QX_Dialog/MenuItem\nwait 0.1\nexpect ended");
}

TEST_F(TableTest, AFailedLoadForgetsItsMatchRoom) {
    Server_QX_Config::sharedCfg()->needNet = true;
    Match_QX_Helper::share()->setRoom(2);
    play("stop services");
    GameLoad_QX_Layer::open(2);
    play("until GameLoad_QX_Layer\nuntil Plaza_QX_Layer");
    EXPECT_EQ(Match_QX_Helper::share()->getRoom(), 0);
}

TEST_F(TableTest, APaidUnlockReachesTheOpenListWhichOffersTheNextMultiple) {
    // The packaged table ends at the highest free multiple; the paid rows beyond it are a channel's.
    g_GlobalUnits.m_unlockCannons = {{kMaxCannonMultiple, 1, 0, 0}, {20000, 1, 100, 5000}, {30000, 1, 200, 9000}};
    // The row after the highest free multiple is the one for 20000. Its own two prices are
    // credited next, so the purchase can be paid for.
    const UnLockCannon* first = g_GlobalUnits.getNextLockCannon(kMaxCannonMultiple);
    const uint16_t second = 30000;
    server().UpdateServerScore(first->coinPrice, true, 1'000'000'000, first->pearlPrice);
    m_table->hud()->ShowLockPass_QX_Layer();
    play("wait 1\ntap Cell_0\nwait 2");
    EXPECT_EQ(server().getMeScore()->wUnlockMultiple, first->multiple);
    // The same cell is read again: with 20000 unlocked, the first row of the open list must have
    // moved on to 30000.
    play("expect text Cell_0/Multiple " + std::to_string(second) + "倍");
}

// The wish dragon's sheet is its dialogs' and not the table's: the dragon that the 300th shot brings waits hidden for
// it, decoded on the worker, and then stays its second and shrinks into the bar that its end adds, as it would have
// without the wait.
TEST_F(TableTest, TheWishDragonWaitsForItsPicturesAndThenGoesOnToTheBar) {
    // The game's window: only where dialogs are drawn do they wait for their pictures. The table's first frame
    // drawn decodes what it shows, which a table opened without a window did not load.
    Display::context();
    Director::instance().draw();
    // If the sheet were loaded already, the dragon would have nothing to wait for and the test
    // would prove nothing.
    ASSERT_FALSE(Pictures::get("Img_WishDragon.png")->texture->isLoaded()) << "the table holds the dialogs' sheet";
    // Stands in for firing the shots: the saved count is already at the threshold and signed with
    // the current time, and load() then takes it over.
    Files::writeSave("WishDragon.dat",
                     formatText(R"({"m_iShotCount":%d,"m_iSignTime":%lld})", Wish_QX_DragonHelper::kShotsBeforeBar,
                                static_cast<long long>(Date_QX_Helper::GetWebTime())));
    Wish_QX_DragonHelper::share()->load();
    const std::vector<WishProgress*> progress = runningScene()->childrenOfType<WishProgress>();
    ASSERT_EQ(progress.size(), 1u);
    ASSERT_TRUE(progress.front()->children().empty());
    const auto dragons = [] { return runningScene()->childrenOfType<Wish_QX_Dragon>(); };
    const auto frame = [this] {
        m_driver.frame();
        Director::instance().draw();
    };
    // Taken before the dragon is called for, so that a decode on the game's thread at any point of
    // the wait shows up as a difference.
    const size_t decodedBefore = Texture::filesDecodedByCaller();

    postNotification("ShowDragonBall");
    frame();
    ASSERT_EQ(dragons().size(), 1u);
    // Weak, so that the test does not itself keep alive the dragon whose leaving it waits for.
    const WeakRef<Wish_QX_Dragon> dragon = dragons().front();
    EXPECT_FALSE(dragon->isShowing()) << "shown before its pictures were loaded";
    ASSERT_EQ(DialogPictures::waiting(), 1u);
    // Draws each time it is asked, since the wait for pictures belongs to drawn dialogs.
    const auto shown = [] {
        Director::instance().draw();
        return DialogPictures::waiting() == 0;
    };
    ASSERT_TRUE(m_driver.waitFor(shown, 2)) << "the dragon never showed";
    ASSERT_TRUE(dragon && dragon->isShowing());
    EXPECT_EQ(Texture::filesDecodedByCaller(), decodedBefore) << "the game's thread decoded a picture itself";

    // At 1/60 s a frame, 54 frames are 0.9 s, just short of the dragon's second. Up to 90 more,
    // 1.5 s, leave room for the rest of it and the shrinking, and the loop ends as soon as the
    // dragon is gone.
    for (int frames = 0; frames < 54; ++frames) frame();
    ASSERT_TRUE(dragon) << "the dragon left before its second was up";
    EXPECT_TRUE(dragon->isShowing());
    EXPECT_FLOAT_EQ(dragon->scale(), 1) << "it shrank before its second was up";
    EXPECT_TRUE(progress.front()->children().empty()) << "the bar came before the dragon left";
    for (int frames = 0; frames < 90 && dragon; ++frames) frame();
    EXPECT_FALSE(dragon) << "the dragon stayed";
    EXPECT_EQ(progress.front()->children().size(), 1u) << "its end did not bring the bar";
}

}  // namespace
