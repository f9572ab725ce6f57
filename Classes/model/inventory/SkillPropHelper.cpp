/*
 * Holds the player's items in two arrays, one for skill charges and one for the other items by
 * PropType, and saves nearly every change at once. AddProp is the common way in: it changes a
 * counter here or passes the amount to the helper that owns it. Torpedoes go through two stages,
 * launchTorpedo and then spendTorpedo, with the ones in flight subtracted from the count shown.
 * The drill exchange builds on the same calls and renews its daily allowance whenever it is asked
 * about.
 */
#include "model/inventory/SkillPropHelper.h"

#include "foundation/notify/Notification_QX_Center.h"
#include "foundation/time/Date_QX_Helper.h"
#include "lobby/scene/Socket_QX_Sink.h"
#include "model/common/Calendar.h"
#include "model/common/Tables.h"
#include "model/exchange/Exchange_QX_Helper.h"
#include "model/inventory/Raffle_QX_Helper.h"
#include "model/save/Saturating.h"

namespace {

constexpr int kFirstSkillCharges = 3;
constexpr int kFirstSeaLotteryTickets = 5;

// Indexed by skill number, with row 0 standing in for numbers outside the table. Skill 5, for
// example, finds Prop_Skill4 and so uses the same charges as skill 2.
constexpr std::array kCounterBySkill{Prop_Skill4, Prop_Skill1, Prop_Skill4, Prop_Skill3,
                                     Prop_Skill4, Prop_Skill4, Prop_Skill6};
constexpr std::array kPackageContents{Prop_Skill4, Prop_Skill1, Prop_Skill3};

struct DrillExchange {
    PropType given;
    PropType received;
    int timesPerDay;
    int ticketStep;  // What the day's first exchange costs, and each further one more.
};

constexpr std::array<DrillExchange, 2> kDrillExchanges{{
    {Prop_Drill0, Prop_Drill1, 10, 5},
    {Prop_Drill1, Prop_Drill2, 5, 10},
}};
constexpr std::array<int32_t, 2> kDrillExchangesPerDay{kDrillExchanges[0].timesPerDay, kDrillExchanges[1].timesPerDay};
constexpr int kDrillsPerExchange = 10;

bool isSkill(PropType type) {
    return type >= Prop_Skill4 && type <= Prop_Skill3;
}

bool isTorpedo(PropType type) {
    return type >= Prop_BoxBomb0 && type <= Prop_BoxBomb3;
}

void announceCount(PropType type) {
    if (type >= Prop_Submarine0 && type <= Prop_Submarine2) postNotification("UpdateSubmareneCount");
    if (isTorpedo(type)) postNotification("UpdateBoxBombCount");
}

}  // namespace

SkillPropHelper* SkillPropHelper::share() {
    static auto* instance = new SkillPropHelper;
    return instance;
}

// The starting stock is set before the load, so a player without a file keeps it, and it is then
// written out at once.
SkillPropHelper::SkillPropHelper() : SavedModel("SkillPropInfo.dat"), m_iDirllExchangeCount(kDrillExchangesPerDay) {
    m_skillCounts.fill(kFirstSkillCharges);
    m_propCounts[Prop_SeaLottery] = kFirstSeaLotteryTickets;
    keepChecked();
    if (load() == LoadResult::Missing) save();
}

void SkillPropHelper::describe(SaveFields& f) {
    f.numbered("iSkillId", m_skillCounts, kAmount);
    f.numbered("g_PropInfo", m_propCounts, kAmount);
    f("m_iLotterySeaScore", m_iLotterySeaScore, kAmount);
    f("m_iDirllExchangeTime", m_iDirllExchangeTime, kStoredTimeRange);
    // Both kinds share the wider limit of 10 here; GetDirllExchangeCount cuts kind 1 down to its
    // own 5.
    f.numbered("m_iDirllExchangeCount_", m_iDirllExchangeCount, {0, kDrillExchangesPerDay[0]});
}

int SkillPropHelper::GetSkillCount(int skill) const {
    return m_skillCounts[rowOrFirst(kCounterBySkill, skill)];
}

void SkillPropHelper::UseSkill(int skill) {
    if (const int count = GetSkillCount(skill); count > 0) SetSkill(skill, count - 1);
}

void SkillPropHelper::SetSkill(int skill, int count) {
    SetProp(rowOrFirst(kCounterBySkill, skill), count);
}

void SkillPropHelper::AddSkill(int skill) {
    AddProp(rowOrFirst(kCounterBySkill, skill), 1);
}

void SkillPropHelper::AddSkillPackge(int count) {
    for (const PropType skill : kPackageContents) addSaturating(m_skillCounts[skill], count);
    save();
    Socket_QX_Sink::updateActiveFreeFlag();
}

// Skill charges and lottery tickets live outside m_propCounts, so they are answered first. For
// torpedoes the result is what can still be launched: 5 stored with 1 in flight gives 4.
int SkillPropHelper::GetPropCount(PropType type) const {
    if (isSkill(type)) return m_skillCounts[type];
    if (type == Prop_Lottery) return Raffle_QX_Helper::share()->getLotteryCount();
    return rowOrZero(m_propCounts, type) - inFlight(type);
}

PropInfo SkillPropHelper::GetPropInfo(int row) const {
    if (!hasRow(m_propCounts, row)) row = 0;
    const auto type = static_cast<PropType>(row);
    return {type, m_propCounts[row] - inFlight(type)};
}

int32_t SkillPropHelper::inFlight(PropType type) const {
    return isTorpedo(type) ? m_torpedoesInFlight[type - Prop_BoxBomb0] : 0;
}

bool SkillPropHelper::launchTorpedo(int grade) {
    const auto type = static_cast<PropType>(Prop_BoxBomb0 + grade);
    // This check also guards the index below: a grade outside 0 to 3 gives a type that is no
    // torpedo.
    if (!isTorpedo(type) || GetPropCount(type) < 1) return false;
    ++m_torpedoesInFlight[grade];
    announceCount(type);
    return true;
}

void SkillPropHelper::spendTorpedo(int grade) {
    if (!hasRow(m_torpedoesInFlight, grade) || m_torpedoesInFlight[grade] < 1) return;
    // The hold is released before the stored count drops, so the notification from UseProp finds
    // both settled. With 5 stored and 1 in flight the count shown is 4, and it is still 4
    // afterwards.
    --m_torpedoesInFlight[grade];
    UseProp(static_cast<PropType>(Prop_BoxBomb0 + grade));
}

bool SkillPropHelper::UseProp(PropType type) {
    if (rowOrZero(m_propCounts, type) < 1) return false;
    --m_propCounts[type];
    save();
    announceCount(type);
    return true;
}

void SkillPropHelper::SetProp(PropType type, int count) {
    count = std::max(count, 0);
    if (isSkill(type)) {
        m_skillCounts[type] = count;
    } else if (hasRow(m_propCounts, type)) {
        m_propCounts[type] = type == Prop_Lottery ? GetPropCount(Prop_Lottery) : count;
    }
    save();
}

// A negative count takes items away, which ExchangeDirll relies on for tickets and drills. Skill
// charges ignore counts below 1 and go down through UseSkill or SetSkill instead.
void SkillPropHelper::AddProp(PropType type, int count) {
    if (isSkill(type)) {
        if (count < 1) return;
        addSaturating(m_skillCounts[type], count);
        save();
        Socket_QX_Sink::updateActiveFreeFlag();
    } else if (type == Prop_Lottery) {
        Raffle_QX_Helper::share()->QX_addLottery(count);
    } else if (type == Prop_RScore) {
        Exchange_QX_Helper::share()->addRScore(count);
    } else if (type == Prop_SkillBag) {
        AddSkillPackge(count);
    } else if (hasRow(m_propCounts, type)) {
        addSaturating(m_propCounts[type], count);
        save();
        announceCount(type);
    }
}

void SkillPropHelper::AddProp(PrizeType type, int count) {
    // The two kinds with numbers of their own are translated first; the cast is valid just for the
    // kinds that share their number with an item.
    if (type == kPrizeSkillBag) {
        AddProp(Prop_SkillBag, count);
    } else if (type == kPrizeRScore) {
        AddProp(Prop_RScore, count);
    } else if (type <= kPrizeTreasureTicket) {
        AddProp(static_cast<PropType>(type), count);
    }
}

void SkillPropHelper::AddLotterySeaScore(int64_t score) {
    addSaturating(m_iLotterySeaScore, score);
    save();
}

// Renews both allowances together and stamps the time, so further calls on the same server day
// change nothing.
bool SkillPropHelper::CheckExchangeDirll() {
    if (!isAnotherServerDay(m_iDirllExchangeTime)) return false;
    m_iDirllExchangeTime = Date_QX_Helper::GetWebTime();
    m_iDirllExchangeCount = kDrillExchangesPerDay;
    save();
    return true;
}

int SkillPropHelper::GetDirllExchangeCount(int kind, int& cost) {
    CheckExchangeDirll();
    cost = 0;
    if (!hasRow(kDrillExchanges, kind)) return 0;
    const DrillExchange& exchange = kDrillExchanges[kind];
    const int left = std::min(m_iDirllExchangeCount[kind], exchange.timesPerDay);
    // The price climbs with the exchanges already made today. Kind 0 with 8 of 10 left costs 5 *
    // (10 - 8 + 1) = 15 tickets; with all 10 left it costs 5.
    cost = exchange.ticketStep * (exchange.timesPerDay - left + 1);
    return left;
}

void SkillPropHelper::ExchangeDirll(int kind) {
    if (kind != 0) kind = 1;
    int cost = 0;
    // The call also fills in the cost and may start a new day, so it has to come before the
    // payment. The lowered count is not saved here but by the AddProp calls that follow.
    m_iDirllExchangeCount[kind] = std::max(GetDirllExchangeCount(kind, cost) - 1, 0);
    AddProp(Prop_SeaLottery, -cost);
    AddProp(kDrillExchanges[kind].given, -kDrillsPerExchange);
    AddProp(kDrillExchanges[kind].received, 1);
}
