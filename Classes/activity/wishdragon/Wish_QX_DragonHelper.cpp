/*
 * Counts shots towards the day's dragon balls and draws wish prizes that have not been taken yet.
 * CheckAddShotCount drives the count: it filters by player class, starts a new day when due, and
 * turns enough shots into a ball. For the wish itself, GetLotteryResule only picks an id and
 * GetPrize marks it as taken, so a drawn prize stays open until GetPrize is called.
 */
#include "activity/wishdragon/Wish_QX_DragonHelper.h"

#include "activity/common/Chance.h"
#include "activity/common/Tiers.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "foundation/time/Date_QX_Helper.h"
#include "lobby/prize/PrizeType.h"
#include "model/common/Calendar.h"
#include "model/profile/UserClass_QX_Helper.h"
#include "model/save/Saturating.h"

namespace {

using ByPrize = std::array<int, Wish_QX_DragonHelper::kPrizes>;

constexpr std::array<int, 4> kWishingClasses{0, 1, 5, 8};
constexpr int kShotsPerBall = 1000;
constexpr int kShotsPerSave = 5;

constexpr int kPrizeOpen = 0;
constexpr int kPrizeTaken = 1;

struct WishPrize {
    PrizeType type;
    int count;
    int value;
};

// The position is the prize id, which also indexes the weights and m_prizeStatus, so reordering
// the rows would change what saved statuses refer to.
constexpr std::array<WishPrize, Wish_QX_DragonHelper::kPrizes> kWishPrizes{{
    {kPrizeCoins0, 30000, 30000},
    {kPrizeCoins0, 2000, 2000},
    {kPrizeDrill1, 1, 20000},
    {kPrizeCoins0, 100000, 100000},
    {kPrizeBoxBomb0, 1, 25000},
    {kPrizeCoins0, 5000, 5000},
    {kPrizeSubmarine0, 1, 10000},
    {kPrizeSkillBag, 2, 0},
    {kPrizeCoins0, 3000, 3000},
    {kPrizeDrill2, 1, 200000},
    {kPrizeCoins0, 800, 800},
    {kPrizeDrill1, 1, 20000},
}};

// By WishKind.
constexpr std::array<ByPrize, 3> kWishWeights{{
    {0, 5000, 20, 0, 20, 50, 0, 20, 50, 0, 50, 20},
    {0, 20, 50, 0, 50, 20, 0, 5000, 20, 0, 20, 50},
    {15, 5000, 80, 5, 80, 80, 15, 80, 80, 5, 80, 80},
}};

}  // namespace

Wish_QX_DragonHelper* Wish_QX_DragonHelper::share() {
    static auto* instance = new Wish_QX_DragonHelper;
    return instance;
}

Wish_QX_DragonHelper::Wish_QX_DragonHelper() : SavedModel("WishDragon.dat") {
    keepChecked();
    load();
}

void Wish_QX_DragonHelper::describe(SaveFields& f) {
    f("m_iShotCount", m_shots, kNotNegative);
    f("m_bShowDragonBall", m_showDragonBall);
    f("m_iSignTime", m_signTime);
    f("m_iWish_QX_DragonCount", m_balls, {0, kBallsPerDay});
    f("m_iPrizeStatus", m_prizeStatus, {kPrizeOpen, kPrizeTaken});
}

void Wish_QX_DragonHelper::CheckAddShotCount(int shots) {
    if (firstRowWith(kWishingClasses, UserClass_QX_Helper::share()->getTypeByLast()) < 0) {
        // A count of 0 means there is nothing to close, so the notification goes out once and not
        // with every shot.
        if (m_shots == 0) return;
        postNotification("CloseDragonBall");
        InitShotCount();
        return;
    }
    // A stay that runs across midnight keeps the old day until its next ball.
    if (m_shots == 0) InitWish_QX_DragonCount();
    // The last ball set the count back to 0, so later calls keep reaching the day check above, and
    // a new day opens the counting again.
    if (m_balls >= kBallsPerDay) return;

    addSaturating(m_shots, shots);
    if (m_shots % kShotsPerSave == 0) save();
    if (m_shots >= kShotsBeforeBar) postNotification("ShowDragonBall");
    // Each ball costs 1000 shots more than the one before, on top of kShotsBeforeBar: 1000 for the
    // first, 2000 for the second.
    if (m_shots - kShotsBeforeBar >= shotsForNextBall()) {
        ++m_balls;
        // Saves as well, so the new ball must be added before this call to be stored with the
        // cleared count.
        InitShotCount();
    }
}

void Wish_QX_DragonHelper::InitShotCount() {
    m_shots = 0;
    save();
}

int Wish_QX_DragonHelper::shotsForNextBall() const {
    return kShotsPerBall * (m_balls + 1);
}

void Wish_QX_DragonHelper::InitWish_QX_DragonCount() {
    const int64_t now = Date_QX_Helper::GetWebTime();
    // The same day, or a clock that has gone back, keeps the balls and the taken prizes.
    if (calendarDaysBetween(m_signTime, now) <= 0) return;
    m_balls = 0;
    m_shots = 0;
    m_signTime = static_cast<uint32_t>(now);
    m_prizeStatus = {};
}

int Wish_QX_DragonHelper::GetLotteryResule(int kind) const {
    ByPrize weights = rowOrFirst(kWishWeights, kind);
    for (int id = 0; id < kPrizes; ++id) {
        // Works on a copy of the weights. For kind 0, taking prize 1 removes 5000 of 5230 and
        // leaves 230 shared by the others. When nothing with a weight is left, the first open
        // prize is given, even one whose weight is 0.
        if (m_prizeStatus[id] == kPrizeTaken) weights[id] = 0;
    }
    return std::ranges::max(weights) > 0 ? drawIndex(weights) : GetStartPos();
}

void Wish_QX_DragonHelper::GetPrizeInfoByID(int id, int& type, int& count, int& value) const {
    // An unknown id leaves the three outputs untouched, so the caller should set them beforehand.
    if (!hasRow(kWishPrizes, id)) return;
    type = kWishPrizes[id].type;
    count = kWishPrizes[id].count;
    value = kWishPrizes[id].value;
}

int Wish_QX_DragonHelper::GetPrizeStatusByID(int id) const {
    // An id that does not exist counts as taken.
    return rowOr(m_prizeStatus, id, kPrizeTaken);
}

void Wish_QX_DragonHelper::GetPrize(int id) {
    if (advanceRow(m_prizeStatus, id, kPrizeOpen, kPrizeTaken)) save();
}

int Wish_QX_DragonHelper::GetStartPos() const {
    // With every prize taken the search finds no row, and the position falls back to 0.
    return std::max(firstRowWith(m_prizeStatus, kPrizeOpen), 0);
}

void Wish_QX_DragonHelper::SetShowDragonBall(bool show) {
    m_showDragonBall = show;
    save();
}
