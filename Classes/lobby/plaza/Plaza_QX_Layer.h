// The lobby screen. It seats the player with the server, keeps the server's timers running, hosts the room selection,
// and holds the way into a table.
#pragma once

#include "engine/render/PictureHold.h"
#include "lobby/scene/FrontScreen.h"

class Plaza_QX_Layer : public FrontScreen {
public:
    using FrontScreen::FrontScreen;

    // Replaces the running screen by the plaza.
    static void open();

    // Goes to a room or level. Unless `direct`, a player whose coins are outside its band gets a toast instead.
    static void switchToll(bool direct, int index);

    static void backLogin();

    // What building the lobby looks up the first time it is met, done now: for a screen that leads to it, so that
    // the lobby's first frame only builds it.
    static void lookUpAhead();

    void onEnter() override;
    void onExit() override;

    void QX_onDataEvent(GameReply sub, Payload data) override;
    bool SendLockCannon(uint16_t cannon, int pearlCost, uint8_t neededLevel, int scoreCost) override;
    void SendLockScene(uint16_t level) override;
    void QX_UpdateScore(uint16_t seat, bool rollScore, bool rollPearls, int value) override;

private:
    void update(float seconds);
    void loadDialogPictures(float);

    engine::PictureHold m_dialogPictures;
    bool m_dialogPicturesAsked = false;  // Of the worker, all of them; before, only those loaded already are held.
    int m_framesBeforeAsking = 0;        // Shown, while what the screens before drew goes.
};
