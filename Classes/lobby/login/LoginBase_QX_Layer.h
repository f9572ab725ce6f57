// The screen behind the login view, and the first client of the game server. Its back key leaves the game.
#pragma once

#include "lobby/scene/FrontScreen.h"

class LoginBase_QX_Layer : public FrontScreen {
public:
    static constexpr int kTag = 17799;

    // Replaces the running screen by this one, which may first tell the player that the connection was lost.
    static void open(bool connectionLost = false);

    explicit LoginBase_QX_Layer(GameScene* scene, bool connectionLost = false)
        : FrontScreen(scene), m_connectionLost(connectionLost) {}

    // The first ranks with the dialogs and is for the caller to add; the second is added to this layer.
    engine::Menu* QX_CustomButton(std::string_view picture, engine::Point position, int tag) override;
    engine::Menu* CreateButton(std::string_view picture, engine::Point position, int tag);

    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

    void QX_UpdateScore(uint16_t seat, bool rollScore, bool rollPearls, int value) override;
    void SendReceiveLand() override;

private:
    void showBalance(int labelTag, int64_t value, bool roll);

    bool m_connectionLost;
};
