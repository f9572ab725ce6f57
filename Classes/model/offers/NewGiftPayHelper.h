// The store's five gift bags for new players, each sold once.
#pragma once

#include <array>

#include "model/inventory/PropType.h"
#include "model/save/SavedModel.h"

struct NewGiftInfo {
    int32_t price = 0;
    int32_t coins = 0;
    std::array<PropType, 6> propTypes{};
    std::array<int32_t, 6> propCounts{};
};

class NewGiftPayHelper : public SavedModel {
public:
    static constexpr int kGiftCount = 5;

    static NewGiftPayHelper* share();
    NewGiftPayHelper();

    // The first bag for what is no index.
    static NewGiftInfo getNewGiftInfo(int index);

    bool getCanBuyNewGift(int index) const;
    void buyNewGift(int index);

    // How many are still on sale, and the first of them; 0 when none is.
    int getNewGiftCount() const;
    int getFisrstNewGift() const;

private:
    void describe(SaveFields& f) override;

    std::array<bool, kGiftCount> m_onSale;
};
