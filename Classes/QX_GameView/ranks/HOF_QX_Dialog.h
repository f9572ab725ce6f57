// The hall of fame: the best five of each of its two daily boards, and the prize of the last final place.
#pragma once

#include "foundation/dialog/DialogBase.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"

class HOF_QX_Dialog : public DialogBase, public CLobbyData_QX_Sink {
public:
    void onEnter() override;
    bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) override;

private:
    void onTimer();
    void updateUIInfo();
    void showPlaces();
    void getPrize();

    int m_board = 0;
};
