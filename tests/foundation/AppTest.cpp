/*
 * Checks which copy of a file the app reads and how it leaves for the background and returns,
 * using the engine's shared director, audio and global settings.
 */
#include "engine/Engine.h"
#include "engine/storage/Files.h"
#include "foundation/app/AppDelegate.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/text/FileString.h"
#include "support/EngineTest.h"

using namespace engine;
using App = EngineTest;

TEST_F(App, ADownloadedFileComesBeforeThePackagedOne) {
    // Clears earlier search paths so that only the app's own order decides.
    Files::setSearchPaths({});
    AppDelegate::setSearchPaths();
    EXPECT_EQ(FileString::getChannelByFile(), 1);
    writeContent("QX_Channel.json", R"({"channel": 8})");
    EXPECT_EQ(FileString::getChannelByFile(), 8);
}

TEST_F(App, ComingBackResumesTheGameAndOnlyTheSoundThatIsOn) {
    AppDelegate app;
    int returns = 0;
    Notification_QX_Center::share()->addObserver(&app, "BackGame", [&] { ++returns; });
    writeContent("tune.mp3", "-");
    Audio::playMusic("tune.mp3", true);

    // The tune starts only once, before the loop, so the second round also shows that returning
    // with music off leaves it silent.
    for (const bool music : {true, false}) {
        g_GlobalUnits.m_setUp.music = music;
        app.applicationDidEnterBackground();
        EXPECT_FALSE(Director::instance().isAnimating());
        app.applicationWillEnterForeground();
        EXPECT_TRUE(Director::instance().isAnimating() && !Director::instance().isPaused());
        EXPECT_EQ(Audio::playingMusic(), music ? "tune.mp3" : "");
    }
    EXPECT_EQ(returns, 2);
}
