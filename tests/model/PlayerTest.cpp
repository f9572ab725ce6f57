// The score record, the profile, the classification, the VIP standing and the inventory.
#include "ModelTest.h"
#include "engine/storage/UserDefaults.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/storage/LocalData_QX_Helper.h"
#include "foundation/text/Format.h"
#include "model/exchange/Exchange_QX_Helper.h"
#include "model/inventory/Raffle_QX_Helper.h"
#include "model/inventory/SkillPropHelper.h"
#include "model/profile/UserClass_QX_Helper.h"
#include "model/profile/UserInfo_QX_Helper.h"
#include "model/score/PurseRecord.h"
#include "model/score/UserScore_QX_Helper.h"

namespace {

using ScoreTest = ModelTest;

// Each case stores a raw line, reads it through a new helper and then compares the line in
// storage, so the rewriting itself is checked and not just the values in memory.
TEST_F(ScoreTest, RepairsAndRewritesTheStoredLine) {
    Server_QX_Config::sharedCfg()->initUserScore = 1000;
    Server_QX_Config::sharedCfg()->initUserGem = 20;
    // The fifth field is held between 1 and the fourth: 20000 against 10000 becomes 10000, and 0
    // becomes 1. The second field may stay below zero, as -4 does, and 9000000000 coins need more
    // than 32 bits.
    const std::pair<const char*, const char*> cases[]{
        {"", "1000|0|20|10000|1|0"},
        {"0|0|0|10000|20000|0", "0|0|0|10000|10000|0"},
        // Below zero is none, and the multiple is held to those there are: repaired, not set aside.
        {"-5|0|-3|10000|20000|-1", "0|0|0|10000|10000|0"},
        {"-1|-4|0|1|0|0", "0|-4|0|1|1|0"},
        {"9000000000|7|8|10000|50|30", "9000000000|7|8|10000|50|30"},
        {"777|5", "777|5|20|10000|1|0"},
    };
    for (const auto& [stored, rewritten] : cases) {
        LocalData_QX_Helper::SaveUserScore(stored);
        EXPECT_TRUE(UserScore_QX_Helper().CheckSign());
        EXPECT_EQ(LocalData_QX_Helper::GetUserScore(), rewritten);
    }
}

// A score line that cannot be right is damage of the settings file: the coins come from its previous generation, not
// from the new player's purse.
TEST_F(ScoreTest, ADamagedScoreLineReadsThePreviousGeneration) {
    LocalData_QX_Helper::SaveUserScore("518000|0|20|10000|1|0");
    // The last three hold a number wider than its field, which the field took as another: an unlocked or a chosen
    // multiple of 70,000 as 4,464, pay of 4,294,967,306 yuan as 10.
    for (const char* line : {"9223372036854775807|0|20|10000|1|0", "51x000|0|20", "1|2|3|4|5|6|7", "5|0|20|70000|1|0",
                             "5|0|20|10000|70000|0", "5|0|20|10000|1|4294967306"}) {
        // The sound line has to be on disk by itself first, or there would be no earlier
        // generation to fall back on.
        engine::Files::finishSaves();
        // With its check made to hold, so that only the line's numbers make it damage.
        PurseRecord::writeLine(line);
        engine::Files::finishSaves();
        // Drops the settings held in memory, so that the helper below reads what is on disk.
        engine::UserDefaults::reload();
        EXPECT_EQ(UserScore_QX_Helper().getMeScore()->lScore, 518000) << line;
    }
}

// The score line is kept beside a check of it: a line that still parses but was changed on disk, or that is gone,
// reads the previous generation instead of a new player's purse.
TEST_F(ScoreTest, AScoreLineThatNoLongerMatchesItsCheckReadsThePreviousGeneration) {
    const std::string path = engine::Files::writableFolder() + "UserDefaults.json";
    // Signs before saving, because save refuses changed coins that are unsigned, and finishes the
    // write before the file's text is read back.
    const auto savedWith = [&path](int64_t coins) {
        UserScore_QX_Helper score;
        score.getMeScore()->lScore = coins;
        score.Sign();
        score.save();
        engine::Files::finishSaves();
        return engine::Files::readPath(path).value();
    };
    const std::string older = savedWith(518000);
    const std::string newer = savedWith(245000);
    const std::string key = "\"__DATA_SIGN_USERSCORESTATUS__\":\"";
    // The key string already ends with the opening quote of the value, so this is the first
    // character of the stored line.
    const size_t line = newer.find(key) + key.size();
    std::string flipped = newer;
    // Turning over the lowest bit of a digit gives another digit, '2' becoming '3', so the line
    // can still parse and only the check tells that it changed.
    flipped[line] = static_cast<char>(flipped[line] ^ 1);
    std::string removed = newer;
    // Erases from the key to the closing quote and one character more, the comma, so that the rest
    // stays valid JSON. This needs another entry to follow the score line.
    removed.erase(newer.find(key), newer.find('"', line) + 2 - newer.find(key));
    for (const std::string& damaged : {flipped, removed}) {
        // Both generations are written anew for each kind of damage, so that nothing saved in the
        // round before is carried over.
        ASSERT_TRUE(engine::Files::writePath(path + ".prev", older));
        ASSERT_TRUE(engine::Files::writePath(path, damaged));
        engine::UserDefaults::reload();
        EXPECT_EQ(UserScore_QX_Helper().getMeScore()->lScore, 518000) << damaged;
    }
}

// The signature guards the coins: a changed multiple is saved without a new one, while changed
// coins make save return false and leave the stored purse as it was until Sign is called.
TEST_F(ScoreTest, SavesOnlyWhatIsSigned) {
    UserScore_QX_Helper score;
    score.getMeScore()->wCannonMultiple = 9;
    EXPECT_TRUE(score.save());

    score.getMeScore()->lScore = 123456;
    EXPECT_FALSE(score.save());
    EXPECT_NE(UserScore_QX_Helper().getMeScore()->lScore, 123456);

    score.Sign();
    EXPECT_TRUE(score.save());
    UserScore_QX_Helper restarted;
    EXPECT_EQ(restarted.getMeScore()->lScore, 123456);
    EXPECT_EQ(restarted.getMeScore()->wCannonMultiple, 9);
    // There is no record for 4 and the answer is null, so a caller has to check it before use.
    EXPECT_EQ(restarted.getOtherUserScore(4), nullptr);
}

using ProfileTest = ModelTest;

// With no save the name is drawn at random, and it must then be kept: a second helper has to read
// the same eight characters and not draw its own.
TEST_F(ProfileTest, TheFirstStartFixesTheRandomName) {
    UserInfo_QX_Helper first;
    EXPECT_THAT(first.GetNickName(), testing::MatchesRegex("[0-9A-Za-z]{8}"));
    first.SetUserSign(1);
    EXPECT_EQ(UserInfo_QX_Helper().GetNickName(), first.GetNickName());

    // A save that lacks a name is a different case from no save at all: it gets the fixed name,
    // not a random one.
    givenSave("UserInfo.dat", R"({"m_iHeadDex":7,"m_cbSex":1})");
    EXPECT_EQ(UserInfo_QX_Helper().GetNickName(), "kt_01");
    EXPECT_EQ(UserInfo_QX_Helper().headCode(), 100);
}

TEST_F(ProfileTest, HidesShieldedNamesAndAnnouncesOnlyChanges) {
    // The list has empty entries between and after its commas. An empty word is contained in every
    // name, so they must be skipped, or "xy" would be hidden too.
    writeContent("QX_Shield.txt", "abc,,xyz,");
    Posts changes("ChangeUserInfo");
    UserInfo_QX_Helper profile;
    profile.SetNickName("myxyz1");
    // The whole name gives way to the stars, not just the shielded part of it.
    EXPECT_EQ(profile.GetNickName(), "***");
    profile.SetNickName("xy");
    profile.SetNickName("xy");
    EXPECT_EQ(profile.GetNickName(), "xy");
    // Three calls but two posts, since setting "xy" again changes nothing.
    EXPECT_EQ(changes.count(), 2);
}

using UserClassTest = ModelTest;

TEST_F(UserClassTest, ClassifiesTheHistory) {
    constexpr int kNever = -1;
    // The cases lie on both sides of the borders. 120 shots a minute are not slow and 119 are. For
    // the quick player a payment of 400 counts after three days but not after four; for the slow
    // one a payment of 6 counts after seven days but not after eight. 80 minutes over 2 days are
    // medium play, while 70 minutes with a day count of 0 are long play, so a count of 0 must not
    // be divided by.
    const struct {
        int minutes, shots, paid, daysSincePay, playDays;
        UserClass expected;
    } cases[]{
        {0, 0, 0, kNever, 0, kUserClassNewcomer},     {0, 0, 6, 0, 0, kUserClassSmallPayer},
        {1, 200, 30, 3, 2, kUserClassSmallPayer},     {1, 200, 400, 3, 2, kUserClassBigPayer},
        {20, 2400, 400, 4, 2, kUserClassShortPlay},   {80, 9600, 0, kNever, 2, kUserClassMediumPlay},
        {70, 8400, 0, kNever, 0, kUserClassLongPlay}, {1, 119, 6, 7, 1, kUserClassSlowPayer},
        {1, 119, 6, 8, 1, kUserClassSlowPoor},
    };
    for (const auto& c : cases) {
        // A pay time of 0 stands for no payment at all. Otherwise it lies whole days before now, 7
        // days being 604800 seconds.
        const int64_t payTime = c.daysSincePay == kNever ? 0 : engine::Clock::now() - c.daysSincePay * 86400;
        const std::string file =
            formatText(R"({"iTime":%d,"iFireCount":%d,"iPayMoney":%d,"iLastPayTime":%d,"iPlayDayCount":%d})",
                       c.minutes * 60, c.shots, c.paid, payTime, c.playDays);
        givenSave("UserClass.dat", file);
        EXPECT_EQ(UserClass_QX_Helper().getTypeBySum(), c.expected) << file;
    }
}

TEST_F(UserClassTest, TheClassOfTheDayComesFromTheLastDayPlayed) {
    {
        // The first day has no earlier day to be judged by, so the class stays newcomer however
        // much is fired. The block ends this helper before the date changes.
        UserClass_QX_Helper firstDay;
        firstDay.QX_fire(1, 600000);
        run(11);
        firstDay.stopGame();
        EXPECT_EQ(firstDay.getTypeByLast(), kUserClassNewcomer);
    }
    goTo("2027-03-02 09:00:00");
    UserClass_QX_Helper nextDay;
    nextDay.setLastClass(600000);
    nextDay.QX_fire(1, 10);
    nextDay.QX_fire(1, 9);
    EXPECT_EQ(nextDay.getTypeByLast(), kUserClassSlowRich);
    // The event number is 2100 plus the class. Two shots were fired, yet the class is counted
    // once.
    EXPECT_EQ(PanStatistics_QX_Helper::share()->unreported()[2100 + kUserClassSlowRich].iCount, 1);
}

using VipTest = ModelTest;

TEST_F(VipTest, TheLevelFollowsTheMoney) {
    // 197 and 198 are the two sides of the border to level 3. Money below zero is level 0, and a
    // very large sum stops at level 10.
    for (const auto& [money, level] : std::map<int, int>{{-1, 0}, {0, 0}, {1, 1}, {197, 2}, {198, 3}, {99999, 10}}) {
        EXPECT_EQ(VipLevel_QX_Helper::getVipLevel(money), level) << money;
    }
    VipLevel_QX_Helper vip;
    vip.setPayMoney(29);
    // Level 2 begins at 30, so 29 lacks 1. At the top level nothing is lacking and the answer is
    // 0, not a negative rest.
    EXPECT_EQ(vip.getNextMoney(), 1);
    vip.setPayMoney(20000);
    EXPECT_EQ(VipLevel_QX_Helper().getNextMoney(), 0);
}

TEST_F(VipTest, EachRewardIsClaimedOnceAndNotInArrears) {
    // Money found in a save without any record of claims owes no reward for the level it already
    // reaches. Only the payment up to 198 below opens one, for level 3.
    givenSave("VipLevel.dat", R"({"m_iPayMoney":30})");
    VipLevel_QX_Helper vip;
    EXPECT_FALSE(vip.CheckVipReceive());
    EXPECT_EQ(vip.receiveReward(3, true), nullptr);

    vip.setPayMoney(198);
    VipLevel_QX_Helper restarted;
    EXPECT_TRUE(restarted.CheckVipReceive());
    EXPECT_EQ(restarted.receiveReward(3, true)->coins, 100000);
    // The claim must be saved at once: a new helper, as after a restart, has to refuse the second
    // one.
    EXPECT_EQ(VipLevel_QX_Helper().receiveReward(3, true), nullptr);
    EXPECT_EQ(restarted.receiveReward(11, true), nullptr);
}

// Checking and recording are separate steps, so the day has to be recorded with
// SaveVipInitScoreDay once the coins are given. Without server time the day is unknown and the
// check says no, even where it said yes a moment before.
TEST_F(VipTest, TopsUpOncePerServerDay) {
    VipLevel_QX_Helper vip;
    EXPECT_FALSE(vip.CheckVipInitScore());
    vip.setPayMoney(30);
    EXPECT_TRUE(vip.CheckVipInitScore());
    vip.SaveVipInitScoreDay();
    EXPECT_FALSE(VipLevel_QX_Helper().CheckVipInitScore());
    goTo("2027-03-02 00:00:00");
    EXPECT_TRUE(vip.CheckVipInitScore());
    loseServerTime();
    EXPECT_FALSE(vip.CheckVipInitScore());
}

TEST_F(VipTest, ANewCannonIsPutOnOnce) {
    // Only the own seat's choice is saved. With seat 1 as the own one, its cannon 1 is what a new
    // helper starts with, while cannon 5 on seat 2 is held for the running game and leaves the
    // saved choice alone.
    g_GlobalUnits.m_ownSeat = 1;
    VipLevel_QX_Helper vip;
    vip.setPayMoney(588);
    // Before any choice the starting cannon follows the money, 3 at 588.
    EXPECT_EQ(vip.GetInitCannonLevel(), 3);
    vip.SetCurrenCannonLevel(1, 1);
    vip.SetCurrenCannonLevel(2, 5);
    EXPECT_EQ(VipLevel_QX_Helper().GetInitCannonLevel(), 1);
    EXPECT_EQ(vip.GetCurrenCannonLevel(2), 5);
    EXPECT_FALSE(vip.CheckChangeCannonVip(4));

    vip.SetCurrenCannonLevel(1, 1000);
    // A level out of range is stored as 0 instead of being kept.
    EXPECT_EQ(vip.GetCurrenCannonLevel(1), 0);
    vip.getNewGun(4);
    vip.getNewGun(7);
    EXPECT_FALSE(VipLevel_QX_Helper().IsGetNewGun(4));
    EXPECT_TRUE(VipLevel_QX_Helper().IsGetNewGun(7));
}

using InventoryTest = ModelTest;

TEST_F(InventoryTest, EachPrizeGoesWhereItIsKept) {
    SkillPropHelper bag;
    bag.AddProp(kPrizeSkillBag, 2);
    bag.AddProp(kPrizeRScore, 50);
    bag.AddProp(kPrizeLotteryTicket, 4);
    bag.AddProp(kPrizeNewSkill, 9);
    // An amount below zero must take nothing away: skill 1 ends level with skills 2 and 4.
    bag.AddProp(Prop_Skill1, -2);
    bag.UseSkill(3);

    // A new helper shows that the adding and using above were saved without an explicit call.
    // Skill 3 ends one below skills 1, 2 and 4 because of its one use.
    const SkillPropHelper restarted;
    for (const auto& [skill, charges] : std::map<int, int>{{1, 5}, {2, 5}, {3, 4}, {4, 5}, {6, 3}}) {
        EXPECT_EQ(restarted.GetSkillCount(skill), charges) << skill;
    }
    EXPECT_EQ(restarted.GetPropCount(Prop_Lottery), 14);
    // Return points are no prop: the bag passes them on to the exchange model, which keeps the
    // balance.
    EXPECT_EQ(Exchange_QX_Helper::share()->getRScore(), 50);
}

TEST_F(InventoryTest, SpendsOnlyWhatItHolds) {
    SkillPropHelper bag;
    bag.AddProp(Prop_BoxBomb2, 1);
    Posts updates("UpdateBoxBombCount");
    EXPECT_TRUE(bag.UseProp(Prop_BoxBomb2));
    EXPECT_FALSE(bag.UseProp(Prop_BoxBomb2));
    // A type that names no prop is refused like an empty one, not looked up.
    EXPECT_FALSE(bag.UseProp(static_cast<PropType>(99)));
    EXPECT_EQ(updates.count(), 1);
    // More uses than there are charges, so the count has to stop at 0.
    for (int use = 0; use < 5; ++use) bag.UseSkill(6);
    EXPECT_EQ(bag.GetSkillCount(6), 0);
}

// A count below zero is none when it is set, and damage when it is read: the previous generation holds.
TEST_F(InventoryTest, APropCountHasItsRange) {
    SkillPropHelper bag;
    bag.SetProp(Prop_BoxBomb2, -21);
    EXPECT_EQ(bag.GetPropCount(Prop_BoxBomb2), 0);
    bag.SetProp(Prop_BoxBomb2, 3);
    // The 3 must be on file before the damaged save replaces it, because it is the generation that
    // is read afterwards.
    EXPECT_TRUE(bag.saveNow());
    // Without a check, as an older build wrote it.
    givenSave("SkillPropInfo.dat", R"({"g_PropInfo6":-21})");
    EXPECT_EQ(SkillPropHelper().GetPropCount(Prop_BoxBomb2), 3);
}

TEST_F(InventoryTest, DrillExchangesGrowDearerUntilTheNextDay) {
    SkillPropHelper bag;
    bag.SetProp(Prop_Drill1, 10);
    bag.SetProp(Prop_SeaLottery, 10);
    bag.ExchangeDirll(1);
    // Neither count can fall below zero, so a sum of 0 means that both tens were spent on the one
    // Prop_Drill2.
    EXPECT_EQ(bag.GetPropCount(Prop_Drill1) + bag.GetPropCount(Prop_SeaLottery), 0);
    EXPECT_EQ(bag.GetPropCount(Prop_Drill2), 1);

    int cost = 0;
    loseServerTime();
    // Losing the server time must not start a new day: one of the five exchanges stays used and
    // the price stays at 20. Only the next server day brings back five at 10.
    EXPECT_EQ(SkillPropHelper().GetDirllExchangeCount(1, cost), 4);
    EXPECT_EQ(cost, 20);
    goTo("2027-03-02 00:00:00");
    EXPECT_EQ(bag.GetDirllExchangeCount(1, cost), 5);
    EXPECT_EQ(cost, 10);
}

TEST_F(InventoryTest, TheLotteryDrawsByTheStakesBand) {
    // One row for each band of stakes, with the weights of four outcomes. A single 100 makes the
    // draw certain, and the row of zeros has no outcome to draw, so nothing is won or lost.
    Server_QX_Config::sharedCfg()->raffle = {
        {{100, 0, 0, 0}, {0, 100, 0, 0}, {0, 0, 100, 0}, {0, 0, 0, 0}, {0, 0, 0, 100}}};
    // Half of 9999 is rounded down to 4999. The last stake would be 5 if cut to 32 bits and fall
    // into the lowest band; taken whole, its gain is held to INT32_MAX.
    const struct {
        int64_t stake;
        int coins, packages;
    } cases[]{
        {9999, 4999, 0}, {10000, 0, 1}, {999999, -999999, 0}, {1000000, 0, 0}, {(int64_t{1} << 32) + 5, INT32_MAX, 0}};

    Raffle_QX_Helper raffle;
    raffle.QX_setLottery(27);
    // One result serves all draws, so each draw must set both fields anew: the 4999 coins of the
    // first may not show in the second.
    RaffleResult result;
    for (const auto& c : cases) {
        raffle.subLotteryCount(c.stake, result);
        EXPECT_EQ(result.scoreChange, c.coins) << c.stake;
        EXPECT_EQ(result.skillPackages, c.packages) << c.stake;
    }
    // The five draws took 25 of the 27 tickets, 5 each.
    EXPECT_EQ(Raffle_QX_Helper().getLotteryCount(), 2);
}

}  // namespace
