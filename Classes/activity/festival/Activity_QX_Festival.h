// The festival's page: today's free festival coins, the three offers that sell more, and the prizes that they buy.
#pragma once

#include <string_view>

#include "activity/page/ActivityPage.h"
#include "store/pay/Pay_QX_Base.h"

class Activity_QX_Festival : public ActivityPage, public Pay_QX_Base {
public:
    static constexpr std::string_view kLayout = "Tidelorn_ActivityFestival.json";

    Activity_QX_Festival() : ActivityPage(kActivityFestival) {}

    void onEnter() override;
    bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) override;

private:
    void onNewDay() override { UpdateActivity_QX_Festival(); }
    void QX_paySuccess(const std::string&) override { updateHints(); }
    void UpdateActivity_QX_Festival();
    void showOffers(bool shown);
    void buyOffer(int offer);
    void showGainedScore(int64_t score);
};
