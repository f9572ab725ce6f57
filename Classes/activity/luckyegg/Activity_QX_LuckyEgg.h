// The lucky eggs' page: three eggs, each unlocked by a coin pack and then smashed with a hammer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "activity/page/ActivityPage.h"

class Activity_QX_LuckyEgg : public ActivityPage {
public:
    static constexpr std::string_view kLayout = "Tidelorn_ActivityLuckyEgg.json";
    // Its buttons open the store, which a hub showing it has the worker decode ahead.
    static constexpr bool kOpensStore = true;

    Activity_QX_LuckyEgg() : ActivityPage(kActivityLuckyEgg) {}

    // Its eggs' pictures, set by its code in either state, for a hub that decodes its pages ahead.
    static std::vector<std::string> picturesAhead();

    void onEnter() override;

private:
    void QX_UpdateActivityTime() override;
    void QX_updateUI();
    void QX_SmashEgg(int egg);
    void QX_onAniOver(int egg, Node* blocker);
};
