#include "activity/sealottery/Activity_QX_SeaLotteryHelper.h"
#include "lobby/prize/GetSeaPrize_QX_Layer.h"
#include "lobby/redbag/TimeBag_QX_Reward.h"
#include "model/exchange/Exchange_QX_Helper.h"
#include "model/inventory/SkillPropHelper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/protocol/LobbyRecords.h"
#include "support/ScreenTest.h"

using namespace engine;

namespace {

using RedBagTest = ScreenTest;

int64_t serverCoins() {
    return FishSpace::Fishes_QX_ManageServer::share()->getRealScore();
}

// What the pop-ups opened so far show.
std::vector<SeaPrizeInfo> shownPrizes() {
    std::vector<SeaPrizeInfo> prizes;
    runningScene()->walk([&prizes](Node* node) {
        if (auto* popUp = dynamic_cast<GetSeaPrize_QX_Layer*>(node)) {
            prizes.insert(prizes.end(), popUp->prizes().begin(), popUp->prizes().end());
        }
    });
    return prizes;
}

TEST_F(RedBagTest, ThePrizeLineIsTheFirstThingTheBagHolds) {
    struct Case {
        RedBagReply bag;
        SeaPrizeInfo line;
    };
    for (const Case& c :
         {Case{{.coins = 9999}, {kPrizeCoins0, 9999}}, Case{{.coins = 10'000}, {kPrizeCoins2, 10'000}},
          Case{{.coins = 30'000, .skillPacks = 5}, {kPrizeCoins3, 30'000}},
          Case{{.drills = {0, 1, 0}}, {kPrizeDrill1, 1}}, Case{{.submarines = 1, .boxBombs = 2}, {kPrizeSubmarine0, 1}},
          Case{{.boxBombs = 2}, {kPrizeBoxBomb1, 2}}, Case{{.skillPacks = 10}, {kPrizeSkillBag, 10}},
          Case{{}, {kPrizeCoins0, 0}}}) {
        EXPECT_EQ(TimeBag_QX_Reward::redBagPrize(c.bag), c.line) << c.bag.coins;
    }
    EXPECT_EQ(TimeBag_QX_Reward::prizePictureOf(0, 3), "Img_UserInfo_Dirll_1.png");
    EXPECT_EQ(TimeBag_QX_Reward::prizePictureOf(2, 5), "Img_UserInfo_Dirll_2.png");
    EXPECT_EQ(TimeBag_QX_Reward::prizePictureOf(4, 12), "Img_UserInfo_Dirll_2.png");
    EXPECT_EQ(TimeBag_QX_Reward::prizePictureOf(4, 1), "Img_UserInfo_Submarine_0.png");
}

// The seed decides what each bag holds; whatever it is, coins are booked once and items granted once.
void expectPaidOnce(int64_t coinsBefore, int drillsBefore) {
    const std::vector<SeaPrizeInfo> prizes = shownPrizes();
    ASSERT_EQ(prizes.size(), 1u);
    const SeaPrizeInfo prize = prizes.front();
    EXPECT_EQ(serverCoins() - coinsBefore, isCoinPrize(prize.type) ? prize.count : 0);
    if (prize.type == kPrizeDrill0) {
        EXPECT_EQ(SkillPropHelper::share()->GetPropCount(Prop_Drill0) - drillsBefore, prize.count);
    }
}

TEST_F(RedBagTest, LeftAloneChanceTakesABagAndTheCoinsAreBookedOnce) {
    const int64_t coins = serverCoins();
    const int drills = SkillPropHelper::share()->GetPropCount(Prop_Drill0);
    openDialog<TimeBag_QX_Reward>(3);
    play("wait 1\nshot face-up.png\nexpect untouchable RedBag1\nwait 1.3\nshot face-down.png");
    play("wait 1\nexpect touchable RedBag1\nexpect count GetSeaPrize_QX_Layer 0");
    play("wait 4.1\nexpect count GetSeaPrize_QX_Layer 0\nwait 1.5\nexpect count GetSeaPrize_QX_Layer 1");
    play("within 1 closed TimeBag_QX_Reward");
    expectPaidOnce(coins, drills);
    const int64_t paid = serverCoins();
    play("wait 6\nexpect closed GetSeaPrize_QX_Layer");
    EXPECT_EQ(serverCoins(), paid);
}

TEST_F(RedBagTest, APickedBagFliesAndTheClockPicksNoOther) {
    const int64_t coins = serverCoins();
    const int drills = SkillPropHelper::share()->GetPropCount(Prop_Drill0);
    openDialog<TimeBag_QX_Reward>(2);
    play(R"(
        wait 6.2
        double tap RedBag5
        expect hidden RedBag1
        expect hidden RedBag6
        wait 0.1
        shot flying.png
        wait 3)");
    expectPaidOnce(coins, drills);
}

TEST_F(RedBagTest, TheSeaLotteryDrawsForItsGrade) {
    constexpr int kGrade = 2;
    const ActivitySeaLotteryInfo table = Activity_QX_SeaLotteryHelper::share()->getActivitySeaLotteryInfo(kGrade);
    const int64_t coins = serverCoins();
    Node* page = runningScene()->addAt(Node::create(), {100, 50});
    openDialogIn<TimeBag_QX_Reward>(page, Activity_QX_SeaLotteryHelper::kFirstRoom + kGrade);
    play("wait 10");
    const std::vector<SeaPrizeInfo> prizes = shownPrizes();
    ASSERT_EQ(prizes.size(), 1u);
    bool inTable = false;
    for (size_t result = 0; result < table.type.size(); ++result) {
        inTable |= prizes.front() == SeaPrizeInfo{table.type[result], table.count[result]};
    }
    EXPECT_TRUE(inTable);
    EXPECT_EQ(serverCoins() - coins, isCoinPrize(prizes.front().type) ? prizes.front().count : 0);
}

// The tickets are spent before the bags shuffle, so leaving the screen early must not lose the draw.
TEST_F(RedBagTest, ASeaLotteryDrawLeftBeforeTheBagOpensIsStillMade) {
    const ActivitySeaLotteryInfo table = Activity_QX_SeaLotteryHelper::share()->getActivitySeaLotteryInfo(0);
    const auto holding = [](int type) -> int64_t {
        if (isCoinPrize(type)) return serverCoins();
        if (type == kPrizeRScore) return Exchange_QX_Helper::share()->getRScore();
        return SkillPropHelper::share()->GetPropCount(static_cast<PropType>(type));
    };
    std::vector<int64_t> before;
    for (const int type : table.type) before.push_back(holding(type));

    Node* page = runningScene()->addAt(Node::create(), {100, 50});
    openDialogIn<TimeBag_QX_Reward>(page, Activity_QX_SeaLotteryHelper::kFirstRoom);
    play("wait 1");
    page->removeFromParent();
    play("wait 1");

    int granted = 0;
    for (size_t result = 0; result < table.type.size(); ++result) {
        granted += holding(table.type[result]) - before[result] == table.count[result];
    }
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(shownPrizes().empty());
}

}  // namespace
