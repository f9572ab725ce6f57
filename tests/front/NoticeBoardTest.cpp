/*
 * Opens the notice board in three situations: with an empty notice, with a page served by the test
 * services, and with a page that does not finish loading. The scripts press the board's buttons
 * and watch which panels appear.
 */
#include <filesystem>

#include "activity/notice/NewInformation_QX_Layer.h"
#include "engine/storage/Files.h"
#include "foundation/text/FileString.h"
#include "support/RecordingHost.h"
#include "support/ScreenTest.h"

using namespace engine;

class NoticeBoardTest : public ScreenTest {
protected:
    static void openWithAllTabs() { openDialog<NewInformation_QX_Layer>(NewInformation_QX_Layer::Enter::AllTabs); }
};

TEST_F(NoticeBoardTest, WithoutANoticeItLeavesAndTheNextDialogMayShow) {
    std::filesystem::create_directory(Files::writableFolder() + "FishDownload");
    ASSERT_TRUE(Files::writeSave("FishDownload/" + FileString::getNoticeString(), ""));
    bool announced = false;
    // The observer has to be in place before the board opens, because the board closes by itself
    // and announces that without any input.
    Notification_QX_Center::share()->addObserver(runningScene(), "ShowNextDialog", [&] { announced = true; });
    openDialog<NewInformation_QX_Layer>();
    play("within 0.5 closed NewInformation_QX_Layer");
    EXPECT_TRUE(announced);
}

TEST_F(NoticeBoardTest, TheActivityTabShowsTheServicesPageOrSaysThatItFailed) {
    openWithAllTabs();
    play(R"(
        tap Button_Add
        within 2 says 活动指南
        within 1 hidden Panel_Loading
        expect hidden Image_Alert
        shot page.png
        tap Button_Welfare
        wait 0.5
        shot welfare.png
        stop services
        tap Button_Add
        within 2 shown Image_Alert
        shot failed.png
        tap Button_Close)");
}

TEST_F(NoticeBoardTest, APageThatNeverLoadsLocksTheBoardUntilItIsStopped) {
    // This host records the commands it gets, so no page ever reports back and the board stays in
    // its loading state.
    RecordingHost silentHost;
    openWithAllTabs();
    play(R"(
        tap Button_Add
        poke Button_Version
        poke Button_Close
        expect shown Panel_Loading
        expect hidden Button_Stop
        within 3 shown Button_Stop
        shot loading.png
        tap Button_Stop
        expect shown Label_Alert)");
    // Stopping must also take the web view away, as the last command sent to the host.
    EXPECT_EQ(silentHost.commands.back().first, HostCommand::kRemoveWebView);
    play("tap Button_Close\n within 1 closed NewInformation_QX_Layer");
}
