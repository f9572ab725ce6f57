// The bless bags' page: today's bags, how far the next one is, and the bag to open.
#pragma once

#include <string_view>

#include "activity/page/ActivityPage.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"

class Activity_QX_BlessBag : public ActivityPage, public CLobbyData_QX_Sink {
public:
    static constexpr std::string_view kLayout = "Tidelorn_ActivityBlessBag.json";

    Activity_QX_BlessBag() : ActivityPage(kActivityBlessBag) {}

    void onEnter() override;
    bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) override;

private:
    void UpdateActivity_QX_BlessBag();
};
