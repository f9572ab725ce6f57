// The sea lottery's page: six grades with their prizes, and the start of a draw, which the red-bag pick plays out.
#pragma once

#include <string_view>

#include "activity/page/ActivityPage.h"

class Activity_QX_SeaLottery : public ActivityPage {
public:
    static constexpr std::string_view kLayout = "Tidelorn_ActivitySeaLottery.json";

    Activity_QX_SeaLottery() : ActivityPage(kActivitySeaLottery) {}

    void onEnter() override;

private:
    void updateUIInfo();
    void startDraw();

    int m_grade = 0;
};
