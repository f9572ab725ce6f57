// The first screen. While the logo shows it sends the start-up reports, starts the downloads and brings up the game
// server and the server time; then it fades to the login. It takes no input.
#pragma once

#include "QX_GameView/base/BaseView_QX_Layer.h"

class GameLogo_QX_Layer : public BaseView_QX_Layer {
public:
    using BaseView_QX_Layer::BaseView_QX_Layer;

    // True when the folder is there afterwards.
    static bool createDownloadedDir();

    void onEnter() override;

private:
    void showLogo();
    void QX_updataDisplay();
    void startLoginView();

    bool m_serverStarted = false;
};
