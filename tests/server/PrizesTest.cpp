// Rewards and activity prizes: each is paid when it is due, and only then.
#include "QX_GameView/QX_DrillGame/Drill_QX_Helper.h"
#include "activity/starstime/Activity_QX_StarsTimeHelper.h"
#include "activity/zhuanpan/Activity_QX_ZhuanPanHelper.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "foundation/config/Server_QX_Config.h"
#include "model/exchange/Exchange_QX_Helper.h"
#include "model/inventory/Raffle_QX_Helper.h"
#include "model/medal/MedalLevel_QX_Helper.h"
#include "model/newplayer/NewPlayerActive_QX_Helper.h"
#include "model/rank/Feat_QX_Helper.h"
#include "model/rank/HOF_QX_Helper.h"
#include "model/reward/FirstAidHelper.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "server/ServerTest.h"

using Prizes = ServerTest;

// Sends lobby requests as a client would and measures what each one really pays, by the change in
// coins and props, against the replies that the screen recorded. The tests first bring the shared
// helpers to the state in which a prize is due, or just short of it, then claim, and mostly claim
// again to see that nothing more comes. Some refusals are answered with a reply that pays nothing
// and others get no reply at all, so a test checks the reply or the return value of send as well
// as the balance.
TEST_F(Prizes, ASignInAndAStreakEachPayOnce) {
    const ScoreCfg& prizes = Server_QX_Config::share()->QX_GetScoreCfg();
    const auto claim = [this](SignKind kind) { return gainOf(LobbyRequest::SignIn, SignInRequest{kind, 0}); };
    EXPECT_EQ(claim(SignKind::Today), prizes.iDailyNewSignPrizeCount[0]);
    EXPECT_EQ(claim(SignKind::Today), 0);
    // One day signed is not yet a streak; the same claim pays after the second day below.
    EXPECT_EQ(claim(SignKind::Streak), 0);

    skip(Date_QX_Helper::kSecondsPerDay);
    // The advert multiplies the day's prize by four, and the second day signed reads entry 1 of
    // the table.
    EXPECT_EQ(claim(SignKind::TodayWithAdvert), 4 * prizes.iDailyNewSignPrizeCount[1]);
    EXPECT_EQ(claim(SignKind::Streak), prizes.iDailyContinueScore[0]);
    EXPECT_EQ(claim(SignKind::Streak), 0);
    EXPECT_EQ(claim(SignKind::Total), 0);
    // Three claims on the first day and four on the second, of which only three paid.
    EXPECT_EQ(screen.lobby.count(LobbyReply::SignIn), 7) << "a refused claim is answered too";

    // Comes last, as with no web time a sign-in is turned down outright and not answered with an
    // empty prize.
    Date_QX_Helper::setWebTime(0);
    EXPECT_FALSE(send(LobbyRequest::SignIn, SignInRequest{}));
}

TEST_F(Prizes, WhatWasNotEarnedIsRefused) {
    const IndexRecord first{0}, second{1}, far{1000}, cheapestDraw{10};
    const NewPlayerPrizeRequest task{0, false}, finalPrize{0, true};
    // A negative stake must not get through: subtracting it as a price would add coins.
    const LotteryDrawRequest wholeBalance{coins()}, negativeStake{-5};
    const LinePrizeRequest line{.kind = 1, .coins = 1'000'000};
    const std::vector<std::pair<LobbyRequest, Payload>> requests{
        {LobbyRequest::MedalWeekPrize, {}},
        {LobbyRequest::NewPlayerPrize, task},
        {LobbyRequest::NewPlayerPrize, finalPrize},
        {LobbyRequest::VipReward, second},
        {LobbyRequest::HallOfFamePrize, first},
        {LobbyRequest::LotteryDraw, wholeBalance},
        {LobbyRequest::LotteryDraw, negativeStake},
        {LobbyRequest::HolidayFish, first},
        {LobbyRequest::ExpendBack, first},
        {LobbyRequest::BlessBag, {}},
        {LobbyRequest::LinePrize, line},
        {LobbyRequest::UseProp, far},
        {LobbyRequest::DrillStart, far},
        {LobbyRequest::SeaLottery, first},
        {LobbyRequest::SeaLottery, cheapestDraw},  // Five tickets do not buy a draw of ten.
        {LobbyRequest::FishSign, far},
        {LobbyRequest::FestivalExchange, far},
        {LobbyRequest::MatchEnd, {}},
        {LobbyRequest::NewMatchEnd, {}},
    };
    // One balance for the whole list: a payment by any of the requests shows in the comparison
    // after the loop.
    const int64_t balance = coins();
    for (const auto& [sub, record] : requests) EXPECT_FALSE(send(sub, record)) << static_cast<int>(sub);
    EXPECT_EQ(coins(), balance);
    EXPECT_TRUE(screen.lobby.empty());
}

TEST_F(Prizes, MedalAndNewPlayerPrizesAreTakenOnce) {
    MedalLevel_QX_Helper& medals = *MedalLevel_QX_Helper::share();
    medals.QX_AddTodayMedalScore(160);
    EXPECT_EQ(gainOf(LobbyRequest::MedalDayPrize, MedalDayPrizeRequest{0, 1}), 4000);
    // The repeat is still answered, with a reply of 0 coins, whereas the repeated new player's
    // prize below makes send return false.
    EXPECT_EQ(gainOf(LobbyRequest::MedalDayPrize, MedalDayPrizeRequest{0, 1}), 0);
    EXPECT_EQ(screen.lobby.last<MedalDayPrizeReply>(LobbyReply::MedalDayPrize).coins, 0);

    NewPlayerActive_QX_Helper::share()->setNewPlayerInfoStatus(2, RewardStatus::Claimable);
    EXPECT_TRUE(send(LobbyRequest::NewPlayerPrize, NewPlayerPrizeRequest{2}));
    EXPECT_FALSE(send(LobbyRequest::NewPlayerPrize, NewPlayerPrizeRequest{2})) << "it would draw its ball again";
}

TEST_F(Prizes, ReliefIsForThePoorAndAFewTimesADay) {
    const ReliefRequest request{.kind = 1};
    // One coin above the limit: 51 is refused and 50 is poor enough. The refusal must not use up
    // one of the day's claims, as the loop still expects all of them.
    setCoins(51);
    EXPECT_EQ(gainOf(LobbyRequest::Relief, request), 0);
    for (int claim = 1; claim <= FirstAidHelper::kClaimsPerDay + 1; ++claim) {
        // Set again on each pass, since the relief just paid lifts the balance over the limit. The
        // last pass is thus refused for the number of claims and not for the coins.
        setCoins(50);
        EXPECT_EQ(gainOf(LobbyRequest::Relief, request),
                  claim <= FirstAidHelper::kClaimsPerDay ? FirstAidHelper::kCoins : 0);
    }
}

TEST_F(Prizes, ANamedPrizeIsGrantedOnlyIfItsActivityGivesThatType) {
    struct Case {
        LobbyRequest sub;
        PrizeRecord record;
        int coins;
        int silverDrills;
    };
    // The same type means different things to different activities: type 3 with 700 pays coins
    // from the tree but nothing from a match task. In the ActivityPrize rows {3, 9} is three of
    // type 9, so three drills, and not nine of type 3.
    for (const Case& c : {Case{LobbyRequest::MatchTaskPrize, {23, 700}, 700, 0},
                          {LobbyRequest::MatchTaskPrize, {9, 2}, 0, 2},
                          {LobbyRequest::MatchTaskPrize, {3, 700}, 0, 0},
                          {LobbyRequest::WishPrize, {22, 700}, 700, 0},
                          {LobbyRequest::WishPrize, {22, -700}, 0, 0},
                          {LobbyRequest::WishPrize, {25, 700}, 0, 0},
                          {LobbyRequest::TreePrize, {3, 700}, 700, 0},
                          {LobbyRequest::ActivityPrize, {3, 9}, 0, 3},  // Here the count comes first.
                          {LobbyRequest::ActivityPrize, {1, 99}, 100'000, 0}}) {
        // Read anew for each case, because the drills granted by earlier cases stay with the
        // player.
        const int drills = props(Prop_Drill1);
        EXPECT_EQ(gainOf(c.sub, c.record), c.coins) << static_cast<int>(c.sub) << ' ' << c.record.type;
        EXPECT_EQ(props(Prop_Drill1), drills + c.silverDrills);
    }
}

TEST_F(Prizes, TheWheelAndTheStarsTakeTheirPriceOnlyFromWhoHasIt) {
    const int64_t price = Activity_QX_ZhuanPanHelper::share()->GetZhuanPanNeedScore();
    setCoins(price - 1);
    EXPECT_EQ(gainOf(LobbyRequest::Wheel), 0);
    EXPECT_EQ(screen.lobby.last<WheelReply>(LobbyReply::Wheel).state, WheelState::TooFewCoins);
    setCoins(price);
    // What a spin wins is a matter of chance, so no gain is expected here; the reply's coins are
    // compared with the balance after the spin, not with the winnings.
    send(LobbyRequest::Wheel);
    const auto spin = screen.lobby.last<WheelReply>(LobbyReply::Wheel);
    EXPECT_EQ(std::tuple(spin.state, spin.spins, spin.coins), std::tuple(WheelState::Spun, 1, coins()));

    Activity_QX_StarsTimeHelper::share()->AddCurrenStars(47);
    // 47 stars are too few for exchange 1, and the refusal takes none of them: exchange 0 then
    // costs 8 and leaves 39.
    EXPECT_EQ(gainOf(LobbyRequest::StarExchange, IndexRecord{1}), 0);
    EXPECT_EQ(gainOf(LobbyRequest::StarExchange, IndexRecord{0}), 100'000);
    EXPECT_EQ(Activity_QX_StarsTimeHelper::share()->GetCurrenStars(), 39);
}

TEST_F(Prizes, DrawsCreditWhatTheirRepliesShow) {
    sitDown(3, 1'000'000, 100);
    Raffle_QX_Helper::share()->QX_setLottery(1000);
    // Prizes are drawn at random, so the pair of draws is repeated to meet many of them; each
    // reply is checked against its own draw.
    for (int draw = 0; draw < 40; ++draw) {
        const int64_t gain = gainOf(LobbyRequest::LotteryDraw, LotteryDrawRequest{1000});
        EXPECT_EQ(gain, screen.lobby.last<LotteryDrawReply>(LobbyReply::LotteryDraw).coins);

        const int drills = props(Prop_Drill1), bombs = props(Prop_BoxBomb1);
        const int64_t bagGain = gainOf(LobbyRequest::RedBag);
        const auto bag = screen.lobby.last<RedBagReply>(LobbyReply::RedBag);
        EXPECT_EQ(bagGain, bag.coins);
        EXPECT_EQ(props(Prop_Drill1), drills + bag.drills[1]);
        EXPECT_EQ(props(Prop_BoxBomb1), bombs + bag.boxBombs);
        // The sum shows that a bag does not mix coins with props: 5000 coins with a drill on top
        // would come to 5001 and match nothing. It is also the only check on the skill packs.
        EXPECT_THAT(bag.coins + bag.drills[1] + bag.boxBombs + bag.skillPacks,
                    testing::AnyOf(1, 10, 5000, 8000, 11000));
    }
}

TEST_F(Prizes, ADigCostsADrillOrCoinsAndCanDoubleAnyBalance) {
    // Above 2,147,483,647, so a doubling worked out in 32 bits would overflow.
    constexpr int64_t kFortune = 3'000'000'000;
    // Holds the price of exactly one dig on top: the first start takes the drill, the second takes
    // these coins, and kFortune itself is left to be doubled.
    setCoins(kFortune + Drill_QX_Helper::getDrillPrice(1));
    SkillPropHelper::share()->SetProp(Prop_Drill1, 1);
    EXPECT_EQ(gainOf(LobbyRequest::DrillStart, IndexRecord{1}), 0);
    EXPECT_EQ(gainOf(LobbyRequest::DrillStart, IndexRecord{1}), -Drill_QX_Helper::getDrillPrice(1));

    const int bombs = props(Prop_BoxBomb2);
    for (const DrillRewardInfo reward :
         {DrillRewardInfo{kDrillRewardCoins, 500}, {kDrillRewardBoxBomb2, 2}, {kDrillRewardDoubleCoins, 1}}) {
        Drill_QX_Helper::share()->addReward(reward);
    }
    // The doubling adds the 3,000,000,000 held before the settlement and leaves out the 500 found
    // in the same game; doubling those too would gain kFortune + 1000.
    EXPECT_EQ(gainOf(LobbyRequest::DrillSettle), kFortune + 500);
    EXPECT_EQ(props(Prop_BoxBomb2), bombs + 2);
    EXPECT_EQ(gainOf(LobbyRequest::DrillSettle), 0) << "a game is paid once";
    EXPECT_EQ(props(Prop_BoxBomb2), bombs + 2);
}

// A game that ends before it found anything, as one that died before its first dig, gives back what it cost, once;
// the game in progress is saved with its price and its finds, so that a start after a kill can settle it.
TEST_F(Prizes, ADigSettledWithNothingFoundGivesItsPriceBack) {
    setCoins(100'000);
    SkillPropHelper::share()->SetProp(Prop_Drill2, 1);
    EXPECT_EQ(gainOf(LobbyRequest::DrillStart, IndexRecord{2}), 0);
    EXPECT_EQ(props(Prop_Drill2), 0);
    // The game was paid for with a drill, so no coins move and the drill itself comes back.
    EXPECT_EQ(gainOf(LobbyRequest::DrillSettle), 0);
    EXPECT_EQ(props(Prop_Drill2), 1);
    // The refund ends the game, so settling again must not hand out a second drill.
    EXPECT_EQ(gainOf(LobbyRequest::DrillSettle), 0);
    EXPECT_EQ(props(Prop_Drill2), 1);

    const int price = Drill_QX_Helper::getDrillPrice(0);
    EXPECT_EQ(gainOf(LobbyRequest::DrillStart, IndexRecord{0}), -price);
    EXPECT_EQ(gainOf(LobbyRequest::DrillSettle), price);
    EXPECT_EQ(gainOf(LobbyRequest::DrillSettle), 0);

    // This time there is a find, so the settlement pays its 100 and the price is not given back.
    EXPECT_EQ(gainOf(LobbyRequest::DrillStart, IndexRecord{0}), -price);
    Drill_QX_Helper::share()->addReward({kDrillRewardCoins, 100});
    // Waits for pending saves, so that the file read next holds the game in progress.
    engine::Files::finishSaves();
    // A missing or unreadable file becomes a null value, which reads as false, 0 and empty, so the
    // checks below fail without a crash.
    const Json::Value saved =
        engine::parseJson(engine::Files::readSave("DrillGame.dat").value_or("")).value_or(Json::Value());
    EXPECT_TRUE(saved["m_bPlaying"].asBool());
    EXPECT_EQ(saved["m_lPaidCoins"].asInt64(), price);
    EXPECT_EQ(saved["m_vecCollected"].size(), 1u);
    EXPECT_EQ(gainOf(LobbyRequest::DrillSettle), 100);
}

// The rank prize and the hall of fame's prize check their own marks, whatever the screen did: a second request, from a
// second tap while the first lands or from a client that lies, takes nothing, nor does a rank that wins no prize. The
// mark lands with the prize, so that a start after it finds the prize taken.
TEST_F(Prizes, TheRankAndTheHallOfFamePayEachPrizeOnce) {
    // Returns the rise in everything these prizes may pay, coins, drills, submarines and exchange
    // score together, so that a repeat paying in another kind is noticed too. The units are mixed:
    // only whether the result is zero or more than zero means anything.
    const auto gained = [this](LobbyRequest sub, Payload data) {
        const auto wealth = [] {
            return coins() + props(Prop_Drill1) + props(Prop_Drill2) + props(Prop_Submarine1) +
                   Exchange_QX_Helper::share()->getRScore();
        };
        const int64_t before = wealth();
        send(sub, data);
        return wealth() - before;
    };
    constexpr int kDaily = Feat_QX_Helper::kDailyBoard, kWeekly = Feat_QX_Helper::kWeeklyBoard;
    // Ranks off both ends of the prize list. Their refusal must not set the day's mark, or rank 3
    // below would find its prize taken.
    for (const int rank : {0, -3, 51, 1000}) {
        EXPECT_EQ(gained(LobbyRequest::RankPrize, RankPrizeRequest{kDaily, rank}), 0) << rank;
    }
    EXPECT_GT(gained(LobbyRequest::RankPrize, RankPrizeRequest{kDaily, 3}), 0);
    EXPECT_EQ(gained(LobbyRequest::RankPrize, RankPrizeRequest{kDaily, 3}), 0);
    // A better rank does not open the prize again: the mark belongs to the board, not to the rank.
    EXPECT_EQ(gained(LobbyRequest::RankPrize, RankPrizeRequest{kDaily, 1}), 0);
    // The weekly board keeps its own mark, so the daily prize just taken does not block it.
    EXPECT_GT(gained(LobbyRequest::RankPrize, RankPrizeRequest{kWeekly, 30}), 0);
    // Only the two paid requests are answered; the six refused ones send no reply.
    EXPECT_EQ(screen.lobby.count(LobbyReply::RankPrize), 2);
    ASSERT_TRUE(engine::Files::finishSaves());
    // A newly built helper has to read the mark from the save, as after a start; false means that
    // no daily prize is left to take.
    EXPECT_FALSE(Feat_QX_Helper().CheckLastRankPrizeTime(kDaily));

    constexpr int kCoinBoard = HOF_QX_Helper::kCoinBoard;
    VipLevel_QX_Helper::share()->setPayMoney(25);
    // The order matters: the score has to be on the board before the day passes, and the prize is
    // claimable only for a day that is over.
    HOF_QX_Helper::share()->addPlayerHOFScore(kCoinBoard, 400'000'000);
    skip(Date_QX_Helper::kSecondsPerDay);
    // Called for its effect, whatever its name says: the result is dropped, and the prize is
    // expected to be claimable after it.
    HOF_QX_Helper::share()->IsUpdateInfo();
    ASSERT_EQ(HOF_QX_Helper::share()->getPlayerPrizeState(kCoinBoard), HOFPrizeState::Claimable);
    EXPECT_GT(gained(LobbyRequest::HallOfFamePrize, IndexRecord{kCoinBoard}), 0);
    EXPECT_EQ(gained(LobbyRequest::HallOfFamePrize, IndexRecord{kCoinBoard}), 0);
    ASSERT_TRUE(engine::Files::finishSaves());
    // Read through a new object again, so the claimed state must come from the save and not from
    // the shared helper's memory.
    EXPECT_EQ(HOF_QX_Helper().getPlayerPrizeState(kCoinBoard), HOFPrizeState::Claimed);
}
