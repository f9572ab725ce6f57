/*
 * Turns the total money paid into a VIP level by looking it up in a table of thresholds, and reads
 * most of the privileges from tables indexed by that level. The level itself is not saved: it is
 * worked out from m_iPayMoney at each call, so a change made through setPayMoney shows at once in
 * rewards, multipliers and cannons. What is saved is what the level cannot tell, such as which
 * rewards are claimed and which cannons have been put on. Most setters write the file immediately.
 */
#include "model/vip/VipLevel_QX_Helper.h"

#include "QX_GameView/match/model/InMatch.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/time/Date_QX_Helper.h"
#include "model/common/Draw.h"
#include "model/common/Tables.h"
#include "model/save/Saturating.h"
#include "store/orders/IDFA_QX_Helper.h"

namespace {

// One slot for each level from 0 to kTopLevel, so a level from getVipLevel() can index these
// tables directly.
template <typename T>
using ByLevel = std::array<T, VipLevel_QX_Helper::kTopLevel + 1>;

// The total payment at which each level begins, in ascending order. With 50 paid the level is 2,
// since 30 is reached and 198 is not, and getNextMoney() gives 198 - 50 = 148.
constexpr ByLevel<int> kMoney{0, 1, 30, 198, 298, 588, 1098, 1998, 3298, 5898, 10800};
// A zero means that the level has no top-up: CheckVipInitScore() then stays false, as it does for
// levels 0 and 1.
constexpr ByLevel<int> kDailyTopUp{0, 0, 10000, 10000, 10000, 100000, 300000, 500000, 1000000, 2000000, 3000000};
constexpr ByLevel<int> kFirstMultiple{1, 1, 1, 2, 3, 4, 5, 6, 8, 10, 20};
constexpr ByLevel<int> kPayBackPercent{0, 0, 10, 20, 25, 30, 40, 50, 60, 80, 100};
// Holds VIP styles only. Two levels can share one, as levels 3 and 4 do with style 2, so a new
// level does not always bring a new cannon.
constexpr ByLevel<int> kBestCannon{0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5};

constexpr ByLevel<VipRewardInfo> kRewards{{
    {0, 0, 0, 0, 0},
    {1, 3000, 0, 0, 5},
    {2, 30000, 0, 0, 5},
    {3, 100000, 0, 0, 7},
    {4, 200000, 0, 0, 9},
    {5, 300000, 0, 0, 11},
    {6, 500000, 0, 0, 13},
    {7, 1000000, 0, 0, 15},
    {8, 1500000, 0, 0, 17},
    {9, 2000000, 0, 0, 19},
    {10, 5000000, 0, 0, 20},
}};

// The levels at which the privileges begin.
constexpr int kAutoFireLevel = 2;
constexpr int kHeadFrameLevel = 2;
constexpr int kDoubleMedalsLevel = 4;
constexpr int kDoubleSkillTimeLevel = 4;
// Indexed by the kind passed to GetVipTotalSignMultiple(): kind 0 doubles from level 3, kind 1
// from level 6.
constexpr std::array<int, 2> kDoubleTotalSignLevels{3, 6};

constexpr int kLongerSkill = 1;
constexpr int kRivalVipCannonPercent = 81;

bool isExchangeCannon(int style) {
    return style >= VipLevel_QX_Helper::kFirstExchangeCannon && style < VipLevel_QX_Helper::kCannonStyleCount;
}

}  // namespace

VipLevel_QX_Helper* VipLevel_QX_Helper::share() {
    // Created on first use and never deleted, so the pointer stays valid until the process ends.
    static auto* instance = new VipLevel_QX_Helper;
    return instance;
}

VipLevel_QX_Helper::VipLevel_QX_Helper() : SavedModel("VipLevel.dat") {
    // These two arrays have no initial value in the class, so they must be filled before load()
    // puts the saved values over them.
    m_bReceive.fill(true);
    m_bShowVipGun.fill(true);
    keepChecked();
    load();

    // Levels reached before the file knew of rewards do not pay in arrears.
    if (std::exchange(m_bFirstVipGet, false)) {
        // With 198 paid, slots 1 to 3 become claimed, while higher levels stay open for when they
        // are reached. The save also stores the cleared m_bFirstVipGet, which keeps this from
        // running again.
        std::fill_n(m_bReceive.begin() + 1, getVipLevel(), false);
        save();
    }
}

// The keys are the names in the saved file, so renaming one loses its stored value. m_seatCannons
// is left out and lasts only as long as the process.
void VipLevel_QX_Helper::describe(SaveFields& f) {
    f("m_iPayMoney", m_iPayMoney, kAmount);
    f("m_bFirst", m_bFirst);
    f("m_iQuickPayMoneyScore", m_iQuickPayMoneyScore, kAmount);
    f("m_iCloseTimesScore", m_iCloseTimesScore, kAmount);
    f.numbered("m_strReceiveDay", m_strReceiveDay);
    f.wrapped("m_bReceive", "i", m_bReceive);
    f.wrapped("m_bShowVipGun", "i", m_bShowVipGun);
    f.wrapped("m_bGetNewGun", "i", m_bGetNewGun);
    f("m_iCannonLevel", m_iCannonLevel, {0, kCannonStyleCount - 1});
    f("m_bFirstVipGet", m_bFirstVipGet);
    f("m_strVipIntiScoreDay", m_strVipIntiScoreDay);
    f("m_bShowPop", m_bShowPop);
    f("m_iBossScore", m_iBossScore, kAmount);
    f.wrapped("m_iPayDoubleMark", "i", m_iPayDoubleMark);
}

int VipLevel_QX_Helper::getVipLevel(int money) {
    return levelReached(kMoney, money);
}

int VipLevel_QX_Helper::getNextVipLevel() const {
    // The cap keeps the result a valid index: at level 10 it answers 10 again.
    return std::min(getVipLevel() + 1, kTopLevel);
}

int VipLevel_QX_Helper::getNextMoney() const {
    return getVipLevel() == kTopLevel ? 0 : kMoney[getNextVipLevel()] - m_iPayMoney;
}

int VipLevel_QX_Helper::getMoneyByLevel(int level) {
    return rowOrZero(kMoney, level);
}

// Takes the new total, not an addition to it. An unchanged total neither writes the file nor
// reports a statistic.
void VipLevel_QX_Helper::setPayMoney(int money) {
    if (money == m_iPayMoney) return;
    m_iPayMoney = money;
    save();
    IDFA_QX_Helper::share()->QX_statisticAveragePay();
}

const VipRewardInfo* VipLevel_QX_Helper::getReward(int level) {
    return hasRow(kRewards, level) ? &kRewards[level] : nullptr;
}

VipRewardState VipLevel_QX_Helper::isReceive(int level) const {
    // Runs before the array access, and since getVipLevel() is at most the top level it also keeps
    // the index in range.
    if (level < 1 || level > getVipLevel()) return VipRewardState::NotReached;
    return m_bReceive[level] ? VipRewardState::Open : VipRewardState::Claimed;
}

bool VipLevel_QX_Helper::CheckVipReceive() const {
    // Starts at slot 1 because slot 0 belongs to no reward and is filled with true, which would
    // report an open reward to everybody. At level 0 the range is empty and the answer is false.
    return std::any_of(m_bReceive.begin() + 1, m_bReceive.begin() + 1 + getVipLevel(), std::identity());
}

const VipRewardInfo* VipLevel_QX_Helper::receiveReward(int level, bool take) {
    // Level 0 has a row of zeros in kRewards, so getReward() alone would not turn it away.
    if (level < 1) return nullptr;
    if (take) {
        if (isReceive(level) != VipRewardState::Open) return nullptr;
        // Marked and saved before the reward is handed out, so a second claim of the same level
        // gets null. Without `take` nothing changes, and levels not yet reached can be looked up
        // too.
        m_bReceive[level] = false;
        save();
    }
    return getReward(level);
}

bool VipLevel_QX_Helper::CheckVipInitScore() const {
    // A web time of 0 counts as not known, and nothing is due until it is.
    return Date_QX_Helper::GetWebTime() != 0 && Date_QX_Helper::GetDay() != m_strVipIntiScoreDay &&
           GetVipInitScore() > 0;
}

int64_t VipLevel_QX_Helper::GetVipInitScore() const {
    return kDailyTopUp[getVipLevel()];
}

// The caller gives the coins first and then calls this. Until then CheckVipInitScore() keeps
// answering that the top-up is due.
void VipLevel_QX_Helper::SaveVipInitScoreDay() {
    m_strVipIntiScoreDay = Date_QX_Helper::GetDay();
    save();
}

int VipLevel_QX_Helper::GetVipReceiveFirstMultiple() const {
    return kFirstMultiple[getVipLevel()];
}

int VipLevel_QX_Helper::GetVipPayBack() const {
    return kPayBackPercent[getVipLevel()];
}

int VipLevel_QX_Helper::GetVipMedalTaskMultiple() const {
    return getVipLevel() >= kDoubleMedalsLevel ? 2 : 1;
}

int VipLevel_QX_Helper::GetVipSkillTimeMultiple(int skill) const {
    return skill == kLongerSkill && getVipLevel() >= kDoubleSkillTimeLevel ? 2 : 1;
}

int VipLevel_QX_Helper::GetVipTotalSignMultiple(int kind) const {
    return hasRow(kDoubleTotalSignLevels, kind) && getVipLevel() >= kDoubleTotalSignLevels[kind] ? 2 : 1;
}

bool VipLevel_QX_Helper::CheckAutoFire() const {
    return getVipLevel() >= kAutoFireLevel;
}

bool VipLevel_QX_Helper::CheckVipHead() const {
    return getVipLevel() >= kHeadFrameLevel;
}

bool VipLevel_QX_Helper::IsGetNewGun(int style) const {
    // Exchange cannons depend on their saved flag alone, the other styles on the level alone. A
    // negative style or one past the last is not owned.
    if (isExchangeCannon(style)) return m_bGetNewGun[style];
    return style >= 0 && style <= GetCannonLevel(getVipLevel());
}

void VipLevel_QX_Helper::getNewGun(int style) {
    if (!isExchangeCannon(style)) return;
    m_bGetNewGun[style] = true;
    save();
}

bool VipLevel_QX_Helper::CheckChangeCannonVip(int style) const {
    // Exchange styles pass whatever the level; whether the player has obtained one is answered by
    // IsGetNewGun().
    return inMatch() || style >= kFirstExchangeCannon || style <= GetCannonLevel(getVipLevel());
}

int VipLevel_QX_Helper::GetCannonLevel(int vip) {
    return kBestCannon[std::clamp(vip, 0, kTopLevel)];
}

// Although it reads like a getter, it clears flags and may save. At level 5 the best style is 3:
// if 2 and 3 are still new and style 1 is worn, the result is 3. On the next call no flag is left,
// so a lower style chosen since then stands. A worn exchange style is higher than any VIP style
// and is kept.
int VipLevel_QX_Helper::GetInitCannonLevel() {
    bool changed = false;
    for (int style = 0; style <= GetCannonLevel(getVipLevel()); ++style) {
        if (!std::exchange(m_bShowVipGun[style], false)) continue;
        m_iCannonLevel = std::max(m_iCannonLevel, style);
        changed = true;
    }
    if (changed) save();
    return m_iCannonLevel;
}

void VipLevel_QX_Helper::SetCurrenCannonLevel(uint16_t seat, int style) {
    if (seat >= kSeatCount) return;
    if (!hasRow(m_bShowVipGun, style)) style = 0;
    // Other seats are kept in memory only; just the player's own choice reaches the file.
    if (seat != g_GlobalUnits.m_ownSeat) {
        m_seatCannons[seat] = style;
        return;
    }
    // A style chosen by hand counts as put on, so GetInitCannonLevel() will not bring it back
    // later.
    m_bShowVipGun[style] = false;
    m_iCannonLevel = style;
    save();
}

int VipLevel_QX_Helper::GetCurrenCannonLevel(uint16_t seat) const {
    return seat == g_GlobalUnits.m_ownSeat ? m_iCannonLevel : rowOrZero(m_seatCannons, seat);
}

int VipLevel_QX_Helper::GetRandCannon(int vip) {
    return drawBelow(100) < kRivalVipCannonPercent ? rowOrZero(kBestCannon, vip) : 0;
}

void VipLevel_QX_Helper::setFirstOne(bool paid) {
    m_bFirst = paid;
    save();
}

void VipLevel_QX_Helper::setQuickPayMoneyScore(int score) {
    m_iQuickPayMoneyScore = score;
    save();
}

void VipLevel_QX_Helper::setCloseTimesScore(int score) {
    m_iCloseTimesScore = score;
    save();
}

void VipLevel_QX_Helper::AddBossScore(int64_t score) {
    addSaturating(m_iBossScore, score);
    save();
    // Posted last, so that listeners read the new total.
    postNotification("AddBossScore");
}

void VipLevel_QX_Helper::EmptyBossScore() {
    m_iBossScore = 0;
    save();
}

// The marks start at 0 and have to rise for a new offer: with 2 stored, a configured 3 offers the
// double again, and after SetPayDoubleMark(point, 3) it does not.
bool VipLevel_QX_Helper::IsPayDoubleAgain(int point, int mark) const {
    return hasRow(m_iPayDoubleMark, point) && m_iPayDoubleMark[point] < mark;
}

void VipLevel_QX_Helper::SetPayDoubleMark(int point, int mark) {
    if (!hasRow(m_iPayDoubleMark, point)) return;
    m_iPayDoubleMark[point] = mark;
    save();
}
