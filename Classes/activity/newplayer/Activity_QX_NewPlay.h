// The page of the new player's week: the four tasks of the chosen day, their balls, and the offers that make up a
// missed day or draw its balls again.
#pragma once

#include <string_view>

#include "activity/page/ActivityPage.h"
#include "store/pay/Pay_QX_Base.h"

class Activity_QX_NewPlay : public ActivityPage, public Pay_QX_Base {
public:
    static constexpr std::string_view kLayout = "Tidelorn_ActivityNewPlay.json";
    // Its buttons open the store, which a hub showing it has the worker decode ahead.
    static constexpr bool kOpensStore = true;

    Activity_QX_NewPlay() : ActivityPage(kActivityNewPlayer) {}

    // The tasks' icons and the letters of their texts, which the page sets itself: for the hub to look them up
    // ahead.
    static void lookUpAhead();

    void onEnter() override;
    bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) override;

private:
    void onNewDay() override { UpdateActivity_QX_NewPlay(); }
    void bindButtons();
    void UpdateActivity_QX_NewPlay();
    void refreshWithHints();
    void showPeriod();
    void showTask(int cell);
    void showDays();
    void pressTask(int cell);
    void QX_NewPlayerPrizeAni(int cell);
};
