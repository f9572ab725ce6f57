// The spend rebate's page: six tiers of coins spent on shots, and the time left.
#pragma once

#include <string_view>

#include "activity/page/ActivityPage.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"

class Activity_QX_ExpendBack : public ActivityPage, public CLobbyData_QX_Sink {
public:
    static constexpr std::string_view kLayout = "Tidelorn_ActivityExpendBack.json";

    Activity_QX_ExpendBack() : ActivityPage(kActivityExpendBack) {}

    void onEnter() override;
    bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) override;

private:
    void UpdateActivity_QX_ExpendBack();
};
