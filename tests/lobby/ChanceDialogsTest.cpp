// The table's games of chance and the medal dialog's week prize, each dialog on its own.
#include <cmath>
#include <numbers>

#include "activity/goldfinger/GoldFinger_QX_ZhuanPan.h"
#include "activity/wishdragon/Wish_QX_DragonHelper.h"
#include "engine/Engine.h"
#include "engine/scene/RenderTexture.h"
#include "engine/storage/Files.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/text/Format.h"
#include "foundation/time/Date_QX_Helper.h"
#include "lobby/lottery/Raffle_QX_Dialog.h"
#include "lobby/medals/Fruition_QX_Layer.h"
#include "lobby/prize/GetSeaPrize_QX_Layer.h"
#include "lobby/prize/PrizeDisplay.h"
#include "lobby/scratch/Scratch_QX_Dialog.h"
#include "lobby/wish/Wish_QX_DragonDialog.h"
#include "model/medal/MedalLevel_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/protocol/LobbyRecords.h"
#include "support/ClaimWatch.h"
#include "support/FullDisk.h"
#include "support/ScreenTest.h"

using namespace engine;

namespace {

using ChanceDialogs = ScreenTest;

std::vector<SeaPrizeInfo> shownPrizes() {
    std::vector<SeaPrizeInfo> prizes;
    runningScene()->walk([&prizes](Node* node) {
        if (auto* popUp = dynamic_cast<GetSeaPrize_QX_Layer*>(node)) {
            prizes.insert(prizes.end(), popUp->prizes().begin(), popUp->prizes().end());
        }
    });
    return prizes;
}

int64_t serverCoins() {
    return FishSpace::Fishes_QX_ManageServer::share()->getRealScore();
}

constexpr int kGoldFingerSectors = 6;

// The sector whose prize picture stands highest on the screen, right under the pointer at the top of the rim.
int sectorAtTheTop(Driver& driver) {
    int top = -1;
    float highest = -1e9f;
    for (int sector = 0; sector < kGoldFingerSectors; ++sector) {
        const float y = driver.showing(formatText("Sector_%d/Icon", sector))->worldPosition().y;
        if (y > highest) std::tie(top, highest) = std::tuple(sector, y);
    }
    return top;
}

TEST_F(ChanceDialogs, TheGoldFingerStopsOnTheSectorWhosePrizeItShows) {
    for (int sector = 1; sector <= kGoldFingerSectors; ++sector) {
        auto* wheel = openDialog<GoldFinger_QX_ZhuanPan>();
        play("wait 1");
        wheel->QX_onLobbyDataEvent(LobbyReply::GoldFinger, GoldFingerReply{sector, 45'000});
        play("expect untouchable GoldFinger_QX_ZhuanPan/Btn_Start\nwithin 6 open GetSeaPrize_QX_Layer");
        if (sector == 3) play("shot gold-finger-stopped.png");

        const std::vector<SeaPrizeInfo> prizes = shownPrizes();
        ASSERT_EQ(prizes.size(), 1u) << sector;
        if (sector == 1) {
            EXPECT_EQ(prizes.front().count, 45'000) << "the doubling shows what the server paid";
        }
        const int top = sectorAtTheTop(m_driver);
        EXPECT_EQ(top, sector - 1);
        // A new wheel turns six times and then by 390 - 60 x sector degrees: sector 3 stops at 210.
        EXPECT_FLOAT_EQ(wheel->widget("Img_Pan")->rotation(), 2160.0f + 390 - 60 * sector);
        play(formatText("expect picture Sector_%d/Icon %s", top,
                        std::string(prizePicture(prizes.front().type)).c_str()));
        play("dismiss\nwait 1");
    }
}

constexpr int kLotterySectors = 8;

// Degrees clockwise from straight up, of the way from one point to another on the screen.
float bearing(Point from, Point to) {
    return std::fmod(std::atan2(to.x - from.x, to.y - from.y) * 180 / std::numbers::pi_v<float> + 360, 360.0f);
}

float bearingApart(float a, float b) {
    const float apart = std::fmod(std::abs(a - b), 360.0f);
    return std::min(apart, 360 - apart);
}

// Where a picture's own direction, such as up, points on the screen.
float bearingOf(const Node* node, Point direction) {
    return bearing(node->toWorld({0, 0}), node->toWorld(direction));
}

// The sector whose prize lies in the direction of the pointer's tip, at the top of its picture.
int sectorUnderPointer(Driver& driver) {
    Node* pointer = driver.showing("ZhiZhen");
    const Point centre = pointer->worldPosition();
    const float aim = bearingOf(pointer, {0, 1});
    int nearest = -1;
    float closest = 360;
    for (int sector = 0; sector < kLotterySectors; ++sector) {
        // The first thing a sector holds is its prize's picture, out towards the rim.
        const Node* prize = driver.showing(formatText("Sector_%d", sector))->children().front();
        const float apart = bearingApart(aim, bearing(centre, prize->worldPosition()));
        if (apart < closest) std::tie(nearest, closest) = std::tuple(sector, apart);
    }
    return nearest;
}

// Whatever the random part of the stop, the pointer comes to rest inside the drawn sector and not on its border,
// where the blinking marker stands and the outcome is written.
TEST_F(ChanceDialogs, TheLotteryWheelStopsWithThePointerInTheDrawnSector) {
    const std::array<const char*, 4> outcomes{"赢得500金币", "获得技能礼包", "失去1000金币", "赢得1000金币"};
    const std::array<int, 4> changes{500, 0, -1000, 1000};
    for (int sector = 0; sector < kLotterySectors; ++sector) {
        SCOPED_TRACE(sector);
        auto* wheel = openDialog<Raffle_QX_Dialog>(int64_t{2000});
        play("wait 1");
        wheel->QX_onLobbyDataEvent(LobbyReply::LotteryDraw, LotteryDrawReply{sector, changes[sector % 4]});
        play("expect hidden Raffle_QX_Dialog/Btn_Start\nwithin 8 shown Raffle_QX_Dialog/Btn_Start");
        if (sector == 3) play("shot lottery-stopped.png");

        EXPECT_EQ(sectorUnderPointer(m_driver), sector);
        Node* pointer = m_driver.showing("ZhiZhen");
        const float aim = bearingOf(pointer, {0, 1});
        const float wheelTurn = m_driver.showing("ZhuanPan")->rotation();
        const float intoSector = std::fmod(std::fmod(aim - wheelTurn, 360.0f) + 360, 360.0f) - sector * 45.0f;
        EXPECT_GE(intoSector, 4);
        EXPECT_LE(intoSector, 41);

        // The marker is drawn pointing left, from the wheel's centre.
        Node* marker = m_driver.showing("Raffle_QX_Dialog/result");
        const float markerAim = bearingOf(marker, {-1, 0});
        EXPECT_LT(bearingApart(markerAim, aim), 22.5f);
        play(std::string("expect text Label_Outcome ") + outcomes[sector % 4] + "\ndismiss\nwait 1");
    }
}

TEST_F(ChanceDialogs, TheScratchCoverTakesMoreThanOneTouchAndResolvesOnce) {
    const int64_t coins = serverCoins();
    openDialog<Scratch_QX_Dialog>(8000);
    play("wait 1\nshot scratch-covered.png");

    // The cover is opaque and coloured all over (its rounded corners aside): the clear test counts a pixel as covered
    // only when none of its four channels is zero, and a touch that only taps erases nothing.
    const auto covers = m_driver.showing("Cover")->childrenOfType<RenderTexture>();
    ASSERT_EQ(covers.size(), 1u);
    const RenderTexture* cover = covers.front();
    const std::vector<Pixel>& pixels = cover->bitmap().pixels;
    const auto covered = std::ranges::count_if(pixels, [](Pixel p) { return p.r && p.g && p.b && p.a; });
    EXPECT_GT(covered, 0.98 * static_cast<double>(pixels.size()));

    play("touch 568 320\nwait 0.5\nexpect count GetSeaPrize_QX_Layer 0\nexpect untouchable Btn_Close");
    play("drag 380 320 760 320 0.5\nwait 0.5\nexpect count GetSeaPrize_QX_Layer 0");
    EXPECT_EQ(serverCoins(), coins);

    const Rect area = cover->worldBounds();
    for (float y = area.y + 5; y < area.top(); y += 20) {
        play(formatText("drag %.0f %.0f %.0f %.0f 0.3", area.x + 5, y, area.right() - 5, y));
    }
    play("wait 0.5\nshot scratch-clear.png\nexpect count GetSeaPrize_QX_Layer 1\nexpect hidden Hint");
    EXPECT_EQ(serverCoins(), coins + 8000);
    ASSERT_EQ(shownPrizes().size(), 1u);
    EXPECT_EQ(shownPrizes().front().count, 8000);

    play(formatText("drag %.0f %.0f %.0f %.0f 0.3", area.x, area.y, area.right(), area.top()));
    play("wait 0.5\nexpect count GetSeaPrize_QX_Layer 1");
    EXPECT_EQ(serverCoins(), coins + 8000);
}

TEST_F(ChanceDialogs, ABlankCardRubbedClearThanksAndClosesWithoutPaying) {
    const int64_t coins = serverCoins();
    openDialog<Scratch_QX_Dialog>(0);
    play("wait 1");
    const Rect area = m_driver.showing("Cover")->childrenOfType<RenderTexture>().front()->worldBounds();
    for (float y = area.y + 5; y < area.top(); y += 20) {
        play(formatText("drag %.0f %.0f %.0f %.0f 0.3", area.x + 5, y, area.right() - 5, y));
    }
    play(
        "expect says 谢谢参与!\nexpect hidden Hint\nexpect count GetSeaPrize_QX_Layer 0\nwithin 5 closed "
        "Scratch_QX_Dialog");
    EXPECT_EQ(serverCoins(), coins);
}

// The highlight runs round the prizes still open and comes to rest on the one drawn, which the pop-up shows and the
// model marks as taken; with one prize left it is that one, drawn at random once five seconds pass untouched.
TEST_F(ChanceDialogs, TheWishHighlightStopsOnThePrizeThatThePopUpShows) {
    struct Case {
        std::array<int, Wish_QX_DragonHelper::kPrizes> taken;
        const char* press;  // Nothing: the wait draws.
    };
    for (const Case& c : {Case{{}, "Btn_Gold"}, Case{{1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1}, nullptr}}) {
        SCOPED_TRACE(c.press ? c.press : "waited");
        std::string taken;
        for (const int each : c.taken) taken += (taken.empty() ? "" : ",") + std::to_string(each);
        Files::writeSave("WishDragon.dat",
                         formatText(R"({"m_iSignTime":%lld,"m_iWish_QX_DragonCount":1,)"
                                    R"("m_iPrizeStatus":[%s]})",
                                    static_cast<long long>(Date_QX_Helper::GetWebTime()), taken.c_str()));
        Wish_QX_DragonHelper* wishes = Wish_QX_DragonHelper::share();
        wishes->load();
        openDialog<Wish_QX_DragonDialog>();
        play("wait 1");
        if (c.press) play(std::string("tap ") + c.press);
        play("within 20 open GetSeaPrize_QX_Layer");

        std::vector<int> lit;
        for (int id = 0; id < Wish_QX_DragonHelper::kPrizes; ++id) {
            if (m_driver.showing(formatText("Icon_%d", id))->get("Img_shadow")->isVisible()) lit.push_back(id);
        }
        ASSERT_EQ(lit.size(), 1u);
        if (!c.press) {
            EXPECT_EQ(lit.front(), 7);
        }
        EXPECT_EQ(c.taken[lit.front()], 0) << "a prize taken today is out of the draw";
        SeaPrizeInfo drawn;
        int worth = 0;
        wishes->GetPrizeInfoByID(lit.front(), drawn.type, drawn.count, worth);
        EXPECT_EQ(shownPrizes(), std::vector<SeaPrizeInfo>{drawn});
        EXPECT_EQ(wishes->GetPrizeStatusByID(lit.front()), 1);
        play("dismiss\nwait 1");
    }
}

// At a table the wish's prize and its mark land synced on the writer's thread: the pop-up shows once both are on the
// disk, and a wish that cannot land shows nothing, says so and closes; its commit lands later.
TEST_F(ChanceDialogs, AWishsPrizeShowsOnceItHasLanded) {
    using Server = FishSpace::Fishes_QX_ManageServer;
    Server::share()->setMode(Server::Mode::Table);
    for (const bool fullDisk : {false, true}) {
        SCOPED_TRACE(fullDisk ? "full disk" : "room");
        Files::writeSave("WishDragon.dat", formatText(R"({"m_iSignTime":%lld,"m_iWish_QX_DragonCount":1})",
                                                      static_cast<long long>(Date_QX_Helper::GetWebTime())));
        Wish_QX_DragonHelper::share()->load();
        ASSERT_TRUE(Files::finishSaves());
        openDialog<Wish_QX_DragonDialog>();
        const ClaimSeen seen = onFullDisk(
            [&] {
                play("wait 1\ntap Btn_Gold");
                return watchClaim([this] { play("wait 0.017"); }, [] { return !shownPrizes().empty(); },
                                  {"WishDragon.dat", "UserDefaults.json"}, 20 * 60);
            },
            fullDisk ? 0 : RLIM_INFINITY);
        EXPECT_EQ(seen.shown, !fullDisk);
        EXPECT_EQ(seen.landedFirst, !fullDisk);
        EXPECT_EQ(seen.told, fullDisk);
        if (fullDisk) {
            play("wait 1\nexpect closed Wish_QX_DragonDialog");
            EXPECT_FALSE(isOnDisk("WishDragon.dat"));
            Pop_QX_Dialog::RemoveSimpleMsg();
            EXPECT_TRUE(Files::finishSaves());
            EXPECT_TRUE(isOnDisk("WishDragon.dat"));
        }
        play("dismiss\nwait 1");
    }
    Server::share()->setMode(Server::Mode::None);
}

// The week's button shows a prize only while one can be claimed; the server pays it.
TEST_F(ChanceDialogs, TheWeekButtonShowsAPrizeOnlyWhenOneIsDue) {
    struct Case {
        int weekScore;
        std::array<RewardStatus, 3> steps;
        int64_t paid;
        const char* toast;
    };
    using enum RewardStatus;
    for (const Case& c :
         {Case{1000, {Open, Open, Open}, 0, "本周积分超过2200即可领取"},
          Case{2300, {Claimable, Open, Open}, 1000, nullptr}, Case{4500, {Claimed, Claimable, Open}, 5000, nullptr},
          Case{4500, {Claimed, Open, Open}, 0, "本周积分超过4400即可领取"},
          Case{7000, {Claimed, Claimed, Claimed}, 0, "本周礼包已全部领取"}}) {
        Files::writeSave(
            "MedalLevel.dat",
            formatText(R"({"m_lWeekPrizeScore":%d,"m_lWeekPrizeTime":%lld,"m_iUserWeekPrizeInfo0":%d,)"
                       R"("m_iUserWeekPrizeInfo1":%d,"m_iUserWeekPrizeInfo2":%d})",
                       c.weekScore, static_cast<long long>(Date_QX_Helper::GetWebTime()), static_cast<int>(c.steps[0]),
                       static_cast<int>(c.steps[1]), static_cast<int>(c.steps[2])));
        MedalLevel_QX_Helper::share()->load();
        const int64_t coins = serverCoins();
        openDialog<Fruition_QX_Layer>();
        play("wait 1\ndouble tap Btn_WeekPrize\nwait 0.5");
        play(formatText("expect count GetSeaPrize_QX_Layer %d", c.paid ? 1 : 0));
        if (c.paid) {
            EXPECT_EQ(shownPrizes().front(), (SeaPrizeInfo{kPrizeCoins1, static_cast<int>(c.paid)}));
        }
        if (c.toast) play(std::string("expect says ") + c.toast);
        if (c.paid) play("tap Btn_HolidayActiveLayer_GetSeaPrize\nwithin 2 closed GetSeaPrize_QX_Layer");
        EXPECT_EQ(serverCoins() - coins, c.paid) << c.weekScore;
        play("dismiss\nwait 1");
    }
}

// A medal task's points show claimed once its mark and the points are on the disk; on a full disk the task stays as
// it showed, the player is told, and both land once there is room.
TEST_F(ChanceDialogs, AMedalTasksPointsShowOnceTheyHaveLanded) {
    Files::writeSave("MedalLevel.dat", R"({"g_MedalInfo":[{"cbStatus":1},{"cbStatus":1}]})");
    MedalLevel_QX_Helper::share()->load();
    ASSERT_TRUE(Files::finishSaves());
    openDialog<Fruition_QX_Layer>();
    play("wait 1\ntap Btn_BuHuo");
    for (const int row : {0, 1}) {
        const bool fullDisk = row == 1;
        SCOPED_TRACE(fullDisk ? "full disk" : "room");
        const std::string claimed = formatText("Task_%d/Claimed", row);
        const ClaimSeen seen = onFullDisk(
            [&] {
                play(formatText("tap Task_%d", row));
                return watchClaim([this] { play("wait 0.017"); },
                                  [&] {
                                      const std::vector<Node*> marks = m_driver.find(claimed);
                                      return !marks.empty() && marks.front()->isVisible();
                                  },
                                  {"MedalLevel.dat"}, 5 * 60);
            },
            fullDisk ? 0 : RLIM_INFINITY);
        EXPECT_EQ(seen.shown, !fullDisk);
        EXPECT_EQ(seen.landedFirst, !fullDisk) << "the points showed claimed before they were on the disk";
        EXPECT_EQ(seen.told, fullDisk);
        Pop_QX_Dialog::RemoveSimpleMsg();
    }
    EXPECT_TRUE(Files::finishSaves());
    EXPECT_TRUE(isOnDisk("MedalLevel.dat"));
}

}  // namespace
