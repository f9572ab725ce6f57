// The welfare tasks' page: the level reached, its prize, and the next medal, match and sign-in task to confirm.
#pragma once

#include <string_view>

#include "activity/page/ActivityPage.h"
#include "activity/welfare/Activity_QX_WelFareHelper.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"

class Activity_QX_WelFare : public ActivityPage, public CLobbyData_QX_Sink {
public:
    static constexpr std::string_view kLayout = "Tidelorn_ActivityWelFare.json";

    Activity_QX_WelFare() : ActivityPage(kActivityWelFare) {}

    void onEnter() override;
    bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) override;

private:
    void UpdateActivity_QX_WelFare();
    void showLine(WelFareLine line, int reached, int target);
    void claim();
};
