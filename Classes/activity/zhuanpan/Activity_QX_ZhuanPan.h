// The prize wheel's page: the stake and payouts of the next spin, and the wheel that turns to what the server drew.
#pragma once

#include <string_view>

#include "activity/page/ActivityPage.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"

struct WheelReply;

class Activity_QX_ZhuanPan : public ActivityPage, public CLobbyData_QX_Sink {
public:
    static constexpr std::string_view kLayout = "Tidelorn_ActivityZhuanPan.json";

    Activity_QX_ZhuanPan() : ActivityPage(kActivityZhuanPan) {}

    void onEnter() override;
    bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) override;

private:
    // While the wheel is not usable it keeps showing the payouts of the spin under way.
    void QX_UpdateZhuanPanInfo(bool usable);
    void Activity_QX_ZhuanPanStart(const WheelReply& spin);
    void Activity_QX_ZhuanPanOver(int64_t payout);
};
