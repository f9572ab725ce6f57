/*
 * Operates the controls of a running table: cannon skins, torpedoes, the fan skill, the light
 * chain, the drop-down menu, the power choice and the unlock list. Most tests call the interface
 * layer directly or post a notification, run time forward until the animation has ended, and then
 * look at the layers or at the notifications sent. The unlock list runs without a table, with the
 * fixture standing in for the server connection.
 */
#include "QX_GameView/hud/HudTag.h"
#include "QX_GameView/hud/dialogs/LockPass_QX_Layer.h"
#include "QX_GameView/hud/menus/Menu_QX_Controller.h"
#include "QX_GameView/hud/skills/NewSkill_QX_Layer.h"
#include "QX_GameView/hud/skills/Skill_QX_Sprite.h"
#include "QX_GameView/sprites/Fish_QX_Layer.h"
#include "hud/HudTest.h"
#include "model/inventory/SkillPropHelper.h"
#include "model/vip/VipLevel_QX_Helper.h"

using namespace engine;
using testing::ElementsAre;

namespace {

using ControlsTest = HudTest;

TEST_F(ControlsTest, EverySkinPutsTheCannonBackAfterItsEntrance) {
    const Point cannon = Gun_QX_Layer::GetSelfBasePoint() + Point(0, 20);
    for (int skin = 0; skin < VipLevel_QX_Helper::kCannonStyleCount; ++skin) {
        SCOPED_TRACE(skin);
        postNotification("QX_ChangeCannon", skin);
        // Right after the switch the cannon answers a touch only for skin 0; the other skins must
        // first finish their entrance, which the two seconds below allow for.
        EXPECT_EQ(m_hud->CheckTouchGun(ownSeat(), cannon), skin == 0);
        run(2);
        EXPECT_TRUE(m_hud->CheckTouchGun(ownSeat(), cannon));
        EXPECT_NE(m_table->gunLayer()->cannon(ownSeat()), nullptr);
        play("expect count OwnCannon 1\nexpect touchable Btn_CannonUp");
    }
    // Without animations there is no entrance to wait for, but the cannon must be there all the
    // same.
    g_GlobalUnits.m_animationsOn = false;
    postNotification("QX_ChangeCannon", 3);
    run(1);
    EXPECT_NE(m_table->gunLayer()->cannon(ownSeat()), nullptr);
}

TEST_F(ControlsTest, TorpedoesInTheAirTogetherEachExplodeWithTheirOwnGrade) {
    std::vector<int> grades;
    Notification_QX_Center::share()->addObserver(m_hud, "huojianFinish",
                                                 [&](const Notification& grade) { grades.push_back(grade.number()); });
    SkillPropHelper::share()->SetProp(Prop_BoxBomb3, 1);
    SkillPropHelper::share()->SetProp(Prop_BoxBomb1, 1);
    m_hud->BoxBombAni(3);
    // The second torpedo starts while the first is still flying. If the grade were kept in one
    // shared place, the later launch would overwrite it and the result would be 1, 1 instead of 3,
    // 1.
    run(0.2f);
    m_hud->BoxBombAni(1);
    // The single grade 1 torpedo is already spent, so this call brings up the message and no
    // explosion.
    m_hud->BoxBombAni(1);
    play("expect says 黄铜鱼雷-道具不足\nwait 2");
    EXPECT_THAT(grades, ElementsAre(3, 1));
}

TEST_F(ControlsTest, ANewSkillFiresOneFanTowardsTheNextTouch) {
    auto* layer = runningScene()->childrenOfType<NewSkill_QX_Layer>().at(0);
    m_hud->openNewSkill();
    play("wait 1.5\nshot new-skill.png\nwait 2.5\nexpect closed NewSkill_QX_Dialog\ntouch 568 500\ntouch 568 500\nwait 2");
    // Two touches give one fan of three; the second touch must not fire again. The middle
    // projectile shows the direction of the fan.
    ASSERT_EQ(layer->projectiles().size(), 3u);
    const Point base = Gun_QX_Layer::GetSelfBasePoint();
    EXPECT_NEAR((layer->projectiles()[1]->position() - base).angle(), (Point(568, 500) - base).angle(), 0.02);
    run(12);
    EXPECT_TRUE(layer->projectiles().empty());
}

TEST_F(ControlsTest, ALightChainDragsItsFishAndLetsGoOfOneThatLeaves) {
    std::vector<Ref<Fish_QX_Sprite>> fish;
    for (Fish_QX_Sprite* live : m_table->fishLayer()->activeObjects()) {
        // Takes live fish that are on the screen. The Ref keeps each object valid for the checks
        // below, even after the chain lets it go.
        if (live->checkValid() && kScreen.contains(live->position()) && fish.size() < 3) fish.emplace_back(live);
    }
    ASSERT_EQ(fish.size(), 3u);
    for (Fish_QX_Sprite* one : fish) m_hud->dragFish(one);
    m_hud->freeFish_QX_Callback(fish[1]);
    m_hud->freeFish_QX_Callback(fish[2]);
    EXPECT_TRUE(m_hud->checkLightFish(fish[0]));
    EXPECT_FALSE(m_hud->checkLightFish(fish[2]));
    play("wait 0.8\nexpect count Light_QX_Chain 1\nshot chain.png\nwait 4\nexpect count Light_QX_Chain 0");
    EXPECT_LT(fish[0]->position().distanceTo({568, 290}), 1);
}

TEST_F(ControlsTest, TheDropDownMenuIgnoresASecondTouchWhileItMoves) {
    Menu_QX_Controller menu;
    menu.setUILayer(m_hud, {300, 200});
    menu.showMenu();
    // If this call counted, it would close the menu again while it opens, and the touch in the
    // script would find no button.
    menu.showMenu();
    play("wait 0.5\ntouch 300 300\nuntil FishSet_QX_Layer");
    menu.showMenu();
    run(0.5f);
    EXPECT_EQ(m_hud->childByTag(HudTag::kLeave), nullptr);
}

struct FifthRoomTest : HudTest {
    FifthRoomTest() : HudTest(5) {}
};

TEST_F(FifthRoomTest, APowerButtonOffersFivePowers) {
    // The test adds the button itself; its tag is what makes a touch open the row of powers.
    m_hud->addChild(m_hud->QX_CustomButton("hud_power.png", {300, 300}, HudTag::kPowerToggle));
    play("touch 300 300\nwait 1\ntouch 525 300\nwait 1");
    EXPECT_EQ(g_GlobalUnits.m_firePower, 3);
    // Choosing a power takes the row away, checked here by its first button.
    EXPECT_EQ(m_hud->childByTag(HudTag::kPowers.first), nullptr);
}

struct UnlockTest : ScreenTest, Socket_QX_Sink {
    // Takes the place of the real request: it notes the multiple and answers with whatever the
    // test has set in accepts.
    bool SendLockCannon(uint16_t cannon, int, uint8_t, int) override {
        requests.push_back(cannon);
        return accepts;
    }

    std::vector<int> requests;
    bool accepts = false;
};

TEST_F(UnlockTest, OnlyTheFirstMultipleIsRequestedAndOnlyOnceAtATime) {
    g_GlobalUnits.m_unlockCannons = {{10000, 1, 0, 0}, {20000, 30, 100, 1000000}, {30000, 40, 200, 2000000}};
    LockPass_QX_Layer* list = LockPass_QX_Layer::open(this);
    play("wait 1\nshot unlock.png\ntap Cell_1\nexpect says 请先解锁\ntap Cell_0");
    accepts = true;
    play("tap Cell_0\ntap Cell_0");
    // The first request was refused, so the cell may ask again. The second was accepted and is
    // waiting for its answer, so the third tap sends nothing. The tap on Cell_1 sent no request
    // either.
    EXPECT_THAT(requests, ElementsAre(20000, 20000));

    // The server's confirmation moves the list on, and 30000 takes over the first cell.
    EXPECT_TRUE(list->LockCannon(20000));
    play("wait 2\nexpect text Cell_0/Multiple 30000倍\ntap Cell_0");
    EXPECT_TRUE(list->LockCannon(30000));
    play("wait 2\nexpect shown AllUnlocked");
}

}  // namespace
