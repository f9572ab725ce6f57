// The whole game from its launch, for what a scenario cannot set up or look at.
#pragma once

#include "support/ScreenTest.h"

class GameTest : public ScreenTest {
protected:
    // Up to the login, with the notice closed.
    void launch() {
        m_driver.sandbox().launch();
        play(R"(
            until NewInformation_QX_Layer
            tap Button_Close
            within 1 closed NewInformation_QX_Layer)");
    }
};
