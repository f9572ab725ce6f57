/*
 * Counts kills per kind of fish against the targets of the current stage and moves the stages
 * through pending, done, box ready and box opened. AddHolidayFish() marks the stage done when the
 * counters are full, claimStage() readies its box and advances the step, and markBoxOpened() ends
 * it. The big box is readied when the last stage is claimed. Kills, statuses and step have to
 * agree, so they are cleared together in beginPeriod().
 */
#include "activity/fishoverlord/Activity_QX_FishOverlordHelper.h"

#include <algorithm>

#include "activity/common/Chance.h"
#include "model/inventory/Raffle_QX_Helper.h"
#include "model/save/Saturating.h"

namespace {

constexpr std::array<HolidayFishInfo, Activity_QX_FishOverlordHelper::kCounters> g_HolidayFishInfo{{
    {{6, 12, 24, 36, 58}},
    {{6, 12, 24, 36, 58}},
    {{6, 12, 24, 36, 58}},
    {{6, 12, 24, 36, 58}},
    {{3, 5, 7, 8, 10}},
}};

using BoxPrizes = std::array<Chance<SeaPrizeInfo>, 4>;

constexpr BoxPrizes kStageBoxPrizes{{
    {20, {kPrizeDrill0, 1}},
    {20, {kPrizeDrill1, 1}},
    {40, {kPrizeCoins3, 500000}},
    {20, {kPrizeSkillBag, 5}},
}};

constexpr BoxPrizes kBigBoxPrizes{{
    {25, {kPrizeBoxBomb2, 1}},
    {25, {kPrizeBoxBomb3, 1}},
    {25, {kPrizeDrill2, 1}},
    {25, {kPrizeCoins3, 500000}},
}};

constexpr SaveRange kHuntStatusRange{kHuntPending, kHuntBoxOpened};

}  // namespace

Activity_QX_FishOverlordHelper* Activity_QX_FishOverlordHelper::share() {
    static auto* instance = new Activity_QX_FishOverlordHelper;
    return instance;
}

Activity_QX_FishOverlordHelper::Activity_QX_FishOverlordHelper() : PeriodModel(kActivityFishOverlord, "FishOverlord") { load(); }

void Activity_QX_FishOverlordHelper::describe(SaveFields& f) {
    // A kind's kills stop at its stage's target, the last stage's the highest.
    for (int counter = 0; counter < kCounters; ++counter) {
        f(SaveFields::numberedKey("m_iHolidayFish", counter), m_kills[counter],
          {0, std::ranges::max(g_HolidayFishInfo[counter].targets)});
    }
    f("m_iHolidayFishStep", m_iHolidayFishStep, {0, kStages});
    f("m_iBigPrizeStatus", m_iBigPrizeStatus, kHuntStatusRange);
    f.wrapped("g_HolidayFishInfo", "iStatus", m_statuses, kHuntStatusRange);
}

void Activity_QX_FishOverlordHelper::beginPeriod() {
    m_kills = {};
    m_statuses = {};
    m_iHolidayFishStep = 0;
    m_iBigPrizeStatus = kHuntPending;
}

void Activity_QX_FishOverlordHelper::AddHolidayFish(int fishKind, int kills) {
    const int counter = firstRowWith(kFishKinds, fishKind);
    // firstRowWith() gives a negative row for a kind the hunt does not count, and such kills are
    // dropped unsaved.
    if (counter < 0 || !enterOpenPeriod()) return;
    // Surplus kills are lost: 5 of 6 plus 3 more gives 6, not 8.
    m_kills[counter] = std::clamp(saturatingSum(m_kills[counter], kills), 0, GetHolidayFish_QX_TaskCount(counter));
    if (CheckNextStep()) advanceRow(m_statuses, m_iHolidayFishStep, kHuntPending, kHuntDone);
    save();
}

BuyKillResult Activity_QX_FishOverlordHelper::buyKill(int counter) {
    // A closed hunt needs no more kills either, so no tickets are taken for nothing.
    if (!enterOpenPeriod() || GetHolidayFish(counter) >= GetHolidayFish_QX_TaskCount(counter)) {
        return BuyKillResult::TargetReached;
    }
    auto* raffle = Raffle_QX_Helper::share();
    // The check above has turned away counters outside the table, since both its sides are 0 for
    // them, so the index is valid here.
    if (raffle->getLotteryCount() < kKillPrices[counter]) return BuyKillResult::TooFewTickets;
    AddHolidayFish(kFishKinds[counter], 1);
    raffle->QX_addLottery(-kKillPrices[counter]);
    return BuyKillResult::Bought;
}

int Activity_QX_FishOverlordHelper::GetHolidayFish_QX_TaskCount(int counter) const {
    if (!hasRow(g_HolidayFishInfo, counter)) return 0;
    // After the last claim the step is 5, one past the targets, so the last column keeps serving.
    return g_HolidayFishInfo[counter].targets[std::min(m_iHolidayFishStep, kStages - 1)];
}

bool Activity_QX_FishOverlordHelper::CheckNextStep() const {
    if (m_iHolidayFishStep >= kStages) return true;
    for (int counter = 0; counter < kCounters; ++counter) {
        if (m_kills[counter] < GetHolidayFish_QX_TaskCount(counter)) return false;
    }
    return true;
}

void Activity_QX_FishOverlordHelper::AddHolidayFishStep() {
    QX_CheckActiveInit();
    m_iHolidayFishStep = std::min(m_iHolidayFishStep + 1, kStages);
    // The last stage's kills are kept, so a finished hunt goes on showing full counters such as
    // 58/58.
    if (m_iHolidayFishStep < kStages) m_kills = {};
    save();
}

bool Activity_QX_FishOverlordHelper::claimStage(int stage) {
    QX_CheckActiveInit();
    if (!advanceRow(m_statuses, stage, kHuntDone, kHuntBoxReady)) return false;
    // The statuses are compared by their enum order: above kHuntDone means that each stage is
    // claimed, whether or not its box is opened.
    if (std::ranges::min(m_statuses) > kHuntDone && m_iBigPrizeStatus == kHuntPending) {
        m_iBigPrizeStatus = kHuntBoxReady;
    }
    // This call saves, which also stores the big box status set above, so it has to come after it.
    AddHolidayFishStep();
    return true;
}

HolidayFishInfo Activity_QX_FishOverlordHelper::GetHolidayFish_QX_TaskPrize(int row) const {
    return {rowOrFirst(g_HolidayFishInfo, row).targets, rowOrFirst(m_statuses, row)};
}

void Activity_QX_FishOverlordHelper::SetBigPrizeStatus(int status) {
    m_iBigPrizeStatus = status;
    save();
}

void Activity_QX_FishOverlordHelper::markBoxOpened(int box) {
    if (box == kBigBox) {
        SetBigPrizeStatus(kHuntBoxOpened);
    } else {
        SetFish_QX_TaskStatus(box, kHuntBoxOpened);
    }
}

SeaPrizeInfo Activity_QX_FishOverlordHelper::GetFishOverlordPrizeInfo(int box) const {
    // Each call draws anew, so one opening needs a single call; the stage boxes share one table.
    return drawOutcome(box == kBigBox ? kBigBoxPrizes : kStageBoxPrizes);
}
