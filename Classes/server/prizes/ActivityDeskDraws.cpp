// Wheels, cards and bags, whose prize is drawn when the player asks for it.
#include <algorithm>

#include "activity/blessbag/Activity_QX_BlessBagHelper.h"
#include "activity/common/Chance.h"
#include "activity/crazypan/Activity_QX_CrazyPanHelper.h"
#include "activity/goldfinger/GoldFingerHelper.h"
#include "activity/line/Activity_QX_LineHelper.h"
#include "activity/sealottery/Activity_QX_SeaLotteryHelper.h"
#include "activity/zhuanpan/Activity_QX_ZhuanPanHelper.h"
#include "foundation/state/CGlobalUnits.h"
#include "model/score/UserScore_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/core/Reports.h"
#include "server/prizes/ActivityDesk.h"

namespace FishSpace {
namespace {

// Sectors 1 to 6.
constexpr std::array<SeaPrizeInfo, 6> kGoldFingerPrizes{{
    {kPrizeDoubleCoins, 1},
    {},
    {kPrizeSkillBag, 5},
    {kPrizeLotteryTicket, 20},
    {kPrizeCoins0, 10'000},
    {PropTypeToPrizeType(Prop_Skill6), 3},
}};

// Half of all red bags hold one of the level's three items; the others hold the player's multiple times a factor.
constexpr std::array kRedBagWeights{20, 10, 20, 25, 15, 10};
// Outcomes 3, 4 and 5 of the weights use these factors, with weights 25, 15 and 10 out of 100.
// Another weight at the end would need another factor here.
constexpr std::array kRedBagCoinFactors{50, 80, 110};

// Levels without a case of their own, level 1 among them, get the default row. The array's size
// also matters to onRedBag, which takes the outcomes past it as coin outcomes.
constexpr std::array<SeaPrizeInfo, 3> redBagItems(int level) {
    switch (level) {
        case 2: return {{{kPrizeDrill0, 1}, {kPrizeDrill1, 1}, {kPrizeSkillBag, 5}}};
        case 3: return {{{kPrizeDrill1, 1}, {kPrizeBoxBomb1, 1}, {kPrizeSkillBag, 10}}};
        case 4: return {{{kPrizeBoxBomb1, 1}, {kPrizeSubmarine0, 1}, {kPrizeSkillBag, 15}}};
        case 5: return {{{kPrizeBoxBomb1, 1}, {kPrizeDrill2, 1}, {kPrizeSubmarine0, 1}}};
        default: return {{{kPrizeDrill0, 1}, {kPrizeDrill1, 1}, {kPrizeSubmarine0, 1}}};
    }
}

// A count is filled in just where its type matches, so one field of the reply is set and the
// others stay 0. The six types here are those that redBagItems can name; a new type there needs a
// line here, or the player would get an item that the reply leaves out.
RedBagReply redBagOf(SeaPrizeInfo item) {
    const auto countOf = [item](PrizeType type) { return item.type == type ? item.count : 0; };
    return {.drills = {countOf(kPrizeDrill0), countOf(kPrizeDrill1), countOf(kPrizeDrill2)},
            .submarines = countOf(kPrizeSubmarine0),
            .boxBombs = countOf(kPrizeBoxBomb1),
            .skillPacks = countOf(kPrizeSkillBag)};
}

}  // namespace

// Coins are returned and not credited, so the caller must credit them; an item goes to the
// inventory at once and gives 0. Doubling means adding the balance once more: with 3,001 coins the
// double prize returns 3,001 and the half prize 1,500.
int64_t ActivityDesk::grantWheelItem(SeaPrizeInfo prize) {
    // A balance can be negative on the ladder of levels, and a prize must not double a debt.
    const int64_t balance = std::max<int64_t>(Fishes_QX_ManageServer::getRealScore(), 0);
    if (prize.type == kPrizeDoubleCoins) return balance;
    return prize.type == kPrizeHalfCoins ? balance / 2 : grantIfItem(prize);
}

// Replies in every case, since the state tells the screen why no turn was made. Without turns
// left, price and state keep their defaults and the balance is not looked at.
bool ActivityDesk::onWheel() {
    Activity_QX_ZhuanPanHelper* wheel = Activity_QX_ZhuanPanHelper::share();
    WheelReply spin;
    if (wheel->QX_GetRemainTimes() > 0) {
        spin.price = wheel->GetZhuanPanNeedScore();
        spin.state = m_server.getRealScore() < spin.price ? WheelState::TooFewCoins : WheelState::Spun;
    }
    // Sectors count from 1 and rewards from 0. Price and prize reach the balance as one change,
    // which can be negative: a prize of 200 at a price of 500 credits -300.
    if (spin.state == WheelState::Spun) {
        spin.sector = wheel->GetZhuanPanReasult(m_server.getMeScore()->iPayMoney);
        spin.coins = wheel->GetZhuanPanReward(spin.sector - 1);
        credit(spin.coins - spin.price, false);
        wheel->StartOneZhuanPan();
    }
    // Read after StartOneZhuanPan, so that the number describes the wheel after this turn.
    spin.spins = Activity_QX_ZhuanPanHelper::kSpins - wheel->QX_GetRemainTimes();
    return reply(LobbyReply::Wheel, spin);
}

bool ActivityDesk::onCrazyWheel() {
    Activity_QX_CrazyPanHelper* wheel = Activity_QX_CrazyPanHelper::share();
    if (wheel->GetRemainTimes_CrazyPanAll() < 1) return reply(LobbyReply::CrazyWheel, WheelReply{});

    // Must be read before StartOneCrazyPan uses up the turn, because the draw and the usage report
    // both depend on which sort of turn this is.
    const bool free = wheel->GetRemainTimes_CrazyPanFree() > 0;
    WheelReply spin{.sector = wheel->GetCrazyPanReasult(free, m_server.getRealScore()), .state = WheelState::Spun};
    spin.coins = grantWheelItem(wheel->GetCrazyPanReward(spin.sector - 1));
    credit(spin.coins, false);
    reportUse(free ? Usage::FreeCrazySpin : Usage::PaidCrazySpin, spin.coins);
    wheel->StartOneCrazyPan();
    // Here the field carries the turns that are left, whereas onWheel puts the turns already taken
    // into it.
    spin.spins = wheel->GetRemainTimes_CrazyPanAll();
    return reply(LobbyReply::CrazyWheel, spin);
}

bool ActivityDesk::onGoldFinger() {
    GoldFingerHelper* wheel = GoldFingerHelper::share();
    // Only a wheel that the shots have earned turns; the dialog's locked button is no guard against a second ask.
    if (!wheel->IsShowGoldFinger()) return false;
    // The draw sees the balance as it was before the prize. The two calls after it update the
    // helper before anything is paid.
    const int sector = wheel->GetGoldFingerReasult(m_server.getRealScore());
    wheel->SetShowTimes();
    wheel->InitShootTimes();
    // Sector 5, for example, reads row 4, the 10,000 coins. An item has already been granted when
    // this returns 0, so the branch below concerns coins alone.
    const int64_t coins = grantWheelItem(rowOrZero(kGoldFingerPrizes, sector - 1));
    if (coins > 0) {
        credit(coins);
        reportUse(Usage::GoldFinger, coins);
    }
    // The doubled amount depends on the balance, so the reply has to name it. Other coin wins are
    // fixed in the table and are sent as 0, although they have been credited.
    return reply(LobbyReply::GoldFinger,
                 GoldFingerReply{sector, sector == GoldFingerHelper::kDoubleSector ? coins : 0});
}

bool ActivityDesk::onLineCard(const LineCardRequest& request) {
    // The cell comes from the request and is used as a position on the card, so it must lie
    // between 0 and kCells - 1.
    if (request.cell < 0 || request.cell >= Activity_QX_LineHelper::kCells) return false;
    Activity_QX_LineHelper* card = Activity_QX_LineHelper::share();
    // The cell is marked before its symbol is read. The symbol alone decides the prize, so the
    // reply needs to carry nothing else.
    card->SetTheCard(request.cell, true);
    const int symbol = card->GetActivity_QX_LineReasult(request.cell);
    grant(Activity_QX_LineHelper::symbolPrize(symbol));
    return reply(LobbyReply::LineCard, IndexRecord{symbol});
}

bool ActivityDesk::onLinePrize(const LinePrizeRequest& request) {
    std::vector<Grid> cells;
    for (const auto [row, column] : request.cells) cells.push_back({row, column});
    const int64_t coins = Activity_QX_LineHelper::share()->GetLinePirze(request.kind, cells);
    // No coins means that the claim is refused: nothing is credited and no reply goes out.
    if (coins == 0) return false;
    credit(coins);
    return reply(LobbyReply::LinePrize, LinePrizeReply{coins});
}

bool ActivityDesk::onRedBag() {
    const std::array items = redBagItems(g_GlobalUnits.m_currentToll);
    const int outcome = drawIndex(kRedBagWeights);
    // With three items, outcomes 0 to 2 are rows of the table and 3 to 5 are coins. Outcome 4
    // gives factor 4 - 3 = 1, which is 80, so a cannon of 100 pays 8,000 coins.
    if (!hasRow(items, outcome)) {
        // The coins are paid with the draw, in its commit, whether or not a screen is left to show them.
        const int coins = m_server.getRealCannon() * kRedBagCoinFactors[outcome - items.size()];
        credit(coins, false);
        return reply(LobbyReply::RedBag, RedBagReply{.coins = coins});
    }
    grant(items[outcome]);
    return reply(LobbyReply::RedBag, redBagOf(items[outcome]));
}

bool ActivityDesk::onBlessBag() {
    Activity_QX_BlessBagHelper* bags = Activity_QX_BlessBagHelper::share();
    // A bag must be left beyond those already opened. It is then taken off the total before the
    // draw.
    if (bags->GetTotalBagCount() <= bags->GetOpenBagCont()) return false;
    bags->ReduceTotalBagCount(1);
    const SeaPrizeInfo prize = bags->GetRandBlessBagPrize();
    if (const int64_t coins = grant(prize)) reportUse(Usage::BlessBag, coins);
    // The count is added whatever the prize is, so five skill packs add 5 just as five coins
    // would.
    bags->AddBlessBagTotalScore(prize.count);
    return reply(LobbyReply::BlessBag, PrizeRecord{prize.type, prize.count});
}

// The tickets, the draw and its prize in one commit: the bag that the player then picks only shows what was drawn.
bool ActivityDesk::onSeaLottery(const IndexRecord& room) {
    // The subtraction is done in 64 bits, because an index near the lowest int would overflow
    // before the range check could refuse it. Once the check has passed, the casts to int lose
    // nothing.
    const int64_t grade = int64_t{room.index} - Activity_QX_SeaLotteryHelper::kFirstRoom;
    if (grade < 0 || grade >= Activity_QX_SeaLotteryHelper::kGrades) return false;
    const Activity_QX_SeaLotteryHelper& lottery = *Activity_QX_SeaLotteryHelper::share();
    // Payment comes first, and a refusal ends the request before anything is drawn.
    if (!lottery.payForDraw(static_cast<int>(grade))) return false;
    const ActivitySeaLotteryInfo prizes = lottery.getActivitySeaLotteryInfo(static_cast<int>(grade));
    const int result = lottery.getLotteryResult(static_cast<int>(grade));
    // One result picks the type and the count, so both lists must keep the same order.
    grant({prizes.type[result], prizes.count[result]});
    return reply(LobbyReply::SeaLottery, IndexRecord{result});
}

}  // namespace FishSpace
