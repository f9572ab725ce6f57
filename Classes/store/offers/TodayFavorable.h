// Today's two offers, each sold once: the cheapest of the limited-time packs, and one of the others at random.
#pragma once

#include <array>

#include "model/save/SavedModel.h"
#include "store/common/CoinPack.h"

class TodayFavorable : public SavedModel {
public:
    static constexpr int kSides = 2;

    // Draws new offers unless the stored ones are of the device's today.
    TodayFavorable();

    const CoinPack& pack(int side) const { return kLimitedPacks[m_rows[side]]; }
    bool isBought(int side) const { return m_bought[side]; }
    void markBought(int price);

private:
    void describe(SaveFields& f) override;
    void RandFavorable();

    int64_t m_lCurrenTime = 0;
    std::array<int32_t, kSides> m_rows{0, 1};
    std::array<bool, kSides> m_bought{};
};
