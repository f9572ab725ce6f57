/*
 * Checks that the music switch in the battle settings stops the tune and, switched on again,
 * starts one of the three table tracks.
 */
#include "foundation/sound/Sound_QX_Helper.h"
#include "lobby/settings/FishSet_QX_Layer.h"
#include "support/ScreenTest.h"

using SettingsTest = ScreenTest;

TEST_F(SettingsTest, MusicSwitchedOnAtATableStartsATableTrack) {
    openDialog<FishSet_QX_Layer>(FishSet_QX_Layer::SetType::Battle);
    play(R"(
        tap CheckBox_Music
        expect music none
        tap CheckBox_Music)");
    EXPECT_THAT(engine::Audio::playingMusic(), testing::AnyOf("1000.mp3", "1001.mp3", "1002.mp3"));
}
