// The invisible layer on top of every scene: it sparkles where a touch lands without taking the touch, opens an iris
// around the own cannon on "ShowGunShadow", and offers the game's clean exit.
#pragma once

#include "foundation/ui/ObservingLayer.h"

class TouchEffect_QX_Layer : public ObservingLayer {
public:
    static TouchEffect_QX_Layer* create() { return engine::make<TouchEffect_QX_Layer>(); }

    // Stops all sound, ends the game and asks the host to close.
    static void EndGame();

    // Fetches the game's configuration anew and reloads what is there.
    static void updateDownloadConfig();

    // The idle timer's interval in seconds. It doubles each time it runs out without a touch.
    float idleInterval() const { return m_idleInterval; }

    void onEnter() override;
    bool touchBegan(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void touchCancelled(const engine::Touch& touch) override { touchEnded(touch); }

private:
    void startIdleTimer(float seconds);
    void updateSound();
    void oncheckScore();
    void onShowGunShadow(const Notification& centre);

    float m_idleInterval = 0;
};
