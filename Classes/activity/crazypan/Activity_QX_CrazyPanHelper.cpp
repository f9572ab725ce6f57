/*
 * Keeps the wheel's spin counters and draws its sectors. The free spin is granted lazily, by the
 * first query of a server day, so reads of it go through GetRemainTimes_CrazyPanFree. Drawing
 * changes no counter; StartOneCrazyPan uses up the spin separately.
 */
#include "activity/crazypan/Activity_QX_CrazyPanHelper.h"

#include "activity/common/Chance.h"
#include "model/save/Saturating.h"

namespace {

// Of sectors 1 to 8.
using SectorWeights = std::array<int, g_CrazyPanPrizeInfo.size()>;
// A weight of 0 rules a sector out: free spins never land on 1, 5 or 8.
constexpr SectorWeights kFreeSpin{0, 20, 20, 20, 0, 20, 20, 0};
constexpr SectorWeights kBoughtSpin{10, 10, 15, 15, 10, 15, 15, 10};
constexpr SectorWeights kRichPlayerSpin{0, 20, 20, 20, 0, 20, 20, 20};

// From this many coins on, a player wins no share of them.
constexpr int64_t kRichScore = 50000000;

}  // namespace

Activity_QX_CrazyPanHelper* Activity_QX_CrazyPanHelper::share() {
    static auto* instance = new Activity_QX_CrazyPanHelper;
    return instance;
}

Activity_QX_CrazyPanHelper::Activity_QX_CrazyPanHelper() : PeriodModel(kActivityCrazyPan, "CrazyPan") { load(); }

void Activity_QX_CrazyPanHelper::describe(SaveFields& f) {
    f("m_lCrazyPanTime", m_lCrazyPanTime);
    f("m_iRemainTimes_CrazyPanFree", m_iRemainTimes_CrazyPanFree, {0, 1});
    f("m_iRemainTimes_CrazyPan", m_iRemainTimes_CrazyPan, kNotNegative);
}

void Activity_QX_CrazyPanHelper::beginPeriod() {
    m_lCrazyPanTime = 0;
    m_iRemainTimes_CrazyPanFree = 0;
    m_iRemainTimes_CrazyPan = 0;
}

int Activity_QX_CrazyPanHelper::GetRemainTimes_CrazyPanFree() {
    if (isAnotherServerDay(m_lCrazyPanTime)) {
        // First, or the check at the spin would clear the stamp and grant today's spin a second time.
        QX_CheckActiveInit();
        m_lCrazyPanTime = serverStamp();
        m_iRemainTimes_CrazyPanFree = 1;
        save();
    }
    return m_iRemainTimes_CrazyPanFree;
}

int Activity_QX_CrazyPanHelper::GetRemainTimes_CrazyPanAll() {
    // Read in a statement of its own: the call may reset the bought spins for a new period, and
    // C++ does not fix the order in which arguments are evaluated.
    const int freeSpins = GetRemainTimes_CrazyPanFree();
    return saturatingSum(m_iRemainTimes_CrazyPan, freeSpins);
}

void Activity_QX_CrazyPanHelper::AddRemainTimes_CrazyPan(int spins) {
    QX_CheckActiveInit();
    addSaturating(m_iRemainTimes_CrazyPan, spins);
    save();
}

void Activity_QX_CrazyPanHelper::StartOneCrazyPan() {
    QX_CheckActiveInit();
    int& spins = GetRemainTimes_CrazyPanFree() > 0 ? m_iRemainTimes_CrazyPanFree : m_iRemainTimes_CrazyPan;
    spins = std::max(spins - 1, 0);
    save();
}

int Activity_QX_CrazyPanHelper::GetCrazyPanReasult(bool free, int64_t score) const {
    int index = drawIndex(kBoughtSpin);
    // A rich player's bought draw is repeated only if it fell on sector 1 or 5. Sector 2 thus
    // rises from 10% to about 13.3%: 10 plus a sixth (20 of 120) of the 20 redrawn.
    if (free) {
        index = drawIndex(kFreeSpin);
    } else if (score >= kRichScore && kRichPlayerSpin[index] == 0) {
        index = drawIndex(kRichPlayerSpin);
    }
    return index + 1;
}
