// The next-day purse: a share of what the shots of one day cost can be collected on the following day, and only then.
#pragma once

#include "model/save/SavedModel.h"

enum class PurseDate { Current = 1, Lapsed = 2 };

class MorrowPurse_QX_Helper : public SavedModel {
public:
    static MorrowPurse_QX_Helper* share();
    MorrowPurse_QX_Helper();

    // Puts aside the share of a shot's cost, which shrinks as the purse fills.
    void QX_AddTodayTotalScore(int64_t spent);

    int QX_GetTodayPurseScore() const { return m_lTodayPurseScore; }
    int QX_GetMorrowPurseScore() const { return m_lMorrowPurseScore; }

    // Brings the purse up to the day, and says whether it can be collected.
    bool QX_IsGetMorrowPurseScore();

    // Lapsed once the purse's day is neither today nor yesterday; never while the server time is unknown.
    PurseDate QX_IsMorrowPurseDate() const;

    // Empties the purse and starts its day.
    void QX_RestMorrowPurse();

private:
    void describe(SaveFields& f) override;
    bool isRipe() const;

    int32_t m_lMorrowPurseScore = 0;
    int32_t m_lTodayTotalScore = 0;  // Spent, but not yet worth a point.
    int32_t m_lTodayPurseScore = 0;
    int64_t m_lCurrenTime = 0;
};
