/*
 * Keeps one day's counters for the bags and saves them after each change. Shots feed the spent
 * coins, which turn into earned bags; opening raises a separate count, so the bags still to open
 * are earned less opened. A new day or a new activity period clears all four counters.
 */
#include "activity/blessbag/Activity_QX_BlessBagHelper.h"

#include <array>

#include "activity/common/Chance.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "foundation/time/Date_QX_Helper.h"
#include "model/save/Saturating.h"

namespace {

// The first figures add up to 100; keep that sum when changing a prize's share.
constexpr std::array<Chance<SeaPrizeInfo>, 7> kBagPrizes{{
    {10, {kPrizeLotteryTicket, 5}},
    {20, {kPrizeSubmarine0, 1}},
    {20, {kPrizeCoins3, 10000}},
    {10, {kPrizeCoins3, 20000}},
    {10, {kPrizeBoxBomb0, 1}},
    {10, {kPrizeCoins3, 50000}},
    {20, {kPrizeDrill1, 1}},
}};

}  // namespace

Activity_QX_BlessBagHelper* Activity_QX_BlessBagHelper::share() {
    // Never deleted, so the pointer stays good until the process ends.
    static auto* instance = new Activity_QX_BlessBagHelper;
    return instance;
}

Activity_QX_BlessBagHelper::Activity_QX_BlessBagHelper() : PeriodModel(kActivityBlessBag, "BlessBag") { load(); }

void Activity_QX_BlessBagHelper::describe(SaveFields& f) {
    f("m_iBlessBagExpendScore", m_today.spent, kNotNegative);
    f("m_iBlessBagTotalScore", m_today.prizeSum, kNotNegative);
    f("m_iTotalBagCount", m_today.earned, {0, kBagsPerDay});
    f("m_iOpenBagCont", m_today.opened, {0, kBagsPerDay});
    f("m_iDate", m_iDate);
}

bool Activity_QX_BlessBagHelper::UpdateActiveInit() {
    // A fresh save holds date 0, which is not today, so the first call resets and stamps the day.
    if (Date_QX_Helper::CheckSameDate(m_iDate)) return false;
    m_today = {};
    m_iDate = static_cast<uint32_t>(Date_QX_Helper::GetSystemSecond());
    save();
    return true;
}

void Activity_QX_BlessBagHelper::CheckBlessBag(int coins) {
    if (!enterOpenPeriod()) return;
    // The day must turn before the coins are added, or the reset would wipe this shot or
    // yesterday's total would take it.
    UpdateActiveInit();
    if (m_today.earned < kBagsPerDay) {
        addSaturating(m_today.spent, coins);
        // The remainder carries over: 1,490,000 + 20,000 earns one bag and leaves 10,000.
        if (m_today.spent >= kCoinsPerBag) {
            m_today.spent -= kCoinsPerBag;
            ++m_today.earned;
        }
        postNotification("ToTaskFinish");
    } else {
        // With the day's ten bags earned, further shots count for nothing and any remainder is
        // dropped.
        m_today.spent = 0;
    }
    save();
}

void Activity_QX_BlessBagHelper::ReduceTotalBagCount(int bags) {
    // A bag opened after the activity has closed counts too, or the same bag could be opened without end.
    enterOpenPeriod();
    addSaturating(m_today.opened, bags);
    save();
}

SeaPrizeInfo Activity_QX_BlessBagHelper::GetRandBlessBagPrize() const { return drawOutcome(kBagPrizes); }

void Activity_QX_BlessBagHelper::AddBlessBagTotalScore(int count) {
    if (!enterOpenPeriod()) return;
    if (m_today.earned < kBagsPerDay) addSaturating(m_today.prizeSum, count);
    save();
}

// Coins to the next bag, in ten-thousands.
int Activity_QX_BlessBagHelper::GetActiveTaskUnDoneNum() { return std::max(kCoinsPerBag - m_today.spent, 0) / 10000; }
