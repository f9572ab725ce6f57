// The fish ponds' page: choosing a pond and a stake, the time to the draw, and collecting a win.
#pragma once

#include <string_view>

#include "activity/page/ActivityPage.h"

class Activity_QX_FishpondOverlord : public ActivityPage {
public:
    static constexpr std::string_view kLayout = "Tidelorn_ActivityFishpondOverlord.json";

    Activity_QX_FishpondOverlord() : ActivityPage(kActivityFishpond) {}

    void onEnter() override;

private:
    void QX_UpdateActivityTime() override;
    void QX_UpdateFishpondOverlordUI();
    void QX_setFishpondNumb(int pond);
    void QX_setFishTicket(int stake);
    void invest();
    void collect();

    // The player's choice, from 1; 0 for none.
    int m_pond = 0;
    int m_stake = 0;
};
