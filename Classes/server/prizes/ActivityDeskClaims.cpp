// Prizes that the player has earned in an activity and now claims.
#include <algorithm>

#include "activity/everydaypay/Activity_QX_EveryDayPay_QX_Helper.h"
#include "activity/expendback/Activity_QX_ExpendBackHelper.h"
#include "activity/festival/Activity_QX_FestivalHelper.h"
#include "activity/fishoverlord/Activity_QX_FishOverlordHelper.h"
#include "activity/fishsign/Activity_QX_FishSignHelper.h"
#include "activity/starstime/Activity_QX_StarsTimeHelper.h"
#include "activity/welfare/Activity_QX_WelFareHelper.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "lobby/scene/Socket_QX_Sink.h"
#include "server/core/Reports.h"
#include "server/prizes/ActivityDesk.h"

namespace FishSpace {
namespace {

constexpr int kMostItemsInExchange = 100;  // A larger amount is coins.

// The tree numbers its prizes in its own way.
struct TreePrize {
    int id;
    PrizeType type;
};
// An id that is not listed here gives nothing. Id 8, for example, is granted as kPrizeDrill0.
constexpr std::array<TreePrize, 7> kTreePrizes{{
    {3, kPrizeCoins0},
    {4, kPrizeCoins1},
    {5, kPrizeCoins2},
    {6, kPrizeCoins3},
    {8, kPrizeDrill0},
    {26, kPrizeLotteryTicket},
    {27, kPrizeTreasureTicket},
}};

// What the statistics count a drill as, in coins.
constexpr std::array<int64_t, 3> kDrillWorth{2'000, 20'000, 200'000};

}  // namespace

// The list is a filter on what a request may name: a type outside it is not granted and counts as
// 0 coins.
int64_t ActivityDesk::grantOneOf(std::initializer_list<PrizeType> types, SeaPrizeInfo prize) {
    return std::ranges::count(types, prize.type) > 0 ? grant(prize) : 0;
}

bool ActivityDesk::onActivityPrize(const ActivityPrizeRecord& prize) {
    // The big prize is a bundle whose lines come from the model's table and not from the request.
    // The filter below then judges the type as it was sent.
    if (prize.type == Activity_QX_EveryDayPay_QX_Helper::kBigPrizeType) {
        for (const SeaPrizeInfo line : Activity_QX_EveryDayPay_QX_Helper::kBigPrize) grant(line);
    }
    grantOneOf({kPrizeBoxBomb0, kPrizeDrill1, kPrizeDrill2, kPrizeSubmarine0, kPrizeSubmarine1, kPrizeLotteryTicket,
                kPrizeSkillBag, kPrizeCoins3},
               {prize.type, prize.count});
    Socket_QX_Sink::updateActiveFreeFlag();
    return reply(LobbyReply::ActivityPrize, prize);
}

bool ActivityDesk::onWishPrize(const PrizeRecord& prize) {
    const int64_t coins =
        grantOneOf({kPrizeBoxBomb0, kPrizeDrill1, kPrizeDrill2, kPrizeSubmarine0, kPrizeSkillBag, kPrizeCoins0},
                   {prize.type, prize.count});
    // Only coins enter the statistics. The reply is an empty record whatever was granted, so it
    // does not tell whether the type was accepted.
    if (coins > 0) reportUse(Usage::WishCoins, coins);
    return reply(LobbyReply::WishPrize, PrizeRecord{});
}

bool ActivityDesk::onTreePrize(const PrizeRecord& prize) {
    const auto known = std::ranges::find(kTreePrizes, prize.type, &TreePrize::id);
    if (known != kTreePrizes.end()) grant({known->type, prize.count});
    return true;
}

// Takes coin prizes of every kind and a single item type; for the rest it returns true without
// granting.
bool ActivityDesk::onMatchTaskPrize(const PrizeRecord& prize) {
    if (isCoinPrize(prize.type) || prize.type == kPrizeDrill1) grant({prize.type, prize.count});
    return true;
}

// The amount alone picks the branch: 100 gives 100 skill bags and 100 sea lottery tickets, 101
// gives 101 coins and no items.
bool ActivityDesk::onExchangeCoins(const AmountRecord& request) {
    if (request.amount > kMostItemsInExchange) {
        credit(request.amount);
    } else {
        grantProp(Prop_SkillBag, request.amount);
        grantProp(Prop_SeaLottery, request.amount);
    }
    return reply(LobbyReply::ExchangeCoins, request);
}

bool ActivityDesk::onWelfare(const IndexRecord& level) {
    // The request carries only the row; type and count come from the activity's model.
    const PrizeWelFareInfo prize = Activity_QX_WelFareHelper::share()->GetPrizeWelFareInfo(level.index);
    grant({prize.type, prize.count});
    return reply(LobbyReply::Welfare, level);
}

bool ActivityDesk::onFishSign(const IndexRecord& step) {
    // The index is tested first because it also picks the statistics entry below.
    if (!hasRow(g_FishSignPrizeInfo, step.index)) return false;
    const FishSignPrizeInfo prize = Activity_QX_FishSignHelper::share()->GetFishSignPrizeInfo(step.index);
    const int64_t coins = grant({prize.type, prize.count});
    // Drills are counted at their worth in coins, found by their distance from kPrizeDrill0. Two
    // drills one place above it add 2 * 20,000 = 40,000; types without a row add nothing.
    reportUse(Usage::FishSign + step.index, coins + prize.count * rowOrZero(kDrillWorth, prize.type - kPrizeDrill0));
    return reply(LobbyReply::FishSign, step);
}

bool ActivityDesk::onStarExchange(const IndexRecord& choice) {
    Activity_QX_StarsTimeHelper* stars = Activity_QX_StarsTimeHelper::share();
    // The row test must come first, since the star test already reads that row. Holding exactly
    // the price is enough.
    if (hasRow(kStarExchanges, choice.index) && stars->GetCurrenStars() >= kStarExchanges[choice.index].stars) {
        const StarExchange& exchange = kStarExchanges[choice.index];
        // The stars leave the balance and are added to the count of exchanged ones, so both calls
        // must use the same number.
        stars->AddCurrenStars(-exchange.stars);
        stars->AddChangeStars(exchange.stars);
        credit(exchange.coins);
        grantProp(Prop_SeaLottery, exchange.tickets);
    }
    // The reply goes out even when nothing was exchanged, so it is no proof of success.
    return reply(LobbyReply::StarExchange, choice);
}

// The box is marked as opened with its prize, in its commit, so that a second tap while it lands opens nothing.
bool ActivityDesk::onHolidayFish(const IndexRecord& box) {
    Activity_QX_FishOverlordHelper& hunt = *Activity_QX_FishOverlordHelper::share();
    if (hunt.boxStatus(box.index) != kHuntBoxReady) return false;
    const SeaPrizeInfo prize = hunt.GetFishOverlordPrizeInfo(box.index);
    hunt.markBoxOpened(box.index);
    // A prize that yields no coins is left out of the statistics. The big box has an entry of its
    // own, and the others are counted from HolidayFishBox by their index.
    if (const int64_t coins = grant(prize)) {
        const bool big = box.index == Activity_QX_FishOverlordHelper::kBigBox;
        reportUse(big ? Usage::HolidayFishBigBox : Usage::HolidayFishBox + box.index, coins);
    }
    return reply(LobbyReply::HolidayFish, IndexedPrizeReply{box.index, prize.type, prize.count});
}

// The tier is marked as taken with its prize, in its commit, so that a second tap while it lands takes nothing.
bool ActivityDesk::onExpendBack(const IndexRecord& tier) {
    Activity_QX_ExpendBackHelper& rebate = *Activity_QX_ExpendBackHelper::share();
    if (rebate.GetExpendBackStatus(tier.index) != kTierClaimable) return false;
    // The prize is read before the status changes, so the lookup still sees the tier as claimable.
    const ExpendBackInfo prize = rebate.GetExpendBackInfo(tier.index);
    rebate.SetExpendBackStatus(tier.index, kTierClaimed);
    grant({prize.type, prize.count});
    Socket_QX_Sink::updateActiveFreeFlag();
    return reply(LobbyReply::ExpendBack, IndexedPrizeReply{tier.index, prize.type, prize.count});
}

bool ActivityDesk::onFestivalFreeScore() {
    Activity_QX_FestivalHelper* festival = Activity_QX_FestivalHelper::share();
    // A refused claim changes nothing and gets no reply.
    if (!festival->IsGetFreeFestivalScore()) return false;
    festival->AddFestivalScore(Activity_QX_FestivalHelper::kFreeScore);
    festival->SetGetTime();
    reportUse(Usage::FestivalFreeScore, Activity_QX_FestivalHelper::kFreeScore);
    return reply(LobbyReply::FestivalFreeScore);
}

bool ActivityDesk::onFestivalExchange(const IndexRecord& row) {
    if (!hasRow(g_FestivalPrizeInfo, row.index)) return false;
    Activity_QX_FestivalHelper* festival = Activity_QX_FestivalHelper::share();
    const FestivalPrizeInfo prize = festival->GetFestivalPrizeInfo(row.index);
    // A score equal to the price is enough: 50 against a price of 50 leaves 0. A shortage shows
    // the message and ends without a reply, with the score untouched.
    if (festival->GetFestivalScore() < prize.price) {
        Pop_QX_Dialog::QX_createSimpleMsg("节日活动币不足");
        return false;
    }
    festival->AddFestivalScore(-prize.price);
    // The grant runs inside this call, and its coins are what the row's statistics receive. Unlike
    // the hunt's boxes, a row that yields no coins is reported too, with 0.
    reportUse(Usage::FestivalExchange + row.index, grant({prize.type, prize.count}));
    return reply(LobbyReply::FestivalExchange, FestivalExchangeReply{row.index});
}

}  // namespace FishSpace
