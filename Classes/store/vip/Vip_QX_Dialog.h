// The player's VIP standing, and a page for each level: its cannon, its privileges and its gift.
#pragma once

#include "foundation/dialog/DialogBase.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"

class Vip_QX_Dialog : public DialogBase, public CLobbyData_QX_Sink {
public:
    // The highest level whose gift is waiting, or else the next level.
    static int startPage();

    explicit Vip_QX_Dialog(int page = startPage());

    void onEnter() override;
    bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) override;

private:
    void UpdateVip_QX_Dialog();
    void UpdateVipInfo(int page);
    void showPrivileges();
    void showGiftButton();
    void turnPage(int step);
    void goToStore();

    int m_page;
};
