// The fish ponds' page: choosing a pond and a stake, the time to the draw, and collecting a win.
#pragma once

#include "activity/page/ActivityPage.h"

class Activity_QX_FishpondOverlord : public ActivityPage {
public:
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
