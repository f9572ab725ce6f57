/*
 * Turns sound numbers into file names and plays them, dividing time into slots to thin out rapid
 * effects. Effects end in the file version of playEffect, which keeps the instance number that
 * stopEffect looks up. Limited effects consult the slots claimed by protected ones before they
 * claim their own. Stopping and resuming the game effects share one saved copy of the player's
 * switch.
 */
#include "foundation/sound/Sound_QX_Helper.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "foundation/sound/SoundId.h"
#include "foundation/state/CGlobalUnits.h"

using namespace engine;

namespace {

// Slots form a fixed grid, not a minimum gap: plays at 299 ms and 301 ms fall into slots 0 and 1,
// and both sound.
constexpr int64_t kSlotMillis = 300;

// The fish types with a cry of their own.
constexpr std::array kCryingFish{15, 16, 17, 18, 19, 21, 22, 23, 24};

// At 1000 ms on the clock, 1.5 seconds ahead is 2500 ms, which is slot 8; the present slot is 3.
int64_t slotIn(float seconds) {
    return (Clock::monotonicMillis() + static_cast<int64_t>(seconds * 1000)) / kSlotMillis;
}

// Notes the effect's slot; false when it already stands there.
bool claimSlot(std::map<int, int64_t>& slots, ContentId id, int64_t slot) {
    const auto [entry, added] = slots.try_emplace(id.number, slot);
    // A new entry already holds the slot. For a known one, exchange stores the new slot and
    // compares the old.
    return added || std::exchange(entry->second, slot) != slot;
}

std::string fileOf(ContentId id, const char* extension = ".ogg") {
    return std::to_string(id.number) + extension;
}

}  // namespace

Sound_QX_Helper::Sound_QX_Helper() {
    Clock::reseed();
}

Sound_QX_Helper* Sound_QX_Helper::sharedEngine() {
    static auto* helper = new Sound_QX_Helper;
    return helper;
}

void Sound_QX_Helper::playEffect(ContentId id, bool loop) {
    if (g_GlobalUnits.bOpenEffect()) playOgg(id, loop);
}

void Sound_QX_Helper::playEffect(const std::string& file, bool loop) {
    m_instances[file] = Audio::playEffect(file, loop);
}

void Sound_QX_Helper::playOgg(ContentId id, bool loop) {
    playEffect(fileOf(id), loop);
}

void Sound_QX_Helper::playMp3(ContentId id, bool loop) {
    playEffect(fileOf(id, ".mp3"), loop);
}

void Sound_QX_Helper::playWav(ContentId id, bool loop) {
    playEffect(fileOf(id, ".wav"), loop);
}

void Sound_QX_Helper::preloadEffect(std::initializer_list<ContentId> ids) {
    for (const ContentId id : ids) Audio::preloadEffect(fileOf(id));
}

void Sound_QX_Helper::playClick() {
    playEffect(SoundId::kClick);
}

void Sound_QX_Helper::stopEffect(ContentId id) {
    // Looks for the ".ogg" name only, so a sound begun by playMp3 or playWav is not found.
    const auto instance = m_instances.find(fileOf(id));
    if (instance != m_instances.end() && instance->second != 0) Audio::stopEffect(instance->second);
}

void Sound_QX_Helper::stopAllEffects() {
    Audio::stopAllEffects();
}

void Sound_QX_Helper::resumeAllEffects() {
    Audio::resumeAllEffects();
}

void Sound_QX_Helper::stopGameEffects() {
    // Saved only once: a second stop before the resume would otherwise save the switch as off and
    // lose the player's choice.
    if (!m_savedEffectSwitch) m_savedEffectSwitch = g_GlobalUnits.bOpenEffect();
    g_GlobalUnits.m_setUp.effects = false;
    stopAllEffects();
}

void Sound_QX_Helper::resumeGameEffects() {
    if (m_savedEffectSwitch) g_GlobalUnits.m_setUp.effects = *m_savedEffectSwitch;
    m_savedEffectSwitch.reset();
    if (g_GlobalUnits.bOpenEffect()) resumeAllEffects();
}

void Sound_QX_Helper::playEffectLimit(ContentId id) {
    const int64_t slot = slotIn(0);
    // The comparison is strict, so with protection up to slot 8 the limited effects are silent
    // through slot 7 and may play again in slot 8.
    const bool silenced =
        std::ranges::any_of(m_protectedSlots, [slot](const auto& entry) { return entry.second > slot; });
    if (!silenced && claimSlot(m_limitedSlots, id, slot)) playEffect(id);
}

void Sound_QX_Helper::playEffectProtect(ContentId id, float seconds) {
    // A repeat is dropped only when it ends in the same slot; otherwise it plays and replaces the
    // end, even with an earlier one.
    if (claimSlot(m_protectedSlots, id, slotIn(seconds))) playEffect(id);
}

void Sound_QX_Helper::playBullet(uint16_t) {
    playEffectLimit(SoundId::kShot);
}

void Sound_QX_Helper::playNet(uint16_t) {
    playEffectLimit(SoundId::kNet);
}

void Sound_QX_Helper::playScore(int64_t amount) {
    if (amount > 0) playEffectLimit(SoundId::kCoins);
}

void Sound_QX_Helper::playFishDead(int fishType) {
    // Type 17 plays effect 117; types outside the list make no sound.
    if (std::ranges::count(kCryingFish, fishType) > 0) playEffect(SoundId::kFishDeathBase + fishType);
}

void Sound_QX_Helper::playBackMusic(ContentId id, bool loop) {
    if (!g_GlobalUnits.bOpenMusic()) return;
    Audio::playMusic(fileOf(id, ".mp3"), loop);
    // Starting music puts the effects volume back to full as well as the music's.
    setSoundVolume(1);
}

void Sound_QX_Helper::changeBackMusic(ContentId id) {
    stopBackMusic();
    // The track is remembered even when the music switch is off and nothing starts.
    m_currentMusic = id.number == SoundId::kMusicNextInRotation ? nextTrack() : id.number;
    playBackMusic(m_currentMusic);
}

int Sound_QX_Helper::nextTrack() const {
    std::vector<int> others;
    // Two tracks remain after a table track and all three after other music, so the remainder
    // below never divides by zero. After 1001 the choice is 1000 or 1002.
    std::ranges::remove_copy(SoundId::kTableMusic, std::back_inserter(others), m_currentMusic);
    return others[lrand48() % others.size()];
}

void Sound_QX_Helper::stopBackMusic() {
    Audio::stopMusic();
}

void Sound_QX_Helper::setSoundVolume(float volume) {
    Audio::setMusicVolume(volume);
    Audio::setEffectsVolume(volume);
}

void Sound_QX_Helper::setBackSoundVolume(float volume) {
    Audio::setMusicVolume(volume);
}
