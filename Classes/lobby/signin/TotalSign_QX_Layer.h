// Shows and claims a prize of coins and one item: one of the month's two sign-in prizes, or the gift of a VIP level.
#pragma once

#include "foundation/dialog/DialogBase.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"

class TotalSign_QX_Layer : public DialogBase, public CLobbyData_QX_Sink {
public:
    // The first two are the indices of the sign-in prizes.
    enum class Page { FifteenDays, WholeMonth, VipGift };

    explicit TotalSign_QX_Layer(Page page, int vipLevel = 1) : m_page(page), m_vipLevel(vipLevel) {}

    void onEnter() override;

    // Leaves the replies to the dialog behind it as well.
    bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) override;

private:
    void claim();
    void onClaimed(int coins);

    Page m_page;
    int m_vipLevel;
};
