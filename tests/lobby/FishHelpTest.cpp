/*
 * Checks the fish help in two ways: the place of the task fish and the height of the list as plain
 * functions without a scene, and the prize fish on an opened page. For the first, fishWorth builds
 * the input and typesOf reduces the result to type numbers, so that an order compares as a list of
 * ints.
 */
#include <gmock/gmock.h>

#include "engine/Engine.h"
#include "foundation/config/Server_QX_Config.h"
#include "lobby/help/FishHelp_QX_Icon.h"
#include "lobby/help/FishHelp_QX_Spcial.h"
#include "support/ScreenTest.h"

using testing::ElementsAreArray;

namespace {

FishSpace::SingleFishInfo fishWorth(int type, int worth) {
    FishSpace::SingleFishInfo fish;
    fish.type = type;
    // Both ends of the range are equal, so the fish has one clear worth to be sorted by.
    fish.minWorth = fish.maxWorth = worth;
    return fish;
}

std::vector<int> typesOf(const std::vector<FishSpace::SingleFishInfo>& fish) {
    std::vector<int> types;
    for (const FishSpace::SingleFishInfo& one : fish) types.push_back(one.type);
    return types;
}

TEST(FishHelpTest, TheTaskFishStandsBeforeTheFirstFishWorthAsMuch) {
    constexpr int kTask = 99;
    const struct {
        int worth;
        std::vector<int> order;
    } cases[] = {
        {5, {1, kTask, 2, 3}},  // The same worth: before it.
        {1, {kTask, 1, 2, 3}},
        {7, {1, 2, kTask, 3}},
        {300, {1, 2, 3, kTask}},  // Worth more than all: last.
    };
    for (const auto& [worth, order] : cases) {
        // Built anew for each case, because insertTaskFish changes the vector in place.
        std::vector fish{fishWorth(1, 2), fishWorth(2, 5), fishWorth(3, 9)};
        FishHelp_QX_Icon::insertTaskFish(fish, fishWorth(kTask, worth));
        EXPECT_THAT(typesOf(fish), ElementsAreArray(order)) << "worth " << worth;
    }
}

TEST(FishHelpTest, TheListIsTallEnoughForItsLastRowAndNoMore) {
    constexpr float kCell = 140;
    // Rows stand 145 apart and the last adds only its cell. At six to a row, 13 fish need three
    // rows, 2 * 145 + 140 = 430, and 12 need two, 285.
    EXPECT_EQ(FishHelp_QX_Icon::innerHeight(13, kCell), 2 * 145 + kCell);
    EXPECT_EQ(FishHelp_QX_Icon::innerHeight(12, kCell), 145 + kCell);
    EXPECT_EQ(FishHelp_QX_Icon::innerHeight(1, kCell), kCell);
}

}  // namespace

namespace {

using FishHelpPageTest = ScreenTest;

// The prize fish are shown on one channel only; whatever is hidden leaves no gap at the top of the list.
TEST_F(FishHelpPageTest, ThePrizeFishShowOnTheirChannelAndTheListClosesUp) {
    writeContent("QX_Channel.json", R"({"channel": 107})");
    Server_QX_Config::sharedCfg()->bRaffle_KeVa = true;
    openDialog<FishHelp_QX_Spcial>();
    play(R"(
        wait 0.5
        expect hidden Image_34_0_1
        expect shown Image_34_0_7
        expect picture Image_34_0_2/Image_35 task_10_01.png)");
    auto* list = engine::runningScene()->find<engine::ScrollView>("ScrollView_33");
    ASSERT_TRUE(list);
    // Heights count from the bottom, so a top edge equal to the inner height means that the hidden
    // Image_34_0_1 left no space above.
    EXPECT_EQ(list->content()->get<engine::Widget>("Image_34_0_2")->boundingBox().top(), list->innerSize().height);
}

}  // namespace
