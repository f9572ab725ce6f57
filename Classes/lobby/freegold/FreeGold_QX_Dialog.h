// The free ways to coins in one dialog: a tab each for the sign-in calendar, the relief coins, the gift cards,
// sharing and the update reward, with red dots, and the chosen tab's page beside them.
#pragma once

#include "engine/core/Object.h"
#include "foundation/dialog/HoldDialog.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"

class UIGame_QX_Layer;

class FreeGold_QX_Dialog : public HoldDialog, public CLobbyData_QX_Sink {
public:
    // The numbers of the tabs; 4 has no page.
    enum Tab { kSignIn = 0, kRelief = 1, kGiftCard = 2, kShare = 3, kUpdate = 5 };

    // The page that the hub shows stands under this tag in its layout.
    static constexpr int kPageTag = 4;

    // Opens at the sign-in when the server's time is known, else at the relief coins.
    FreeGold_QX_Dialog();

    // The hub on the running scene: the one already open there, else a new one. A table reaches it from its menu
    // and from the leave dialog, which can stand over a hub that is open, and shows one hub at a time.
    static FreeGold_QX_Dialog* open();
    // What building the dialog on its sign-in page looks up the first time (Layout::lookUpAhead), done now.
    static void lookUpAhead();

    // At a table, the relief page goes on with the interface's countdown.
    void SetUIGame_QX_Layer(UIGame_QX_Layer* hud);

    void onEnter() override;

    // Holding a finger anywhere on the hub for a while opens the gift cards, on every channel.
    void registerWithTouchDispatcher() override;

    // Replies that change a red dot stop here.
    bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) override;

    // Shows the tab's page in place of the last one. Without server time the sign-in only says so.
    void QX_ShowWigdet(int tab);
    int shownTab() const { return m_iShowDex; }

private:
    void UpdateBtnStatus(int tab);
    void updateFreeGold_QX_Dialog();
    void onHeld() override { QX_updateShowGiftBtn(); }
    void QX_updateShowGiftBtn();
    engine::Node* createPage(int tab) const;

    int m_iShowDex;
    engine::WeakRef<UIGame_QX_Layer> m_pUIGame;
};
