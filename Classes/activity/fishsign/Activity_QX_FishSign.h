// The fish sign-in's page: the seven steps, today's sign-in, and the prize that waits.
#pragma once

#include <string_view>

#include "activity/page/ActivityPage.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"

class Activity_QX_FishSign : public ActivityPage, public CLobbyData_QX_Sink {
public:
    static constexpr std::string_view kLayout = "Tidelorn_ActivityFishSign.json";

    Activity_QX_FishSign() : ActivityPage(kActivityFishSign) {}

    void onEnter() override;
    bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) override;

private:
    void onNewDay() override { QX_UpdateInfo(); }
    void QX_UpdateInfo();
    void showStep(int step);
};
