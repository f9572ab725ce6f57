/*
 * Checks how the drill finds its path and keeps on the screen on the bare field, then plays a dig
 * with doubled finds through the real dialogs.
 */
#include "QX_GameView/QX_DrillGame/DrillResult_QX_Dialog.h"
#include "QX_GameView/QX_DrillGame/Drill_QX_Layer.h"
#include "support/ScreenTest.h"

namespace {

using DigTest = ScreenTest;

TEST(DrillFieldTest, PathGoesUpOrDownFirstAndOnlyNewCellsCostDigs) {
    DrillField field;
    EXPECT_EQ(field.checkDirection({18, 14}, 3), (std::vector<DrillPoint>{{16, 15}, {16, 14}, {17, 14}}));
    // With digs to spare the drill reaches column 18. On the way back 17 and 16 are already open
    // and cost nothing, so a single dig carries it to 15.
    for (const DrillPoint cell : field.checkDirection({18, 14}, 10)) field.stepTo(cell);
    EXPECT_EQ(field.checkDirection({10, 14}, 1), (std::vector<DrillPoint>{{17, 14}, {16, 14}, {15, 14}}));
    EXPECT_TRUE(field.checkDirection(field.position(), 5).empty());
}

TEST(DrillFieldTest, DrillStaysOnTheScreenInEveryCorner) {
    DrillField field;
    engine::Point board{-1136, -1280};
    // Ends at the column where it began, so the board must return to its first place.
    for (const DrillPoint corner : {DrillPoint{0, 0}, {31, 0}, {31, 15}, {0, 15}, {16, 15}}) {
        for (const DrillPoint next : field.checkDirection(corner, 1000)) {
            // Asked before stepTo, while position() is still the cell being left.
            if (field.scrollsWithStep(next))
                board -= DrillField::getPoint(next) - DrillField::getPoint(field.position());
            field.stepTo(next);
            ASSERT_TRUE(engine::kScreen.contains(board + DrillField::getPoint(next)));
        }
    }
    EXPECT_EQ(board, engine::Point(-1136, -1280));
}

TEST_F(DigTest, DoublingIsShownAndPaidOnce) {
    play("given coins 30000\ngiven prop 8 1");
    openDialog<Drill_QX_Layer>();
    // The prop pays for this dig, so the coins stay at 30000.
    play("tap Btn_Start\nwithin 1 closed DrillSelect_QX_Dialog\nexpect prop 8 0\nexpect coins 30000");
    for (const DrillRewardInfo find :
         {DrillRewardInfo{kDrillRewardCoins, 2100}, {kDrillRewardDoubleCoins, 1}, {kDrillRewardDoubleCoins, 1}}) {
        Drill_QX_Helper::share()->addReward(find);
    }
    openDialogIn<DrillResult_QX_Dialog>(m_driver.showing("Drill_QX_Layer"));
    // Booked as it is shown; the board's label waits for the claim.
    play(R"(
        expect coins 62100
        expect text num_score 30000
        double tap Btn_Get
        wait 1.2
        expect coins 62100
        expect text num_score 62100
        until DrillSelect_QX_Dialog)");
}

}  // namespace
