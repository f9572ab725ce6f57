#include "activity/sealottery/Activity_QX_SeaLotteryHelper.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "lobby/prize/GetSeaPrize_QX_Layer.h"
#include "lobby/redbag/TimeBag_QX_Reward.h"
#include "model/exchange/Exchange_QX_Helper.h"
#include "model/inventory/SkillPropHelper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/protocol/LobbyRecords.h"
#include "support/FullDisk.h"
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

using Lottery = Activity_QX_SeaLotteryHelper;
using Server = FishSpace::Fishes_QX_ManageServer;

std::vector<int> propCounts() {
    std::vector<int> counts;
    for (int type = 0; type < kPropTypeCount; ++type) {
        counts.push_back(SkillPropHelper::share()->GetPropCount(static_cast<PropType>(type)));
    }
    return counts;
}

// The bag is won with the fish that held it: it is drawn and paid as the bags come, in the lobby and at a table, so
// that a game that dies while they shuffle still has it; the bag that opens shows that prize and pays nothing more.
TEST_F(RedBagTest, ARedBagIsPaidAsTheBagsCome) {
    for (const Server::Mode mode : {Server::Mode::Lobby, Server::Mode::Table}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Server::share()->setMode(mode);
        const int64_t coins = serverCoins();
        const std::vector<int> props = propCounts();
        openDialog<TimeBag_QX_Reward>(3);
        play("wait 0.5\nexpect untouchable RedBag1\nexpect count GetSeaPrize_QX_Layer 0");
        const int64_t paidCoins = serverCoins();
        const std::vector<int> paidProps = propCounts();
        EXPECT_TRUE(paidCoins != coins || paidProps != props) << "nothing was paid as the bags came";

        play("wait 10\nexpect closed TimeBag_QX_Reward");
        const std::vector<SeaPrizeInfo> shown = shownPrizes();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(paidCoins - coins, isCoinPrize(shown.front().type) ? shown.front().count : 0);
        EXPECT_EQ(serverCoins(), paidCoins);
        EXPECT_EQ(propCounts(), paidProps);
        play("wait 6\nexpect closed GetSeaPrize_QX_Layer");
    }
}

// At a table the bags come only once the draw has landed, and with it the catch that won them: a game that dies while
// the draw's commit is on its way loses the fish caught just before with its frame, but never bags that showed. The
// draw lands on the writer's thread and is told at the end of the next frame, which waits for the disk if need be: the
// bags show neither in the frame that asks for it nor in that next one, and come in the frame after.
TEST_F(RedBagTest, TheBagsComeOnlyOnceTheDrawHasLanded) {
    Server::share()->setMode(Server::Mode::Table);
    for (const int room : {3, Lottery::kFirstRoom}) {
        SCOPED_TRACE(room);
        SkillPropHelper::share()->SetProp(Prop_SeaLottery, Lottery::share()->getActivitySeaLotteryInfo(0).price);
        openDialog<TimeBag_QX_Reward>(room);
        play("expect hidden RedBag1\nwait 0.017\nexpect hidden RedBag1\nwithin 1 shown RedBag1");
        play("wait 10\nexpect closed TimeBag_QX_Reward");
        EXPECT_EQ(shownPrizes().size(), 1u);
        play("wait 6\nexpect closed GetSeaPrize_QX_Layer");
    }
}

// What the player holds of each of the grade's prizes, by result.
std::vector<int64_t> holdings(const ActivitySeaLotteryInfo& table) {
    std::vector<int64_t> held;
    for (const int type : table.type) {
        if (isCoinPrize(type)) {
            held.push_back(serverCoins());
        } else if (type == kPrizeRScore) {
            held.push_back(Exchange_QX_Helper::share()->getRScore());
        } else {
            held.push_back(SkillPropHelper::share()->GetPropCount(static_cast<PropType>(type)));
        }
    }
    return held;
}

// The results whose prize was given since BEFORE.
std::vector<size_t> given(const ActivitySeaLotteryInfo& table, const std::vector<int64_t>& before) {
    const std::vector<int64_t> now = holdings(table);
    std::vector<size_t> results;
    for (size_t result = 0; result < now.size(); ++result) {
        if (now[result] - before[result] == table.count[result]) results.push_back(result);
    }
    return results;
}

int tickets() {
    return SkillPropHelper::share()->GetPropCount(Prop_SeaLottery);
}

// The server takes the tickets and pays the draw as the bags come, in one commit, in the lobby and at a table, where
// the reply waits for the disk; the bag that opens shows that prize and pays nothing more.
TEST_F(RedBagTest, TheSeaLotteryPaysItsDrawWithItsTicketsBeforeABagIsPicked) {
    constexpr int kGrade = 2;
    const ActivitySeaLotteryInfo table = Lottery::share()->getActivitySeaLotteryInfo(kGrade);
    for (const Server::Mode mode : {Server::Mode::Lobby, Server::Mode::Table}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Server::share()->setMode(mode);
        SkillPropHelper::share()->SetProp(Prop_SeaLottery, table.price + 1);
        const std::vector<int64_t> before = holdings(table);
        Node* page = runningScene()->addAt(Node::create(), {100, 50});
        openDialogIn<TimeBag_QX_Reward>(page, Lottery::kFirstRoom + kGrade);
        EXPECT_EQ(tickets(), 1);
        const std::vector<size_t> drawn = given(table, before);
        ASSERT_EQ(drawn.size(), 1u);
        const std::vector<int64_t> paid = holdings(table);

        play("wait 10");
        EXPECT_EQ(shownPrizes(), (std::vector<SeaPrizeInfo>{{table.type[drawn[0]], table.count[drawn[0]]}}));
        EXPECT_EQ(holdings(table), paid);
        EXPECT_EQ(tickets(), 1);
        page->removeFromParent();
    }
}

// The draw is paid when the bags come, so a player who leaves before one opens has it, once, and sees nothing.
TEST_F(RedBagTest, ASeaLotteryDrawLeftBeforeTheBagOpensIsStillMadeOnce) {
    const ActivitySeaLotteryInfo table = Lottery::share()->getActivitySeaLotteryInfo(0);
    SkillPropHelper::share()->SetProp(Prop_SeaLottery, table.price);
    const std::vector<int64_t> before = holdings(table);
    Node* page = runningScene()->addAt(Node::create(), {100, 50});
    openDialogIn<TimeBag_QX_Reward>(page, Lottery::kFirstRoom);
    play("wait 1");
    page->removeFromParent();
    play("wait 10");
    EXPECT_EQ(given(table, before).size(), 1u);
    EXPECT_EQ(tickets(), 0);
    EXPECT_TRUE(shownPrizes().empty());
}

// Tickets that no longer cover the price buy nothing: the server refuses the draw, and the bag opens on nothing.
TEST_F(RedBagTest, ASeaLotteryDrawThatTheTicketsDoNotCoverTakesAndShowsNothing) {
    const ActivitySeaLotteryInfo table = Lottery::share()->getActivitySeaLotteryInfo(1);
    SkillPropHelper::share()->SetProp(Prop_SeaLottery, table.price - 1);
    const std::vector<int64_t> before = holdings(table);
    openDialog<TimeBag_QX_Reward>(Lottery::kFirstRoom + 1);
    play("wait 10\nexpect closed TimeBag_QX_Reward");
    EXPECT_EQ(holdings(table), before);
    EXPECT_EQ(tickets(), table.price - 1);
    EXPECT_TRUE(shownPrizes().empty());
}

// A draw whose commit cannot land is never told: the player hears that it could not be saved, and the opened bag
// closes on nothing rather than wait for good.
TEST_F(RedBagTest, ABagWhoseDrawCannotLandClosesOnNothing) {
    Server::share()->setMode(Server::Mode::Table);
    for (const int room : {Lottery::kFirstRoom, 3}) {
        SCOPED_TRACE(room);
        SkillPropHelper::share()->SetProp(Prop_SeaLottery, Lottery::share()->getActivitySeaLotteryInfo(0).price);
        bool told = false;
        onFullDisk([&] {
            openDialog<TimeBag_QX_Reward>(room);
            for (int frame = 0; frame < 12 * 60; ++frame) {
                play("wait 0.017");
                runningScene()->walk([&told](Node* node) {
                    if (const auto* label = dynamic_cast<const Label*>(node)) {
                        told |= label->text() == FileString::getStringByID(StringId::kClaimNotSaved);
                    }
                });
            }
        });
        EXPECT_TRUE(told);
        play("wait 10\nexpect closed TimeBag_QX_Reward");
        EXPECT_TRUE(shownPrizes().empty());
        Pop_QX_Dialog::RemoveSimpleMsg();
    }
}

}  // namespace
