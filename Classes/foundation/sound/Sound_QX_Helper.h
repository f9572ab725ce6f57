// The sound service: effects and music by number, under the player's two switches.
// It rotates the table music and keeps the rapid sounds of a table (shots, nets, coins) from piling up.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>

#include "foundation/ContentId.h"

class Sound_QX_Helper {
public:
    Sound_QX_Helper();
    static Sound_QX_Helper* sharedEngine();
    static Sound_QX_Helper* share() { return sharedEngine(); }

    // Effect n is the file "n.ogg". Only the numbered `playEffect` heeds the effect switch.
    void playEffect(ContentId id, bool loop = false);
    void playEffect(const std::string& file, bool loop = false);
    void playOgg(ContentId id, bool loop = false);
    void playMp3(ContentId id, bool loop = false);
    void playWav(ContentId id, bool loop = false);
    void preloadEffect(std::initializer_list<ContentId> ids);

    // The click of every button.
    void playClick();

    // Stops the last play of the effect.
    void stopEffect(ContentId id);
    void stopAllEffects();
    void resumeAllEffects();

    // Turns the effect switch off for a moment that must be silent, and puts it back.
    void stopGameEffects();
    void resumeGameEffects();

    // Plays at most once per 300 ms slot, and not at all while a protected effect is playing.
    void playEffectLimit(ContentId id);

    // Plays the effect and silences the limited ones for so many seconds.
    void playEffectProtect(ContentId id, float seconds);

    void playBullet(uint16_t cannon);
    void playNet(uint16_t cannon);
    void playScore(int64_t amount);
    void playFishDead(int fishType);

    // Music n is the file "n.mp3".
    void playBackMusic(ContentId id, bool loop = true);

    // Loops the given music, or with 0 another of the three table tracks.
    void changeBackMusic(ContentId id = 0);
    void stopBackMusic();

    void setSoundVolume(float volume);
    void setBackSoundVolume(float volume);

private:
    int nextTrack() const;

    int m_currentMusic = 0;
    std::map<std::string, unsigned> m_instances;  // The last play of each file.
    std::map<int, int64_t> m_limitedSlots;        // The slot in which each limited effect last played.
    std::map<int, int64_t> m_protectedSlots;      // The slot up to which each protected effect asks for silence.
    std::optional<bool> m_savedEffectSwitch;
};

// The short form of the most common call.
inline void playSound(ContentId id) {
    Sound_QX_Helper::sharedEngine()->playEffect(id);
}
