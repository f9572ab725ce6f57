// The daily top-up's page: a card for each of the five days, and the big prize for paying on all of them.
#pragma once

#include <string_view>

#include "activity/page/ActivityPage.h"
#include "store/pay/Pay_QX_Base.h"

class Activity_QX_EveryDayPay : public ActivityPage, public Pay_QX_Base {
public:
    static constexpr std::string_view kLayout = "Tidelorn_ActivityEveryDayPay.json";
    // Its buttons open the store, which a hub showing it has the worker decode ahead.
    static constexpr bool kOpensStore = true;

    Activity_QX_EveryDayPay() : ActivityPage(kActivityEveryDayPay) {}

    void QX_UpdateInfo();

    void onEnter() override;
    bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) override;

private:
    void onNewDay() override { QX_UpdateInfo(); }
    engine::Widget* dayCard(int day) const;
    void claimDay(int day);
    void claimBigPrize();
    void makeUp(int day);
    void showBigPrize();
};
