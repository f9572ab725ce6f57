/*
 * Compares the sound switches of the lobby's settings with those of the help menu: which tune
 * comes back and whether a change is counted. The counts come from the shared statistics helper,
 * read through countedChanges.
 */
#include <gmock/gmock.h>

#include "engine/Engine.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "lobby/help/FishHelp_QX_Layer.h"
#include "lobby/settings/FishSet_QX_Layer.h"
#include "support/ScreenTest.h"

using testing::AnyOf;

namespace {

constexpr int kSwitchStatistic = 1504;

class SoundSwitchesTest : public ScreenTest {
protected:
    static int countedChanges() {
        const auto entries = PanStatistics_QX_Helper::share()->unreported();
        const auto entry = entries.find(kSwitchStatistic);
        // A missing entry means that nothing was counted, so it reads as 0.
        return entry == entries.end() ? 0 : entry->second.iCount;
    }
};

TEST_F(SoundSwitchesTest, TheLobbysSettingsRestartTheLobbyTuneAndCountEveryChangeButEffectsOn) {
    openDialog<FishSet_QX_Layer>(FishSet_QX_Layer::SetType::Lobby);
    play(R"(
        tap CheckBox_Music
        expect ticked CheckBox_Music
        expect music none
        tap CheckBox_Music
        expect music 1006.mp3
        tap CheckBox_Sound
        tap CheckBox_Sound)");
    // Four taps make three counts: music off, music on and effects off. The last tap, effects on,
    // is left out.
    EXPECT_EQ(countedChanges(), 3);
}

TEST_F(SoundSwitchesTest, TheTablesMenuPlaysATableTuneAndCountsNothing) {
    openDialog<FishHelp_QX_Layer>();
    play(R"(
        tap CheckBox_Music
        expect music none
        tap CheckBox_Music
        tap CheckBox_Sound
        expect ticked CheckBox_Sound)");
    // Three table tracks are possible here, so the test accepts each of them.
    EXPECT_THAT(engine::Audio::playingMusic(), AnyOf("1000.mp3", "1001.mp3", "1002.mp3"));
    EXPECT_EQ(countedChanges(), 0);
}

TEST_F(SoundSwitchesTest, AMenuAwayFromATableOffersNoWayOut) {
    openDialog<FishHelp_QX_Layer>();
    play("expect hidden Btn_BackLobby\nexpect shown Btn_Custom");
}

}  // namespace
