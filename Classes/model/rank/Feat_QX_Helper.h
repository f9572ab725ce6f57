// The feat points that matches award, their report to the rank service, and the prizes of its two boards.
#pragma once

#include <array>

#include "model/rank/RankedModel.h"

struct RankPrizeInfo {
    int32_t goldDrills = 0;    // Prop_Drill2
    int32_t silverDrills = 0;  // Prop_Drill1
    int32_t coins = 0;
    int32_t phoneCredit = 0;  // Ordered through the exchange.
    int32_t skillPackages = 0;
    int32_t skill4Charges = 0;
    int32_t skill1Charges = 0;
    int32_t submarines = 0;  // Prop_Submarine1
};

class Feat_QX_Helper : public RankedModel {
public:
    static constexpr int kDailyBoard = 0;
    static constexpr int kWeeklyBoard = 1;
    // Ranks 1 to this win a prize.
    static constexpr int kLastPrizeRank = 50;

    static Feat_QX_Helper* share();
    Feat_QX_Helper();

    int getFeatCount() const { return m_iFeatCount; }

    // Adds and reports; 0 only reports.
    void addFeat(int feat);

    // Whether the board's prize has not been claimed this day or week, and that it has been now.
    bool CheckLastRankPrizeTime(int board) const;
    void QX_SetLastRankPrizeTime(int board);

    // The caller checks that the rank wins: any other rank gives the first row.
    static RankPrizeInfo GetRanPrizeInfo(int board, int rank);

private:
    void describe(SaveFields& f) override;
    int reportedScore() const override { return m_iFeatCount; }

    int32_t m_iFeatCount = 0;
    std::array<int64_t, 2> m_lLastRankPrizeTime{};
};
