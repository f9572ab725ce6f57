/*
 * Delivers a paid order or a gift card to the player and records the payment. An order passes
 * through the store, activity and coin-offer steps, which mostly act on shared helpers; the coins
 * of the order and its store goods are gathered and booked in one balance update. The VIP rebate
 * follows as a credit of its own, then the payment is counted, the saves are synced and the
 * screens are told. A card takes a shorter path, with its items granted after the balance update.
 * Payments are counted after that update because the count reads the new balance.
 */
#include "server/prizes/PurchaseDesk.h"

#include <algorithm>

#include "QX_GameView/base/GameScoreProxy.h"
#include "activity/crazypan/Activity_QX_CrazyPanHelper.h"
#include "activity/everydaypay/Activity_QX_EveryDayPay_QX_Helper.h"
#include "activity/festival/Activity_QX_FestivalHelper.h"
#include "activity/hub/HolidayActive_QX_Helper.h"
#include "activity/luckyegg/Activity_QX_LuckyEggHelper.h"
#include "activity/payback/Activity_QX_PayBackHelper.h"
#include "engine/storage/Files.h"
#include "foundation/bridge/JniSink.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/text/TextUtils.h"
#include "lobby/scene/Socket_QX_Sink.h"
#include "model/exchange/Exchange_QX_Helper.h"
#include "model/newplayer/NewPlayerActive_QX_Helper.h"
#include "model/offers/NewGiftPayHelper.h"
#include "model/offers/Store_QX_Helper.h"
#include "model/profile/UserClass_QX_Helper.h"
#include "model/save/Saturating.h"
#include "model/score/UserScore_QX_Helper.h"
#include "model/signin/DailyLand_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "server/control/FishControl_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/core/Reports.h"
#include "server/prizes/GoodsKind.h"
#include "store/orders/IDFA_QX_Helper.h"

namespace FishSpace {
namespace {

// What a yuan buys, for the VIP rebate.
constexpr int64_t kCoinsPerYuan = 10'000;
// Applies to orders of skill packs, whose rebate is paid in packs instead of coins.
constexpr int64_t kSkillPacksPerYuan = 2;

// Coin offers share one kind, and are told apart by the number of their pay-point code.
constexpr GoodsKind::Range kLimitedBagCodes{19, 6};
// The three ranges, 19 to 24, 28 to 29 and 41 to 49, must not overlap, because settleCoinOffer
// stops at the first that matches.
constexpr GoodsKind::Range kLuckyBagCodes{28, 2};
// Codes 41 to 49 become places 0 to 8 of the configured double marks.
constexpr GoodsKind::Range kDoublePackCodes{41, 9};

// The goods ids of the store's bags.
struct BagGoods {
    // Compared with the prize types of a StoreBag. The ids have gaps, so the table is searched and
    // not indexed, and an id without a row grants no item.
    int id;
    PropType prop;
    bool weeklyOnly = false;
};
// Stands apart from the table because coins are summed up in deliverBag and not granted as a prop.
constexpr int kCoinGoods = 99;
constexpr std::array<BagGoods, 12> kBagGoods{{
    {0, Prop_Skill4},
    {1, Prop_Skill1},
    {3, Prop_SkillBag, true},
    {4, Prop_BoxBomb0},
    {5, Prop_BoxBomb1},
    {6, Prop_BoxBomb2},
    {7, Prop_BoxBomb3},
    {14, Prop_SeaLottery, true},
    {57, Prop_Submarine0},
    {58, Prop_Submarine1},
    {59, Prop_Submarine2},
    {60, Prop_Skill3},
}};

void flyCoins(int64_t coins) {
    GameScoreProxy::share()->QX_flyScore(emType::Coins, coins, true);
}

// The sale is recorded before the notification goes out, so that a screen which reads the store on
// hearing it finds the bag sold.
void markBagSold(BagKind kind, int index, std::string_view notification) {
    Store_QX_Helper::share()->BuyBagById(kind, index);
    postNotification(notification);
}

// Changes the day from missed to paid; any other status is kept. The notification is posted in
// both cases.
void makeUpPayDay() {
    auto* days = Activity_QX_EveryDayPay_QX_Helper::share();
    const int day = days->GetSaveIndex();
    if (days->GetStatus(day) == kPayDayMissed) days->SetStatus(day, kPayDayPaid);
    postNotification("EveryDayPay_RetroActiveFinish");
}

}  // namespace

bool PurchaseDesk::OnPaySuccess(const PaySuccessRecord& order, uint16_t seat) {
    // Negative amounts are refused before anything is delivered, as they would take from the
    // balance.
    if (order.price < 0 || order.coins < 0 || order.pearls < 0) return false;
    // An order counts as a bot's when our own seat is not kOwnSeat and the server does not know
    // the order's seat as ours. Otherwise it goes on as the player's order.
    if (g_GlobalUnits.m_ownSeat != kOwnSeat && !m_server.isOwnSeat(seat)) return payBot(order, seat);

    reportMedal(MedalKind::Pay, order.price);
    // The sum is made in 64 bits, since the order's coins and a bag's coins could together exceed
    // an int.
    int64_t coins = int64_t{order.coins} + deliverStoreGoods(order.kind);
    deliverActivityGoods(order);
    settleCoinOffer(order);
    countTopUp(order);
    // Here the order's coins are a number of packs: an order with 30 grants 30 packs, and the sum
    // is reset to 0 so that they are not booked as coins too.
    if (order.kind == GoodsKind::SkillPacks) {
        grantProp(Prop_SkillBag, order.coins);
        Socket_QX_Sink::updateActiveFreeFlag();
        reportMedal(MedalKind::BuySkillPacks, order.price);
        coins = 0;
    }

    m_server.UpdateServerScore(coins, true, 0, order.pearls, 0, order.price);
    // The rebate has credited itself by now. It is added to the sum just so that the PayAddScore
    // notification names the whole gain.
    coins += payVipRebate(order);
    m_server.raiseCannonAfterGain();
    // An order with price 0 is delivered like the others but leaves no trace in the payment
    // counters below.
    if (order.price != 0) {
        Exchange_QX_Helper::share()->addPayMoney(order.price);
        countPayment(order.price);
        IDFA_QX_Helper::share()->statisticUserInfo();
    }
    // Comes after the grants and counters, so that one sync covers them all before the screens are
    // told.
    engine::Files::syncSaves();
    postNotification("UpdateHint");
    postNotification("PayAddScore", coins);
    return true;
}

// A bot gets pearls and coins and nothing else: no goods, rebate or payment count. An empty seat
// refuses the order.
bool PurchaseDesk::payBot(const PaySuccessRecord& order, uint16_t seat) {
    UserScoreStatus* bot = m_server.getOtherUserScore(seat);
    if (!bot) return false;
    bot->lPearl += order.pearls;
    m_server.addScore(seat, order.coins);
    return true;
}

// The ranges do not overlap, so a kind matches at most one branch; kind 40, for instance, is place
// 2 among the prop bags. Only prop bags return coins, and a kind without store goods returns 0.
int PurchaseDesk::deliverStoreGoods(int kind) {
    const Store_QX_Helper& store = *Store_QX_Helper::share();
    int coins = 0;
    if (kind == GoodsKind::FirstPay) {
        deliverFirstPay();
    } else if (const auto vipBag = GoodsKind::VipBags.indexOf(kind)) {
        deliverBag(store.getVIPBagInfo().bags[*vipBag], true);
        markBagSold(BagKind::Vip, *vipBag, "OnBuyVIPBag");
    } else if (const auto medalBag = GoodsKind::MedalBags.indexOf(kind)) {
        deliverBag(store.getFruitionBagInfo().bags[*medalBag], true);
        markBagSold(BagKind::Fruition, *medalBag, "OnBuyFruitionBag");
    } else if (const auto propBag = GoodsKind::PropBags.indexOf(kind)) {
        coins = deliverBag(store.getPropBagInfo().bags[*propBag], false);
        markBagSold(BagKind::Prop, *propBag, "OnBuyPropBag");
    } else if (const auto cannon = GoodsKind::Cannons.indexOf(kind)) {
        // The place on the page is added to the first cannon of the exchange, so kind 46 gives the
        // second one.
        VipLevel_QX_Helper::share()->getNewGun(VipLevel_QX_Helper::kFirstExchangeCannon + *cannon);
    } else if (const auto gift = GoodsKind::NewGifts.indexOf(kind)) {
        deliverNewGift(*gift);
    }
    return coins;
}

// The coins of a weekly bag are those of its order; a prop bag's order has none.
int PurchaseDesk::deliverBag(const StoreBag& bag, bool weekly) {
    int coins = 0;
    for (size_t slot = 0; slot < bag.prizeTypes.size(); ++slot) {
        const auto goods = std::ranges::find(kBagGoods, bag.prizeTypes[slot], &BagGoods::id);
        // Goods marked weeklyOnly are passed over in a prop bag. A count below 1 is harmless, as
        // grantProp ignores it.
        if (goods != kBagGoods.end() && (weekly || !goods->weeklyOnly)) grantProp(goods->prop, bag.prizeCounts[slot]);
        // Coin slots add up and stop at the limit of int instead of wrapping round. In a weekly
        // bag they are skipped, or its coins would be paid twice.
        if (bag.prizeTypes[slot] == kCoinGoods && !weekly) addSaturating(coins, bag.prizeCounts[slot]);
    }
    // This only shows the coins; OnPaySuccess books them from the returned sum.
    if (coins > 0) flyCoins(coins);
    return coins;
}

// The contents are fixed here and not read from the store. Any coins come from the order itself.
void PurchaseDesk::deliverFirstPay() {
    grantProp(Prop_SkillBag, 10);
    grantProp(Prop_Submarine0, 1);
    grantProp(Prop_BoxBomb0, 1);
    VipLevel_QX_Helper::share()->setFirstOne(true);
    postNotification("setFirstOneTrue");
    markBagSold(BagKind::Other, 0, "OnBuyNewPlayBag");
}

void PurchaseDesk::deliverNewGift(int index) {
    const NewGiftInfo gift = NewGiftPayHelper::getNewGiftInfo(index);
    // Types and counts are parallel lists, so both must have the same length and order.
    for (size_t i = 0; i < gift.propTypes.size(); ++i) grantProp(gift.propTypes[i], gift.propCounts[i]);
    NewGiftPayHelper::share()->buyNewGift(index);
}

void PurchaseDesk::settleCoinOffer(const PaySuccessRecord& order) {
    const std::string code = JniSink::getPaySign(order.kind, order.price, order.coins);
    // The two-letter prefix is cut off and the number behind it read: "kt20" gives 20, which is
    // place 1 of the limited bags. A number outside the three ranges changes nothing.
    const auto number = static_cast<int>(leadingNumber(code.substr(std::string_view("kt").size())));
    if (const auto bag = kLimitedBagCodes.indexOf(number)) {
        Store_QX_Helper::share()->BuyBagById(BagKind::Limited, *bag);
    } else if (kLuckyBagCodes.indexOf(number)) {
        grantProp(Prop_SkillBag, GoodsKind::kLuckyBagSkillPacks);
    } else if (const auto pack = kDoublePackCodes.indexOf(number)) {
        VipLevel_QX_Helper::share()->SetPayDoubleMark(*pack, Server_QX_Config::sharedCfg()->iPayDoubleMark[*pack]);
    }
}

// Kinds without a case fall through with nothing done, so it can be called for every order. The
// cases deliver by changing their activity's helper and then mostly post a notification for its
// screen.
void PurchaseDesk::deliverActivityGoods(const PaySuccessRecord& order) {
    NewPlayerActive_QX_Helper* newPlayer = NewPlayerActive_QX_Helper::share();
    switch (order.kind) {
        case GoodsKind::NewPlayerMakeUp:
            newPlayer->RetroActiveFinish(newPlayer->GetDayDex());
            return postNotification("NewPlayer_RetroActiveFinish");
        case GoodsKind::NewPlayerRedraw:
            newPlayer->FreshenFinish(newPlayer->GetDayDex());
            reportUse(Usage::NewPlayerRedraw);
            return postNotification("NewPlayer_FreshenFinish");
        case GoodsKind::PayDayMakeUp: return makeUpPayDay();
        case GoodsKind::SmallFestivalScore:
        case GoodsKind::MediumFestivalScore:
        case GoodsKind::LargeFestivalScore: {
            // Multiplied in 64 bits and then capped to int, so that a large price cannot wrap into
            // a negative score.
            const int score = saturated<int>(int64_t{order.price} * Activity_QX_FestivalHelper::kScorePerYuan);
            Activity_QX_FestivalHelper::share()->AddFestivalScore(score);
            return postNotification("PaySuccess_FestivalScore", score);
        }
        case GoodsKind::SignInMakeUp:
        case GoodsKind::LargeSignInMakeUp: return makeUpSignIn();
        case GoodsKind::CrazySpin:
            // Adds the turn to the helper from which ActivityDesk::onCrazyWheel takes its turns.
            Activity_QX_CrazyPanHelper::share()->AddRemainTimes_CrazyPan(1);
            return postNotification("AddRemainTimes_CrazyPan");
    }
}

void PurchaseDesk::makeUpSignIn() {
    DailyLand_QX_Helper* calendar = DailyLand_QX_Helper::share();
    // With no forgotten day to fill, nothing is granted and no reply is sent.
    if (!calendar->CheckForgetSign()) return;
    // FinishForgetSign does the signing and also returns the day, so it must be called once. The
    // task updates below come after it in order to see the filled day.
    const SeaPrizeInfo prize = DailyLand_QX_Helper::QX_GetNewSignPrizeInfo(calendar->FinishForgetSign() - 1);
    calendar->QX_UpdateContinuSignTask();
    calendar->QX_UpdateTotalSignTask();
    reportMedal(MedalKind::Purchase);
    const auto coins = static_cast<int32_t>(grant(prize));
    reply(LobbyReply::MakeUpSignIn, SignInReply{.coins = coins, .prizeType = prize.type, .prizeCount = prize.count});
}

// Only plain top-ups count for the activities that reward paying.
void PurchaseDesk::countTopUp(const PaySuccessRecord& order) {
    if (order.kind != GoodsKind::Coins && order.kind != GoodsKind::FirstPay && order.kind != GoodsKind::SkillPacks)
        return;
    Activity_QX_PayBackHelper::share()->PayMoney(order.price);
    Activity_QX_EveryDayPay_QX_Helper::share()->ActivityEveryPayMoney();

    NewPlayerActive_QX_Helper* newPlayer = NewPlayerActive_QX_Helper::share();
    newPlayer->QX_CheckNewPayerTask(NewPlayerTask::PayFirst);
    newPlayer->QX_CheckNewPayerTask(NewPlayerTask::PayAny);
    newPlayer->QX_SetPayMoney(1);
    // The lucky egg is narrower than the rest: it counts coin orders alone, and only while its
    // activity is open.
    if (order.kind == GoodsKind::Coins && HolidayActive_QX_Helper::share()->IsOpenHolidayActive(kActivityLuckyEgg)) {
        Activity_QX_LuckyEggHelper::share()->OnPaySuccess(order.price);
    }
}

int64_t PurchaseDesk::payVipRebate(const PaySuccessRecord& order) {
    // Price in yuan times a percentage gives hundredths of a yuan: 30 yuan at 5 percent are 150
    // fen, worth 15,000 coins or 3 packs. Dividing by 100 comes last, as doing it earlier would
    // round 150 down to 1 yuan. A packs rebate below one pack grants nothing.
    const int64_t fen = int64_t{order.price} * VipLevel_QX_Helper::share()->GetVipPayBack();
    if (fen <= 0) return 0;
    if (order.kind == GoodsKind::SkillPacks) {
        grantProp(Prop_SkillBag, saturated<int>(fen * kSkillPacksPerYuan / 100));
        Socket_QX_Sink::updateActiveFreeFlag();
        return 0;
    }
    const int64_t coins = fen * kCoinsPerYuan / 100;
    credit(coins);
    flyCoins(coins);
    return coins;
}

// Both callers update the balance first, so the fish control gets the balance with the purchase in
// it.
void PurchaseDesk::countPayment(int money) {
    UserClass_QX_Helper::share()->payMoney(money);
    FishControl_QX_Helper::share()->payFinish(money, Fishes_QX_ManageServer::getRealScore());
}

bool PurchaseDesk::onGrant(const GrantRecord& card) {
    // A negative payment counts as none, so the card still delivers but no payment is recorded.
    const int money = std::max(card.payMoney, 0);
    m_server.UpdateServerScore(card.coins, true, 0, 0, 0, money);
    if (money > 0) {
        countPayment(money);
        reportMedal(MedalKind::Pay, money);
        if (card.skillPacks > 0) reportMedal(MedalKind::BuySkillPacks, money);
        postNotification("ChangeUserInfo");
        postNotification("PayAddScore");
    }
    if (card.medalScore > 0) {
        MedalLevel_QX_Helper::share()->QX_AddMedalScore(card.medalScore);
        postNotification("onMedalLevelUp");
    }
    // Items are granted before the sync, so that they are saved together with the coins.
    grantCardItems(card);
    engine::Files::syncSaves();
    return reply(LobbyReply::Grant, card);
}

void PurchaseDesk::grantCardItems(const GrantRecord& card) {
    const auto grantGrades = [](PropType lowest, const auto& counts) {
        for (size_t grade = 0; grade < counts.size(); ++grade) {
            // Relies on the grades of a prop having consecutive values in PropType: the third
            // count of drills goes to Prop_Drill0 + 2.
            grantProp(static_cast<PropType>(lowest + grade), counts[grade]);
        }
    };
    grantProp(Prop_SkillBag, card.skillPacks);
    grantProp(Prop_SeaLottery, card.seaLotteryTickets);
    grantProp(Prop_Lottery, card.lotteryTickets);
    grantGrades(Prop_Drill0, card.drills);
    grantGrades(Prop_BoxBomb0, card.boxBombs);
    grantGrades(Prop_Submarine0, card.submarines);
    if (card.boxBombs[0] > 0) postNotification("UpdateBoxBombCount");
    Socket_QX_Sink::updateActiveFreeFlag();
}

}  // namespace FishSpace
