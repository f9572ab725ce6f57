// The month's sign-in calendar, a page of the free-coins hub: a cell for every day with its prize, seven prizes for
// streaks and two for the days signed in all, and the buttons that sign today in or buy a missed day.
#pragma once

#include <string_view>

#include "foundation/dialog/Studio_QX_Layer.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"

namespace engine {
class Widget;
}
struct SignInReply;

class DailyLand_QX_Layer : public Vaskel::Studio_QX_Layer, public CLobbyData_QX_Sink {
public:
    // The prize buttons are told apart by their tags, which no other button of the layout uses.
    static constexpr int kFirstStreakTag = 0;  // To 6: streaks of 2, 3, 4, 5, 6, 7 and 10 days.
    static constexpr int kFirstTotalTag = 10;  // And 11: 15 days signed, and the whole month.

    void onEnter() override;

    // Redraws the whole calendar from the model; after every reply.
    void QX_UpdateDailyLand();

    // Signing today in and buying a missed day are refreshed here; other sinks see the sign-in reply too.
    bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) override;

    // The picture of a day's prize, by its prize type.
    static std::string_view GetIconImgName(int prizeType);
    // What building the page looks up the first time (Layout::lookUpAhead), done now.
    static void lookUpAhead();

private:
    void QX_touchEvent(engine::Widget* sender);
    void signToday();

    void updateStreakPrizes();
    void updateTotalPrizes();
    void updateCounters();
    void QX_UpdateSignStatus();
    void UpdateBtn();
    void jumpToToday();

    void onPrizeArrived(const SignInReply& reply);
    void getSkillPackAni();

    bool m_bFirstShow = true;
};
