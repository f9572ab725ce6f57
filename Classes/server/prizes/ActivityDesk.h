// The prizes of the timed activities and of the small games. The activity's model decides what is won;
// this desk credits it and replies.
#pragma once

#include <initializer_list>

#include "server/prizes/PrizeDesk.h"

namespace FishSpace {

class ActivityDesk : public PrizeDesk {
public:
    using PrizeDesk::PrizeDesk;

    // The request names the prize; a type that the activity does not give is ignored.
    bool onActivityPrize(const ActivityPrizeRecord& prize);
    bool onWishPrize(const PrizeRecord& prize);
    bool onTreePrize(const PrizeRecord& prize);
    bool onMatchTaskPrize(const PrizeRecord& prize);
    bool onExchangeCoins(const AmountRecord& request);

    // The request names a row of the activity's prizes.
    bool onWelfare(const IndexRecord& level);
    bool onFishSign(const IndexRecord& step);
    bool onStarExchange(const IndexRecord& choice);
    bool onHolidayFish(const IndexRecord& box);
    bool onExpendBack(const IndexRecord& tier);
    bool onFestivalFreeScore();
    bool onFestivalExchange(const IndexRecord& row);

    // Draws.
    bool onWheel();
    bool onCrazyWheel();
    bool onGoldFinger();
    bool onLineCard(const LineCardRequest& request);
    bool onLinePrize(const LinePrizeRequest& request);
    bool onRedBag();
    bool onBlessBag();
    bool onSeaLottery(const IndexRecord& room);

private:
    int64_t grantOneOf(std::initializer_list<PrizeType> types, SeaPrizeInfo prize);
    // Like grantIfItem, for prizes that may also be a share of the player's balance.
    static int64_t grantWheelItem(SeaPrizeInfo prize);
};

}  // namespace FishSpace
