// The modal loading layer: a veil with a turning wheel and perhaps a text. There is at most one on the running scene.
#pragma once

#include <string>

#include "QX_GameView/base/GameLayer.h"

class LoadDialog : public GameLayer {
public:
    // With a time-out other than 0 it removes itself after so many seconds.
    static LoadDialog* create(std::string_view text = {}, int timeOutSeconds = 0);
    static void removeLoadLayer();

    LoadDialog(std::string_view text, int timeOutSeconds);

    void onEnter() override;
    void registerWithTouchDispatcher() override;
    bool touchBegan(const engine::Touch&) override { return true; }

private:
    std::string m_text;
    int m_timeOutSeconds;
};
