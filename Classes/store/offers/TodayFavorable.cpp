/*
 * Keeps the day's two rows of kLimitedPacks and their sold flags in a saved file. Construction
 * loads it and draws anew when the stored time is not of today; a draw or a purchase is saved at
 * once.
 */
#include "store/offers/TodayFavorable.h"

#include <cstdlib>

#include "foundation/text/Format.h"
#include "foundation/time/Date_QX_Helper.h"
#include "model/common/Calendar.h"

namespace {

constexpr int kLastRow = kLimitedPacks.size() - 1;

}  // namespace

TodayFavorable::TodayFavorable() : SavedModel("TodayFavorable.dat") {
    keepChecked();
    load();
    if (!Date_QX_Helper::CheckSameDate(m_lCurrenTime)) RandFavorable();
}

void TodayFavorable::describe(SaveFields& f) {
    f("m_lCurrenTime", m_lCurrenTime, kStoredTimeRange);
    for (int side = 0; side < kSides; ++side) {
        // The range is that of the valid rows, as pack() indexes kLimitedPacks without a check.
        // The keys count from 1, so side 0 is stored as m_iRandFavorable1.
        f(formatText("m_iRandFavorable%d", side + 1), m_rows[side], {0, kLastRow});
        f(formatText("m_bFavorable%d", side + 1), m_bought[side]);
    }
}

void TodayFavorable::RandFavorable() {
    m_lCurrenTime = Date_QX_Helper::GetSystemSecond();
    // The remainder is 0 to kLastRow - 1, so the second row never repeats row 0: with five packs
    // it would be 1 to 4.
    m_rows = {0, 1 + static_cast<int>(lrand48() % kLastRow)};
    m_bought = {};
    save();
}

void TodayFavorable::markBought(int price) {
    for (int side = 0; side < kSides; ++side) {
        if (pack(side).price == price) m_bought[side] = true;
    }
    save();
}
