/*
 * Fills the daily task board with made-up tasks and checks how it presents them. With some tasks
 * open, the finished rows swing down one after another; with all three done, the board shows the
 * reward box instead. The tasks go in through one update call with the coin and pearl figures, and
 * the checks then read widgets at chosen moments.
 */
#include "foundation/text/Format.h"
#include "lobby/tasks/EveryTask_QX_Layer.h"
#include "server/protocol/LobbyRecords.h"
#include "server/sim/FishConfInfo.h"
#include "support/ScreenTest.h"

using namespace engine;

namespace {

using TaskBoardTest = ScreenTest;

// Builds three tasks that differ in each figure: the targets are 30, 15 and 10, so the texts
// checked later show that each row prints its own.
std::array<OneTaskInfo, 3> rows(std::array<bool, 3> done) {
    std::array<OneTaskInfo, 3> tasks{};
    for (size_t row = 0; row < tasks.size(); ++row) {
        tasks[row] = {.finished = done[row],
                      .fishType = 3 + static_cast<int>(row),
                      .target = 30 / static_cast<int>(row + 1),
                      .pearlReward = 20};
    }
    return tasks;
}

// A dropping row turns as it goes, so any rotation is taken as the sign that its drop has begun.
bool moved(Node* board) {
    return board->rotation() != 0;
}

TEST_F(TaskBoardTest, DoneRowsDropInTurnAndTheOthersStay) {
    struct Case {
        std::array<bool, 3> done;
        // Which rows have begun to drop at the early check, after 0.15 s, and at the late one,
        // after 1 s in all.
        std::array<bool, 3> movingAt02, movingAt10;
    };
    FishSpace::FishConfInfo::InitConfInfo(1);  // the rows show the fish of the level being played
    // In the second case rows 1 and 3 are done: only row 1 moves at first, and row 3 has joined it
    // by the late check. In the third case row 2 moves at once, so the turn counts finished rows,
    // not places on the board.
    for (const Case& c : {Case{{false, false, false}, {false, false, false}, {false, false, false}},
                          Case{{true, false, true}, {true, false, false}, {true, false, true}},
                          Case{{false, true, false}, {false, true, false}, {false, true, false}}}) {
        auto* board = openDialog<EveryTask_QX_Layer>();
        board->UpdateEveryTask(rows(c.done), 900, 60);
        play("wait 0.15");
        for (int row = 0; row < 3; ++row) {
            Node* piece = board->widget(formatText("Img_TaskBoard%d", row + 1));
            EXPECT_EQ(moved(piece), c.movingAt02[row]) << row;
            EXPECT_TRUE(piece->isVisible());
        }
        play("wait 0.85");
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(moved(board->widget(formatText("Img_TaskBoard%d", row + 1))), c.movingAt10[row]) << row;
        }
        if (c.done[0]) play("shot rows.png");
        play("expect says 捕获30条\nexpect says 捕获15条\nexpect says 捕获10条\nexpect says 900\ndismiss");
    }
}

TEST_F(TaskBoardTest, AllDoneOpensTheBoxWithBothFiguresAndTheButtonOnlyDisablesItself) {
    // The figures go in as coins, then pearls. They are only shown: the tap on the button below
    // must leave the coins as they were.
    openDialog<EveryTask_QX_Layer>()->UpdateEveryTask(rows({true, true, true}), 1234, 56);
    play(R"(
        expect hidden Img_TaskBoard1
        expect hidden Img_TaskBoard2
        expect shown Img_TaskBoard3
        expect hidden Panel_Reward
        wait 3
        expect hidden Img_Box_Close
        expect text Label_Reward 获得1234金币、56珍珠
        note coins
        tap Btn_Get
        expect untouchable Btn_Get
        expect coins same
        tap Btn_Close
        within 1 closed EveryTask_QX_Layer)");
}

}  // namespace
