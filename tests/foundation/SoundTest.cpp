/*
 * Checks which effects and music really start. A listener on the audio engine records the effect
 * files in playing order, and time is run by hand to pass the limits between them.
 */
#include <gmock/gmock.h>

#include "engine/audio/Audio.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "foundation/state/CGlobalUnits.h"
#include "support/EngineTest.h"

using engine::Audio;
using testing::ElementsAre;

namespace {

class Sound : public EngineTest {
protected:
    Sound() {
        for (const char* file : {"1.ogg", "2.ogg", "3.ogg", "1000.mp3", "1001.mp3", "1002.mp3"})
            writeContent(file, "-");
        Audio::setEffectListener([this](const std::string& file) { played.push_back(file); });
    }

    Sound_QX_Helper sound;
    std::vector<std::string> played;
};

TEST_F(Sound, ALimitedEffectPlaysOncePerSlotAndNotUnderAProtectedOne) {
    // The second 1 falls into the same slot and is dropped, while 2 has a slot of its own. After
    // 0.35 seconds 1 may play again.
    for (const int id : {1, 1, 2}) sound.playEffectLimit(id);
    run(0.35);
    sound.playEffectLimit(1);
    EXPECT_THAT(std::exchange(played, {}), ElementsAre("1.ogg", "2.ogg", "1.ogg"));

    // Effect 3 is protected for 2 seconds: at 1.5 the limited effect is dropped but the plain one
    // plays, and at 2.1 the limited one plays again.
    sound.playEffectProtect(3, 2);
    run(1.5);
    sound.playEffectLimit(1);
    sound.playEffect(2);
    run(0.6);
    sound.playEffectLimit(1);
    EXPECT_THAT(played, ElementsAre("3.ogg", "2.ogg", "1.ogg"));
}

TEST_F(Sound, SilencingTwiceStillRestoresThePlayersSwitch) {
    sound.stopGameEffects();
    // The second call must not remember the silence as the player's choice, or the single resume
    // below would leave the effects off.
    sound.stopGameEffects();
    sound.playEffect(1);
    sound.resumeGameEffects();
    sound.playEffect(2);
    EXPECT_THAT(played, ElementsAre("2.ogg"));

    g_GlobalUnits.m_setUp.effects = false;
    // Resuming must not turn on what the player has turned off.
    sound.resumeGameEffects();
    EXPECT_FALSE(g_GlobalUnits.bOpenEffect());
}

TEST_F(Sound, TheMusicRotatesWithoutRepeatingAndHeedsItsSwitch) {
    std::set<std::string> tracks;
    for (int change = 0; change < 30; ++change) {
        const std::string before = Audio::playingMusic();
        sound.changeBackMusic();
        // The track before is read anew in each round, so no change may pick the one already
        // playing.
        ASSERT_NE(Audio::playingMusic(), before);
        tracks.insert(Audio::playingMusic());
    }
    EXPECT_THAT(tracks, ElementsAre("1000.mp3", "1001.mp3", "1002.mp3"));

    g_GlobalUnits.m_setUp.music = false;
    sound.changeBackMusic();
    EXPECT_EQ(Audio::playingMusic(), "");
}

}  // namespace
