/*
 * Computes a tone frame by frame and adds it equally to both channels of the mix. For each frame
 * the pitch glide moves the phase on, the wave is read at that phase, the optional filters shape
 * it, and the attack, release, decay and tremolo scale it. The phase and the filter states carry
 * over from frame to frame, so the frames must be made in order.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "bake/audio/Synthesis.h"

namespace bake {

namespace {

constexpr double kTurn = 2 * std::numbers::pi;
// Puts a tone of gain 1 beside a note of the sound font.
constexpr double kToneGain = 0.12;
// The release fades over the last fifth of a tone: at a share of 0.9 it lets half through.
constexpr double kReleaseShare = 0.2;
constexpr double kLowpassDamping = 1.2;
// Less damping than the low-pass has, so the band filter resonates more sharply around its
// frequency.
constexpr double kBandDamping = 0.35;

// Spreads the points evenly over the tone and moves between them by ratio, as the ear hears pitch.
// For 200, 400, 100 a share of 0.25 gives 283 and 0.75 gives 200. The glide must not be empty,
// which addTone checks.
double frequencyAt(const Glide& glide, double share) {
    const double place = share * (glide.size() - 1);
    const size_t index = static_cast<size_t>(place);
    if (index + 1 >= glide.size()) return glide.back();
    return glide[index] * std::pow(glide[index + 1] / glide[index], place - index);
}

// A state-variable filter, which stays stable while its frequency moves.
class Filter {
public:
    double lowpass(double input, double frequency) { return advance(input, frequency, kLowpassDamping).low; }
    double band(double input, double frequency) { return advance(input, frequency, kBandDamping).band; }

private:
    struct State {
        double band = 0;
        double low = 0;
    };

    State advance(double input, double frequency, double damping) {
        // The limit of 0.45 keeps the tangent clear of its pole at half the sample rate.
        const double g = std::tan(kTurn / 2 * std::min(frequency / Samples::kRate, 0.45));
        const double band = (m_state.band + g * (input - m_state.low)) / (1 + g * (g + damping));
        const double low = m_state.low + g * band;
        m_state = {2 * band - m_state.band, 2 * low - m_state.low};
        return {band, low};
    }

    State m_state;
};

double waveAt(Tone::Wave wave, double turns, std::minstd_rand& random) {
    switch (wave) {
        case Tone::Wave::kSine: return std::sin(kTurn * turns);
        // The arcsine reaches a quarter turn either way, which the factor scales to -1 and 1.
        case Tone::Wave::kTriangle: return std::asin(std::sin(kTurn * turns)) * 4 / kTurn;
        case Tone::Wave::kSquare: return std::tanh(4 * std::sin(kTurn * turns));
        case Tone::Wave::kSaw: return 2 * std::remainder(turns, 1);
        case Tone::Wave::kNoise: return 2.0 * random() / random.max() - 1;
    }
    return 0;
}

}  // namespace

void addTone(const Tone& tone, Samples& mix) {
    const size_t first = Samples::frameAt(tone.start), count = Samples::frameAt(tone.length);
    mix.growTo(first + count);
    // A seed from the tone's own timing gives the same noise on every run.
    std::minstd_rand random(first + count);
    Filter lowpass, band;
    double turns = 0;
    for (size_t i = 0; i < count; ++i) {
        const double seconds = static_cast<double>(i) / Samples::kRate, share = seconds / tone.length;
        const double waver = std::sin(kTurn * tone.rate * seconds);
        // The phase is summed rather than computed from the time, since a moving pitch would
        // otherwise make it jump.
        if (!tone.pitch.empty()) turns += frequencyAt(tone.pitch, share) * (1 + tone.vibrato * waver) / Samples::kRate;
        // Phase modulation that fades out over the tone. A ring of 2 starts at 2 radians, or 0.32
        // of a turn.
        const double ring = tone.ring * (1 - share) * std::sin(kTurn * tone.ratio * turns) / kTurn;

        double value = waveAt(tone.wave, turns + ring, random);
        if (!tone.lowpass.empty()) value = lowpass.lowpass(value, frequencyAt(tone.lowpass, share));
        if (!tone.band.empty()) value = band.band(value, frequencyAt(tone.band, share));

        const double edges = std::min({1.0, seconds / tone.attack, (1 - share) / kReleaseShare});
        // Starts after the attack; a decay of 3 leaves about 5% by the end.
        const double dying = std::exp(-tone.decay * std::max(0.0, seconds - tone.attack) / tone.length);
        value *= kToneGain * tone.gain * edges * dying * (1 - tone.tremolo * (1 - waver) / 2);
        mix.values[(first + i) * 2] += value;
        mix.values[(first + i) * 2 + 1] += value;
    }
}

}  // namespace bake
