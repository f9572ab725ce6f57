/*
 * Plays effects and one tune through SDL_mixer, with all state in one Mixer that is never
 * destroyed. Effects are decoded on first use and cached by file name; each play that starts gets
 * an id, and its channel remembers that id. open() sets isOpen, on which the calls into the mixer
 * depend: without a device they only keep their records and report missing files.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>

#include "engine/core/Content.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

constexpr int kChannels = 24;
constexpr int kAllChannels = -1;
// Full volume leaves room for several sounds at once.
constexpr float kEffectsHeadroom = 0.6f;
constexpr float kMusicHeadroom = 0.5f;

// `exists` without `samples` is a file that was found but stays silent: no device was open, or it
// could not be decoded.
struct Effect {
    bool exists = false;
    Mix_Chunk* samples = nullptr;
};

struct Mixer {
    bool isOpen = false;
    std::unordered_map<std::string, Effect> effects;
    // The id last started on each channel; it stays after the sound ends, until another play takes
    // the channel.
    std::array<unsigned, kChannels> playOnChannel{};
    unsigned lastPlay = 0;
    Mix_Music* music = nullptr;
    std::string musicFile;
    bool musicPaused = false;
    std::function<void(const std::string&)> listener;
};

Mixer& mixer() {
    static auto* instance = new Mixer;
    return *instance;
}

std::optional<std::string> findSound(const std::string& file) {
    auto path = Files::find(file);
    if (!path) reportMissing("sound", file);
    return path;
}

const Effect& loadEffect(const std::string& file) {
    // The entry is made before the search, so a missing or broken file is tried once and later
    // calls return at once. References into an unordered_map survive its growth, so the result
    // holds until open() or close() empties the cache.
    const auto [entry, isNew] = mixer().effects.try_emplace(file);
    Effect& effect = entry->second;
    if (!isNew) return effect;
    const auto path = findSound(file);
    effect.exists = path.has_value();
    if (path && mixer().isOpen) {
        effect.samples = Mix_LoadWAV(path->c_str());
        if (!effect.samples) reportBroken(file, Mix_GetError());
    }
    return effect;
}

// Searching for a device that is not there, ALSA prints each step of its search to the terminal before SDL hears
// that it failed; the game says so itself, in one line. SDL loads the same library, so the handler set here is the
// one that its search meets. Null puts ALSA's own handler back.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void setAlsaErrorHandler(AlsaErrorHandler handler) {
    static void* const alsa = dlopen("libasound.so.2", RTLD_NOW);
    using Setter = int (*)(AlsaErrorHandler);
    const auto set = alsa ? reinterpret_cast<Setter>(dlsym(alsa, "snd_lib_error_set_handler")) : nullptr;
    if (set) set(handler);
}

int toMixerVolume(float volume) {
    // The fraction is dropped: full effects volume gives 0.6 * 128 = 76.8, so 76.
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}

}  // namespace

bool Audio::open() {
    setAlsaErrorHandler(ignoreAlsaError);
    const bool opened =
        SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    setAlsaErrorHandler(nullptr);
    if (!opened) return false;
    mixer().isOpen = true;
    // Entries cached before the device opened have no samples and would stay silent; now the next
    // play loads them.
    mixer().effects.clear();
    Mix_AllocateChannels(kChannels);
    setEffectsVolume(1);
    setMusicVolume(1);
    return true;
}

void Audio::close() {
    stopMusic();
    // A second close() ends here. The chunks are freed while the mixer is still open; a null one
    // is ignored.
    if (!std::exchange(mixer().isOpen, false)) return;
    for (const auto& [file, effect] : std::exchange(mixer().effects, {})) Mix_FreeChunk(effect.samples);
    Mix_CloseAudio();
}

unsigned Audio::playEffect(const std::string& file, bool loop) {
    const Effect& effect = loadEffect(file);
    if (!effect.exists) return 0;
    if (mixer().listener) mixer().listener(file);
    const unsigned id = ++mixer().lastPlay;
    // A loop count of -1 repeats without end. Without samples, or with all 24 channels busy, the
    // channel is -1: nothing sounds, yet the caller still gets an id.
    const int channel = effect.samples ? Mix_PlayChannel(kAllChannels, effect.samples, loop ? -1 : 0) : -1;
    if (channel >= 0) mixer().playOnChannel[channel] = id;
    return id;
}

void Audio::preloadEffect(const std::string& file) {
    loadEffect(file);
}

void Audio::stopEffect(unsigned id) {
    for (int channel = 0; mixer().isOpen && channel < kChannels; ++channel) {
        // A channel since taken by another play holds a newer id, so an old id cannot stop it.
        if (mixer().playOnChannel[channel] == id) Mix_HaltChannel(channel);
    }
}

void Audio::stopAllEffects() {
    if (mixer().isOpen) Mix_HaltChannel(kAllChannels);
}

void Audio::pauseAllEffects() {
    if (mixer().isOpen) Mix_Pause(kAllChannels);
}

void Audio::resumeAllEffects() {
    if (mixer().isOpen) Mix_Resume(kAllChannels);
}

void Audio::setEffectsVolume(float volume) {
    if (mixer().isOpen) Mix_Volume(kAllChannels, toMixerVolume(volume * kEffectsHeadroom));
}

void Audio::playMusic(const std::string& file, bool loop) {
    stopMusic();
    const auto path = findSound(file);
    if (!path) return;
    // Set before the device check, so that playingMusic() also answers without a device.
    mixer().musicFile = file;
    if (!mixer().isOpen) return;
    mixer().music = Mix_LoadMUS(path->c_str());
    if (!mixer().music || Mix_PlayMusic(mixer().music, loop ? -1 : 0) != 0) reportBroken(file, Mix_GetError());
}

void Audio::stopMusic() {
    mixer().musicFile.clear();
    mixer().musicPaused = false;
    if (mixer().music) Mix_FreeMusic(std::exchange(mixer().music, nullptr));
}

void Audio::pauseMusic() {
    mixer().musicPaused = true;
    if (mixer().isOpen) Mix_PauseMusic();
}

void Audio::resumeMusic() {
    mixer().musicPaused = false;
    if (mixer().isOpen) Mix_ResumeMusic();
}

void Audio::setMusicVolume(float volume) {
    if (mixer().isOpen) Mix_VolumeMusic(toMixerVolume(volume * kMusicHeadroom));
}

std::string Audio::playingMusic() {
    return mixer().musicPaused ? "" : mixer().musicFile;
}

void Audio::setEffectListener(std::function<void(const std::string&)> listener) {
    mixer().listener = std::move(listener);
}

}  // namespace engine
