// The frame loop of the real window: the left mouse button or a finger is the touch, Escape the back key, F11 full
// screen, and minimising sends the game to the background.
#pragma once

#include <SDL.h>

#include "desktop/FrameWatch.h"
#include "desktop/Sandbox.h"

class DesktopWindow {
public:
    // The display is open already.
    explicit DesktopWindow(Sandbox& sandbox);

    // Until the window is closed or the game ends.
    void run();

private:
    void handle(const SDL_Event& event);
    void handleWindow(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    void followTextFocus();
    static engine::Point toDesign(int x, int y);

    Sandbox& m_sandbox;
    HostOverlay& m_overlay;
    FrameWatch m_watch;
    bool m_touching = false;
};
