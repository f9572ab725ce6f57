// The application object: it sets the search paths and shows the first screen at launch, and holds the game still
// while it is in the background. The logo screen starts everything else.
#pragma once

#include "engine/core/Application.h"

class AppDelegate : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The download folder, the package's root, then the content folders.
    static void setSearchPaths();
};
