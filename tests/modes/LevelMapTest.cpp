/*
 * Plays the level chart, its prize dialog and its chest table on screen. Progress is made directly
 * in the shared level model, and the dialogs are then opened to show it. The chest test swaps a
 * content file and a global table, and puts both back at the end.
 */
#include <regex>

#include "QX_GameView/levelmap/Toll_QX_Layer.h"
#include "QX_GameView/levelmap/Toll_QX_LayerPrize.h"
#include "engine/storage/Files.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/storage/LocalData_QX_Helper.h"
#include "foundation/time/Date_QX_Helper.h"
#include "model/task/ThroughTask_QX_Helper.h"
#include "support/ScreenTest.h"

namespace {

class LevelMapTest : public ScreenTest {
protected:
    LevelMapTest() {
        Date_QX_Helper::setWebTime(engine::Clock::now());
        LocalData_QX_Helper::loadLockInfo();
    }

    static void finishLevelsUpTo(int last) {
        ThroughTask_QX_Helper& ladder = *ThroughTask_QX_Helper::share();
        ladder.CheckTollUpdate();
        // Begins at the first level on every call; catches on levels already finished are ignored,
        // so the chart test can climb in stages.
        for (int level = ladder.kFirstLadderLevel; level <= last; ++level) {
            const ThroughTaskInfo& task = *ladder.getThroughTaskInfo(level);
            for (int fish = 0; fish < task.FishCount; ++fish) ladder.addFish(level, task.FishType);
        }
    }
};

TEST_F(LevelMapTest, ChartScrollsToTheNewestLevel) {
    for (const int finished : {14, 20, 28}) {
        finishLevelsUpTo(finished);
        Toll_QX_Layer::open();
        run(1.5);
        const engine::Node* go = m_driver.showing("Btn_GoToll_" + std::to_string(finished + 1));
        EXPECT_TRUE(engine::kScreen.contains(go->worldPosition())) << finished;
        play("shot after-" + std::to_string(finished) + ".png");
    }
}

TEST_F(LevelMapTest, DailyPrizesArePaidOnce) {
    // Levels 11 to 17 are finished, which makes the seven counts expected in the list.
    finishLevelsUpTo(17);
    play("given coins 0");
    openDialog<Toll_QX_LayerPrize>();
    play(R"(
        wait 0.5
        shot prizes.png
        expect count ScrollView_13/Count 7
        tap Btn_TollPrize
        expect says 领取奖励成功
        expect coins >0
        note coins
        wait 3)");
    openDialog<Toll_QX_LayerPrize>();
    play("tap Btn_TollPrize\nexpect says 没有奖励领取\nexpect coins same");
}

// A price of 0 ends the table of chests, so a missing row leaves it and every later level without one. Those levels
// start at multiple 1, on the chart and in the lock's message.
TEST_F(LevelMapTest, LevelsPastAMissingChestRowStartAtMultipleOne) {
    const std::string packaged = engine::Files::read("LockInfo.ini").value();
    // Takes the line break before the row along with it, so the rows around it stay whole.
    writeContent("LockInfo.ini", std::regex_replace(packaged, std::regex("\ntoll25=[^\n]*"), ""));
    const auto reload = [] {
        // Emptied first, so no chest of the earlier table outlives the reload.
        g_GlobalUnits.m_unlockCannons.clear();
        LocalData_QX_Helper::loadLockInfo();
    };
    reload();
    Toll_QX_Layer::open();
    run(1);
    // The row of 24 still counts, while 30 falls to 1 although only the row of 25 was removed.
    for (const auto& [level, start] : {std::pair{24, "200倍起"}, {25, "1倍起"}, {30, "1倍起"}}) {
        EXPECT_EQ(textOf(m_driver.find("Btn_Toll_" + std::to_string(level) + "/Multiple").at(0)), start) << level;
    }
    play("tap Btn_Toll_25\nwait 0.5\nshot missing-chest.png\nexpect says 最低炮倍1倍");

    // The table is global, so the packaged one is loaded again before the test ends.
    writeContent("LockInfo.ini", packaged);
    reload();
}

}  // namespace
