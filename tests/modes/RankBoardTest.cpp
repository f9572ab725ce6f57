/*
 * Checks that RankBoard::parse rejects text without the expected shape, while in an accepted board
 * a negative head becomes 0 and the second of two afterweek entries supplies the player's
 * last-period rank.
 */
#include <gtest/gtest.h>

#include "QX_GameView/ranks/RankBoard.h"

TEST(RankBoardTest, OnlyAnAnswerOfTheRightShapeIsABoard) {
    for (const char* rubbish :
         {"", "success", "[]", R"({"week":[{"rank":1)", R"({"week":3,"self":{}})", R"({"week":[]})"}) {
        EXPECT_FALSE(RankBoard::parse(rubbish)) << rubbish;
    }
    const auto board = RankBoard::parse(R"({"week":[{"rank":1,"name":"鱼","head":-7,"feat":"many"}],
        "self":{"rankweek":4,"featweek":30},"afterweek":[{"rank":9},{"rank":2,"feat":70}]})");
    ASSERT_TRUE(board);
    EXPECT_EQ(board->leaders.at(0).head, 0);
    EXPECT_EQ(board->own.rank, 4);
    EXPECT_EQ(board->ownLastPeriod.rank, 2);
}
