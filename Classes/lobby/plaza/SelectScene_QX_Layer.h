// What the player sees in the lobby: profile and coins, the entrances to the game modes, and a button for every
// feature. Between the bars shows one of three pages: the entrances, the arena's room chooser, or the carousel of
// rooms.
#pragma once

#include <string>
#include <vector>

#include "engine/render/PictureHold.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"
#include "foundation/ui/SubLayer.h"

namespace engine {
class Layout;
}
class RoomCarousel;
class SceneMenu;

class SelectScene_QX_Layer : public SubLayer, public CLobbyData_QX_Sink {
public:
    // Of these two dialogs, on the running scene.
    static constexpr int kFreeGoldTag = 4004;
    static constexpr int kActivityHubTag = 4005;

    using SubLayer::SubLayer;

    // What building the selection looks up the first time it is met (Layout::lookUpAhead), and the free coins'
    // sign-in that it may open as it enters, done now.
    static void lookUpAhead();

    // Shows the server's balance, with the sound of coins.
    void QX_UpdateScore();

    // After the first purchase, the gift packs and the cannon store take the place of the first-pay offer.
    void UpdatePos();

    // Two more ways to point at a button, for a campaign to switch on: a bubble over the exchange, a flash on the VIP
    // crown.
    void showExchangeTips();
    void showVipAni();

    // A one-item menu for the caller to add; a tap goes to QX_callbackBt.
    SceneMenu* SceneButton(std::string_view picture, engine::Point position, int tag = engine::kNoTag);

    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;
    bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) override;

private:
    enum class Page { Home, Match, Game };

    static constexpr int kWaitLayerTag = 1100;

    // SelectScene_QX_Layer.cpp: the player and the pages.
    void observeNotifications();
    void adaptToChannel();
    void UpdateUserInfo();
    void onExitSmallGame();
    void showHomePage();
    void leaveHomePage(Page next, void (SelectScene_QX_Layer::*showNext)());
    void showPageGame();
    void enterMatchPage();
    void loadRooms(float);
    void showPageMatch();

    // SelectScene_QX_LayerButtons.cpp
    void bind(std::string_view button, std::function<void()> action);
    void bindModeButtons();
    void bindShopButtons();
    void bindFeatureButtons();
    // A dig that ended with the game, unsettled, is settled as the lobby comes, and the player told.
    void settleInterruptedDig();
    void showMorePanel(bool open);
    void openFreeGold();
    void PayCallback(int code, const std::string& text);

    // SelectScene_QX_LayerHints.cpp: what draws the player's eye.
    void startAttractions();
    void onUpdateSelectSceneHint();
    void Notice();
    void showFirstTip();
    void runTip(float fromX);
    void PlayAni();
    void showNextDialog();

    engine::Layout* m_layout = nullptr;
    RoomCarousel* m_carousel = nullptr;
    Page m_page = Page::Home;
    bool m_switchingPage = false;
    bool m_moreOpen = false;
    std::vector<std::string> m_tips;
    // The arena's rooms, decoded while the home page leaves for them, until they close.
    engine::PictureHold m_roomsHeld;
};
