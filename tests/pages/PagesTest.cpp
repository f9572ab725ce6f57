/*
 * Opens the activity pages as a player sees them and checks what they show. Replies are handed
 * straight to a page, or progress is booked with a shared helper before the hub opens; then a play
 * script taps, waits and compares texts. The wheel tests also measure rotation and world
 * positions, so that the sector that pays is the one at the pointer.
 */
#include "activity/crazypan/Activity_QX_CrazyPan.h"
#include "activity/fishoverlord/Activity_QX_FishOverlordHelper.h"
#include "activity/fishpond/Acitvity_QX_FishpondOverlordRank.h"
#include "activity/hub/HolidayActive_QX_Layer.h"
#include "activity/matchtask/Activity_QX_Match_New_QX_Helper.h"
#include "activity/zhuanpan/Activity_QX_ZhuanPan.h"
#include "activity/zhuanpan/Activity_QX_ZhuanPanHelper.h"
#include "engine/Engine.h"
#include "engine/scene/ProgressTimer.h"
#include "foundation/time/Date_QX_Helper.h"
#include "foundation/ui/Wheel.h"
#include "model/inventory/Raffle_QX_Helper.h"
#include "server/protocol/LobbyRecords.h"
#include "support/ScreenTest.h"

using namespace engine;

namespace {

constexpr int kSectors = 8;

class PagesTest : public ScreenTest {
protected:
    PagesTest() {
        Date_QX_Helper::setWebTime(Clock::now());
        play("wait 0.1");
    }

    HolidayActive_QX_Layer* openHub(int activity) {
        auto* hub = openDialog<HolidayActive_QX_Layer>(activity);
        play("wait 0.5");
        return hub;
    }

    // Of the labels named so, the one that the wheel has turned to the top.
    Node* topmost(const std::string& path) {
        // World y grows upwards, so the largest value is the top. The path must match at least one
        // label, because std::ranges::max needs a range that is not empty.
        return std::ranges::max(m_driver.find(path), {}, [](const Node* label) { return label->worldPosition().y; });
    }
};

TEST_F(PagesTest, EveryPageFillsTheHubsPanel) {
    HolidayActive_QX_Layer* hub = openHub(kNoActivity);
    const Rect panel = hub->widget("Panel_73")->worldBounds();
    for (int activity = 0; activity < kActivityCount; ++activity) {
        SCOPED_TRACE(activity);
        // An activity that is closed would hand the hub straight back.
        Notification_QX_Center::share()->removeObserver(hub);
        hub->ClickBtnInfo(activity);
        const std::vector<Node*> banners = m_driver.find("Banner");
        // Exactly one banner also means that the page shown before has gone. Two activities have
        // no banner and are skipped after this check.
        ASSERT_EQ(banners.size(), activity == kActivityTickets || activity == 14 ? 0 : 1);
        if (banners.empty()) continue;
        const Rect banner = banners.front()->worldBounds();
        // Compares the left and the top edge, as y + height is the top. Neither the width nor the
        // height is checked.
        EXPECT_NEAR(banner.x, panel.x, 0.5);
        EXPECT_NEAR(banner.y + banner.height, panel.y + panel.height, 0.5);
    }
}

TEST_F(PagesTest, TheCrazyWheelStopsOnThePrizeThatItPays) {
    // In sector order, the text on the wheel and then the text in the prize dialog. They can
    // differ for one prize: sector 4 reads 5000金币 on the wheel and 金币x5000 in the dialog.
    const std::array<std::array<const char*, 2>, kSectors> kFaceAndPrize{{
        {"金币翻倍", "金币翻倍"},
        {"初级潜艇x1", "初级潜艇x1"},
        {"白银钻头x1", "白银钻头x1"},
        {"5000金币", "金币x5000"},
        {"金币+50%", "金手指奖励"},
        {"1万金币", "金币x10000"},
        {"黄金钻头x1", "黄金钻头x1"},
        {"25万金币", "金币x250000"},
    }};
    auto* page = openDialog<Activity_QX_CrazyPan>();
    float lastStop = 0;
    // Covers all eight sectors, with 1 twice in a row to show that a repeated prize still makes
    // the wheel turn. That spin is 2520 - 22.5 + 22.5, exactly seven turns.
    for (const int sector : {3, 8, 1, 1, 5, 2, 7, 4, 6}) {
        const float before = page->widget("Img_Pan")->rotation();
        page->QX_onLobbyDataEvent(LobbyReply::CrazyWheel, WheelReply{sector, WheelState::Spun, 700});
        play("until GetSeaPrize_QX_Layer");
        // Six turns, then 360 - a + p, with a the middle of the sector and p that of the last stop.
        const float stop = 45.0f * (sector - 1) + 22.5f;
        // Sector 3 comes first and stops at 45 * 2 + 22.5 = 112.5, a turn of 2407.5 degrees.
        // Sector 8 follows with 337.5, so the wheel turns 2520 - 337.5 + 112.5 = 2295. Without the
        // last stop in the sum, each spin would start from a wrong angle and the error would carry
        // on to the next.
        EXPECT_FLOAT_EQ(page->widget("Img_Pan")->rotation() - before, 2160 + 360 - stop + lastStop) << sector;
        lastStop = stop;
        EXPECT_EQ(textOf(topmost("Img_Pan/Count")), kFaceAndPrize[sector - 1][0]);
        EXPECT_EQ(textOf(m_driver.showing("GetSeaPrize_0")), kFaceAndPrize[sector - 1][1]);
        // Sectors count from 1 in a reply but from 0 here.
        EXPECT_EQ(ui::sectorUnderPointer(page->widget("Img_Pan"), kSectors), sector - 1);
        // The dialog has to be gone before the next spin, or the next wait for it would end at
        // once on the old one.
        play("within 6 closed GetSeaPrize_QX_Layer");
    }
}

TEST_F(PagesTest, ThePrizeWheelStopsOnThePayoutOfItsSector) {
    auto* page = openDialog<Activity_QX_ZhuanPan>();
    // The payouts stand in sector order, and the sector number goes up with each reply sent. The
    // wheel is not reset in between, so each spin starts where the last one stopped.
    for (int sector = 1; const char* payout : {"3.3W", "3.6W", "3.9W", "4.5W", "6.0W", "9.0W", "15.0W", "27.0W"}) {
        page->QX_onLobbyDataEvent(LobbyReply::Wheel, WheelReply{sector++, WheelState::Spun, 1});
        play("until GetSeaPrize_QX_Layer");
        EXPECT_EQ(textOf(topmost("Img_Pan/Label")), payout);
        play("within 6 closed GetSeaPrize_QX_Layer");
    }
}

TEST_F(PagesTest, MatchTasksPayOnceAndStartAgainAtMidnight) {
    auto* tasks = Activity_QX_Match_New_QX_Helper::share();
    // Progress is booked before the page opens. The score of 120000 shows as 12万 of 50万, so that
    // task has no button yet, while three bombs complete the task behind Button_Get_1. The day
    // then changes with the page still open, and the page has to show 0/3 by itself within two
    // seconds.
    tasks->updateTaskInfo(kMatchTaskPlay, 1);
    tasks->updateTaskInfo(kMatchTaskBomb, 3);
    tasks->updateTaskInfo(kMatchTaskScore, 120000);
    openHub(kActivityMatchTasks);
    play(R"(
        expect text Task_2/AtlasLabel_Info 12万/50万
        expect hidden Button_Get_2
        win Button_Get_1
        expect prop 9 +1
        expect hidden Button_Get_1
        shot page.png
        win Button_Get_0
        skip +1d
        within 2 text Task_1/AtlasLabel_Info 0/3)");
}

// Every refresh of the holiday hunt, by a claim, a bought kill or a notice, draws on the one ring of stages.
TEST_F(PagesTest, TheHolidayHuntKeepsOneRingOfStagesThroughItsRefreshes) {
    auto* hunt = Activity_QX_FishOverlordHelper::share();
    for (int counter = 0; counter < Activity_QX_FishOverlordHelper::kCounters; ++counter) {
        hunt->AddHolidayFish(Activity_QX_FishOverlordHelper::kFishKinds[counter], 6);
    }
    Raffle_QX_Helper::share()->QX_addLottery(100);
    openHub(kActivityFishOverlord);
    // Nothing has changed between these notices, so a refresh that added a ring instead of reusing
    // the old one would show up in the count of ProgressTimer below.
    for (int notice = 0; notice < 3; ++notice) postNotification("Overlord_QX_Power");
    // The claim spends the six fish of the first stage. The bought kill is therefore the first of
    // the second stage's twelve, which reads 1/12.
    play(R"(
        tap Btn_Task_0
        expect text Label_Stage 第2阶段
        tap Btn_Power_1
        expect text Label_1 1/12
        expect count Activity_QX_FishOverlord/ProgressTimer 1)");
    const auto* ring = static_cast<ProgressTimer*>(m_driver.showing("Activity_QX_FishOverlord/ProgressTimer"));
    // The claimed stage is what moves the ring: it stands at exactly 20, with no share for the one
    // kill of the new stage.
    EXPECT_FLOAT_EQ(ring->percent(), 20);
}

TEST_F(PagesTest, ThePondRankingShowsStrangeHeadsAndRefusesABadReply) {
    auto* board = openDialog<Acitvity_QX_FishpondOverlordRank>();
    // The gold goes into the reply as a bare JSON number and the rest stays the same, so the gold
    // alone decides whether the reply is accepted.
    const auto answer = [board](const std::string& gold) {
        board->QX_CallBackAsyncHttpRes(R"({"my": {"myOrder": 0, "sumGold": 0, "sumAwardNum": 0}, "rows": [
            {"myOrder": 1, "head": 157, "sumAwardNum": 1, "nickName": "渔夫", "sumGold": )" +
                                           gold + "}]}",
                                       "", kFishpondRanking, 0);
    };
    // One negative amount rejects the whole reply: no row appears, and the waiting picture goes
    // away. The same board then accepts the next reply.
    answer("-5");
    play(R"(
        expect hidden Image_wait
        expect count ListView_13/Label_name 0)");
    answer("450000");
    play("expect text ListView_13/AtlasLabel_score 450000");
}

}  // namespace
