/*
 * Keeps the number of spins left and derives the rest from it: the count picks the stake, and the
 * stake times a sector's tenths gives the payout. The draw is separate and depends only on what
 * the player has paid.
 */
#include "activity/zhuanpan/Activity_QX_ZhuanPanHelper.h"

#include <array>

#include "activity/common/Chance.h"
#include "server/core/Fishes_QX_ManageServer.h"

namespace {

using BySector = std::array<int, Activity_QX_ZhuanPanHelper::kSectors>;

// By spins left.
constexpr std::array<int, Activity_QX_ZhuanPanHelper::kSpins + 1> kStakes{0, 21870000, 7290000, 2430000, 810000, 270000, 90000, 30000};

constexpr BySector kPayoutTenths{11, 12, 13, 15, 20, 30, 50, 90};

struct PayerOdds {
    int mostPaid;
    BySector weights;
};

// Rows rise by `mostPaid`, as the first that fits is taken: 50 paid skips the rows for 0 and 10
// and uses the one for 100. Weights add up to 100 in each row, and sectors left out weigh 0.
constexpr std::array<PayerOdds, 7> kOddsByPayment{{
    {0, {30, 30, 30, 10}},
    {10, {25, 30, 30, 10, 5}},
    {100, {25, 25, 30, 15, 5}},
    {300, {25, 25, 25, 15, 5, 5}},
    {500, {25, 25, 25, 15, 5, 3, 2}},
    {1000, {20, 25, 25, 15, 5, 5, 5}},
    {3000, {20, 20, 25, 15, 10, 5, 4, 1}},
}};
constexpr BySector kBestOdds{20, 20, 20, 10, 10, 10, 5, 5};

}  // namespace

Activity_QX_ZhuanPanHelper* Activity_QX_ZhuanPanHelper::share() {
    static auto* instance = new Activity_QX_ZhuanPanHelper;
    return instance;
}

Activity_QX_ZhuanPanHelper::Activity_QX_ZhuanPanHelper() : PeriodModel(kActivityZhuanPan, "ZhuanPan") { load(); }

// The range matches the indices of kStakes, which is read without a check of its own.
void Activity_QX_ZhuanPanHelper::describe(SaveFields& f) { f("m_iRemainTimes", m_iRemainTimes, {0, kSpins}); }

void Activity_QX_ZhuanPanHelper::StartOneZhuanPan() {
    QX_CheckActiveInit();
    m_iRemainTimes = std::max(m_iRemainTimes - 1, 0);
    save();
}

int64_t Activity_QX_ZhuanPanHelper::GetZhuanPanNeedScore() const { return kStakes[m_iRemainTimes]; }

// Multiplies before dividing to keep the tenths: 30000 * 11 / 10 = 33000, while 11 / 10 alone
// would be 1.
int64_t Activity_QX_ZhuanPanHelper::GetZhuanPanReward(int index) const { return GetZhuanPanNeedScore() * rowOr(kPayoutTenths, index, 0) / 10; }

int Activity_QX_ZhuanPanHelper::GetZhuanPanReasult(int paid) const {
    for (const PayerOdds& odds : kOddsByPayment) {
        if (paid >= 0 && paid <= odds.mostPaid) return drawIndex(odds.weights) + 1;
    }
    return drawIndex(kBestOdds) + 1;
}

bool Activity_QX_ZhuanPanHelper::QX_IsGetActiveTaskPrize() {
    // The count is tested as well because the stake is 0 when no spin is left, which an empty
    // purse could meet.
    return m_iRemainTimes > 0 && FishSpace::Fishes_QX_ManageServer::getRealScore() >= GetZhuanPanNeedScore();
}
