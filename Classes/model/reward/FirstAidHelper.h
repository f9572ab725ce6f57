// Relief coins for a player who has run dry: a few claims per server day.
#pragma once

#include "model/save/SavedModel.h"

class FirstAidHelper : public SavedModel {
public:
    static constexpr int kClaimsPerDay = 3;
    static constexpr int kCoins = 1000;

    static FirstAidHelper* share();
    FirstAidHelper();

    // Claims left today.
    int getCount() const;

    // Takes one claim and answers an empty text; or gives 0 coins and the message that says why.
    std::string receive(int& coins);

private:
    void describe(SaveFields& f) override;

    std::string m_strReceiveDay;
    int32_t m_iReceiveCount = 0;
};
