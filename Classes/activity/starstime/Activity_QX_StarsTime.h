// The stars' page: today's seven stars to collect, and the two exchanges for collected ones.
#pragma once

#include <string_view>

#include "activity/page/ActivityPage.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"

class Activity_QX_StarsTime : public ActivityPage, public CLobbyData_QX_Sink {
public:
    static constexpr std::string_view kLayout = "Tidelorn_ActivityStarsTime.json";

    Activity_QX_StarsTime() : ActivityPage(kActivityStarsTime) {}

    void onEnter() override;
    bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) override;

private:
    void onNewDay() override { QX_UpdateInfo(); }
    void QX_UpdateInfo();
    void showStar(int star, int status);
    void collect(int star);
};
