/*
 * Holds the price and prizes of each grade, picks a result by weight and checks or takes the
 * tickets. A result is a position shared by kTypes, kResultWeights and a grade's counts, so the
 * three must keep the same order. getLotteryResult takes no tickets and payForDraw picks no
 * result, so a full draw needs both.
 */
#include "activity/sealottery/Activity_QX_SeaLotteryHelper.h"

#include "activity/common/Chance.h"
#include "activity/common/Tiers.h"
#include "model/exchange/Exchange_QX_Helper.h"
#include "model/inventory/SkillPropHelper.h"

namespace {

constexpr std::array<int, 6> kTypes{kPrizeRScore, kPrizeCoins1, kPrizeCoins2, kPrizeCoins3, kPrizeDrill2, kPrizeDrill3};
constexpr std::array<int, 6> kResultWeights{10, 20, 30, 20, 10, 10};
constexpr int kRScoreResult = 0;
constexpr int kCoinResults = 3;

// Cheapest first.
constexpr std::array<ActivitySeaLotteryInfo, Activity_QX_SeaLotteryHelper::kGrades> kGradeTable{{
    {kTypes, {50, 5000, 8000, 10000, 1, 1}, 10},
    {kTypes, {100, 40000, 50000, 60000, 1, 1}, 50},
    {kTypes, {300, 100000, 150000, 200000, 2, 1}, 100},
    {kTypes, {700, 300000, 400000, 500000, 3, 1}, 200},
    {kTypes, {1200, 800000, 900000, 1000000, 4, 1}, 300},
    {kTypes, {2000, 1800000, 2000000, 3000000, 5, 1}, 500},
}};

}  // namespace

Activity_QX_SeaLotteryHelper* Activity_QX_SeaLotteryHelper::share() {
    static Activity_QX_SeaLotteryHelper instance;
    return &instance;
}

ActivitySeaLotteryInfo Activity_QX_SeaLotteryHelper::getActivitySeaLotteryInfo(int grade) const { return rowOrFirst(kGradeTable, grade); }

int Activity_QX_SeaLotteryHelper::getLotteryResult(int grade) const {
    const int result = drawIndex(kResultWeights);
    if (result != kRScoreResult) return result;
    // R-score is won here only once it no longer drops in play; until then coins take its place.
    const int rScore = getActivitySeaLotteryInfo(grade).count[kRScoreResult];
    // Coins fill results 1 to 3 of kTypes, so the remainder 0, 1 or 2 plus 1 lands on one of them.
    if (Exchange_QX_Helper::share()->getRate(rScore) > 0) return 1 + static_cast<int>(lrand48() % kCoinResults);
    return kRScoreResult;
}

bool Activity_QX_SeaLotteryHelper::canAfford(int grade) const {
    // The row check comes first, as it guards the index into the table; an unknown grade is simply
    // not affordable.
    return hasRow(kGradeTable, grade) && SkillPropHelper::share()->GetPropCount(Prop_SeaLottery) >= kGradeTable[grade].price;
}

bool Activity_QX_SeaLotteryHelper::payForDraw(int grade) const {
    if (!canAfford(grade)) return false;
    SkillPropHelper::share()->AddProp(Prop_SeaLottery, -kGradeTable[grade].price);
    return true;
}

// Grade 0 is the cheapest at 10 tickets, so when it is out of reach every other grade is too.
bool Activity_QX_SeaLotteryHelper::QX_IsGetActiveTaskPrize() const { return canAfford(0); }
