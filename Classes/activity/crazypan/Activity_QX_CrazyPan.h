// The crazy wheel's page: it spins to the sector that the server drew, and sells further spins.
#pragma once

#include <string_view>

#include "activity/page/ActivityPage.h"
#include "store/pay/Pay_QX_Base.h"

class Activity_QX_CrazyPan : public ActivityPage, public Pay_QX_Base {
public:
    static constexpr std::string_view kLayout = "Tidelorn_ActivityCrazyPan.json";

    Activity_QX_CrazyPan() : ActivityPage(kActivityCrazyPan) {}

    void onEnter() override;
    bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) override;

private:
    void onNewDay() override { QX_UpdateCrazyPanInfo(); }
    void QX_paySuccess(const std::string&) override { updateHints(); }
    void QX_UpdateCrazyPanInfo();
    void QX_SetClickBtn(bool usable);
    void Activity_QX_CrazyPanStart(int sector, int64_t coins);
    void Activity_QX_CrazyPanPanOver(SeaPrizeInfo prize);
};
