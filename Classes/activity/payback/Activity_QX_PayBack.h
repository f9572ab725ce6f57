// The top-up rebate's page: seven tiers of money paid, the time left, and the way to the store.
#pragma once

#include <string_view>

#include "activity/page/ActivityPage.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"

class Activity_QX_PayBack : public ActivityPage, public CLobbyData_QX_Sink {
public:
    static constexpr std::string_view kLayout = "Tidelorn_ActivityPayBack.json";
    // Its buttons open the store, which a hub showing it has the worker decode ahead.
    static constexpr bool kOpensStore = true;

    Activity_QX_PayBack() : ActivityPage(kActivityPayBack) {}

    void UpdateActivity_QX_PayBack();

    void onEnter() override;
    bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) override;

private:
    void claim(int tier);
};
