/*
 * Plays the parts of a sound through FluidSynth and adds the result to a mix. Each part gets a
 * channel of its own, and its notes become start and end events that are sorted by time across all
 * parts. The synthesiser then records up to each event before it plays it, so a note begins and
 * ends on its exact frame.
 */
#include <fluidsynth.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "bake/audio/Synthesis.h"

namespace bake {

namespace {

constexpr double kTailSeconds = 2.5;
// One channel a part, so no more than 64 parts can be seated.
constexpr int kChannels = 64;
constexpr int kDrumBank = 128;
constexpr int kPanControl = 10;
constexpr int kReverbControl = 91;
constexpr int kReverbSend = 48;

struct Event {
    size_t frame;
    int velocity;  // 0 ends the note, and sorts before a start at the same moment.
    int channel;
    int key;

    // Compares the fields in the order of their declaration, so frame must stay first and velocity
    // second. When a key ends and starts again at one frame, the end must come first, or it would
    // cut off the new note.
    auto operator<=>(const Event&) const = default;
};

// A synthesiser with the sound font loaded. The library's set-up is not safe on two threads at once.
class Band {
public:
    Band() {
        static std::mutex setUp;
        const std::lock_guard lock(setUp);
        // The synthesiser reads these settings when it is created, so they are set before that.
        m_settings.reset(new_fluid_settings());
        fluid_settings_setnum(m_settings.get(), "synth.sample-rate", Samples::kRate);
        fluid_settings_setnum(m_settings.get(), "synth.gain", 0.6);
        fluid_settings_setnum(m_settings.get(), "synth.reverb.room-size", 0.55);
        fluid_settings_setint(m_settings.get(), "synth.midi-channels", kChannels);
        fluid_settings_setint(m_settings.get(), "synth.lock-memory", 0);
        m_synth.reset(new_fluid_synth(m_settings.get()));
        m_font = fluid_synth_sfload(m_synth.get(), SOUND_FONT, 0);
    }

    bool seat(const Part& part, int channel) {
        const bool isDrums = part.program == Part::kDrums;
        // A pan of -1, 0 or 1 becomes 1, 64 or 127.
        fluid_synth_cc(m_synth.get(), channel, kPanControl, static_cast<int>(64 + part.pan * 63));
        fluid_synth_cc(m_synth.get(), channel, kReverbControl, kReverbSend);
        // Also fails when the font did not load or lacks the program, which is how addParts learns
        // of it.
        return fluid_synth_program_select(m_synth.get(), channel, m_font, isDrums ? kDrumBank : 0,
                                          isDrums ? 0 : part.program) == FLUID_OK;
    }

    void play(const Event& event) { fluid_synth_noteon(m_synth.get(), event.channel, event.key, event.velocity); }

    void recordUntil(size_t frame, Samples& recording) {
        const size_t done = recording.frames();
        recording.growTo(frame);
        // Taken after growTo, which may move the values. Left and right alternate, hence the
        // offsets 0 and 1 and the stride of 2.
        float* end = recording.values.data() + done * 2;
        fluid_synth_write_float(m_synth.get(), static_cast<int>(frame - done), end, 0, 2, end, 1, 2);
    }

private:
    // Declared before m_synth, so that it is destroyed after the synthesiser that uses it.
    std::unique_ptr<fluid_settings_t, void (*)(fluid_settings_t*)> m_settings{nullptr, delete_fluid_settings};
    std::unique_ptr<fluid_synth_t, void (*)(fluid_synth_t*)> m_synth{nullptr, delete_fluid_synth};
    int m_font = FLUID_FAILED;
};

}  // namespace

bool addParts(const std::vector<Part>& parts, Samples& mix) {
    if (parts.empty()) return true;
    Band band;
    std::vector<Event> events;
    for (int channel = 0; channel < std::ssize(parts); ++channel) {
        if (!band.seat(parts[channel], channel)) return false;
        for (const Note& note : parts[channel].notes) {
            events.push_back({Samples::frameAt(note.start), note.velocity, channel, note.key});
            events.push_back({Samples::frameAt(note.start + note.length), 0, channel, note.key});
        }
    }
    std::ranges::sort(events);

    Samples recording;
    for (const Event& event : events) {
        band.recordUntil(event.frame, recording);
        band.play(event);
    }
    // Lets releases and reverb ring out after the last event.
    band.recordUntil(recording.frames() + Samples::frameAt(kTailSeconds), recording);

    mix.growTo(recording.frames());
    for (size_t i = 0; i < recording.values.size(); ++i) mix.values[i] += recording.values[i];
    return true;
}

}  // namespace bake
