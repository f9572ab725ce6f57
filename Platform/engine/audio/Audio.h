// Sound effects and one background tune, by content file name. Without a sound device everything still works,
// silently, and a missing file is still reported.
#pragma once

#include <functional>
#include <string>

namespace engine {

class Audio {
public:
    // Opens the sound device; false when there is none.
    static bool open();
    static void close();

    // The id of this play, never 0; 0 when the file is missing.
    static unsigned playEffect(const std::string& file, bool loop = false);
    static void preloadEffect(const std::string& file);
    static void stopEffect(unsigned id);
    static void stopAllEffects();
    static void pauseAllEffects();
    static void resumeAllEffects();
    static void setEffectsVolume(float volume);

    static void playMusic(const std::string& file, bool loop = false);
    static void stopMusic();
    static void pauseMusic();
    static void resumeMusic();
    static void setMusicVolume(float volume);
    // The tune that is playing; empty when it is stopped or paused.
    static std::string playingMusic();

    // Hears the file of every effect that starts.
    static void setEffectListener(std::function<void(const std::string&)> listener);
};

}  // namespace engine
