/*
 * Collects feat points, hands the total to the rank reporting of its base class, and works out
 * prizes and claims for the two boards. New points mark the report as unfinished before the timer
 * step runs. A claim is kept as the server time at which it was made, one per board.
 */
#include "model/rank/Feat_QX_Helper.h"

#include "foundation/time/Date_QX_Helper.h"
#include "model/common/Calendar.h"
#include "model/common/Tables.h"
#include "model/save/Saturating.h"

namespace {

// The best rank of each prize row.
constexpr std::array<int, 6> kRowRanks{1, 2, 3, 4, 11, 21};

constexpr std::array<std::array<RankPrizeInfo, kRowRanks.size()>, 2> kRankPrizes{{
    {{
        {.goldDrills = 1, .phoneCredit = 1, .skillPackages = 20},
        {.goldDrills = 1, .coins = 100000, .skillPackages = 10},
        {.goldDrills = 1, .skillPackages = 10},
        {.silverDrills = 1, .coins = 50000, .skill4Charges = 5},
        {.silverDrills = 1, .coins = 20000, .skill4Charges = 5},
        {.silverDrills = 1, .coins = 10000, .skill4Charges = 5},
    }},
    {{
        {.goldDrills = 1, .coins = 100000, .skillPackages = 20, .submarines = 1},
        {.goldDrills = 1, .coins = 100000, .skillPackages = 10},
        {.goldDrills = 1, .skillPackages = 10},
        {.silverDrills = 1, .coins = 50000, .skill1Charges = 5},
        {.silverDrills = 1, .coins = 30000, .skill1Charges = 5},
        {.silverDrills = 1, .coins = 20000, .skill1Charges = 5},
    }},
}};

}  // namespace

Feat_QX_Helper* Feat_QX_Helper::share() {
    static auto* instance = new Feat_QX_Helper;
    return instance;
}

Feat_QX_Helper::Feat_QX_Helper() : RankedModel("FeatInfo.dat", "/rankQianScore/daysApi1") {
    load();
    QX_onTimer();
}

void Feat_QX_Helper::describe(SaveFields& f) {
    RankedModel::describe(f);
    f("m_iFeatCount", m_iFeatCount, kNotNegative);
    f.numbered("m_lLastRankPrizeTime", m_lLastRankPrizeTime, kStoredTimeRange);
}

void Feat_QX_Helper::addFeat(int feat) {
    if (feat < 0) return;
    addSaturating(m_iFeatCount, feat);
    SetSendFinish(false);
    QX_onTimer();
}

bool Feat_QX_Helper::CheckLastRankPrizeTime(int board) const {
    if (!hasRow(m_lLastRankPrizeTime, board) || !isAnotherServerDay(m_lLastRankPrizeTime[board])) return false;
    // The weekly board needs a new week on top of a new day; for the daily board the day check
    // above is enough.
    return board == kDailyBoard || !Date_QX_Helper::CheckSameWeek(m_lLastRankPrizeTime[board]);
}

void Feat_QX_Helper::QX_SetLastRankPrizeTime(int board) {
    const int64_t now = Date_QX_Helper::GetWebTime();
    // A server time of 0 means that it is unknown, and must not be stored as a claim.
    if (now == 0 || !hasRow(m_lLastRankPrizeTime, board)) return;
    m_lLastRankPrizeTime[board] = now;
    save();
}

RankPrizeInfo Feat_QX_Helper::GetRanPrizeInfo(int board, int rank) {
    const bool wins = hasRow(kRankPrizes, board) && rank <= Feat_QX_Helper::kLastPrizeRank;
    // The row is the last one whose best rank is not beyond the given rank: 12 falls in row 4,
    // which starts at 11, and 50 in row 5. A rank past 50 takes row 0.
    return rowOrFirst(kRankPrizes, board)[wins ? levelReached(kRowRanks, rank) : 0];
}
