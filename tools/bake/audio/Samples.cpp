/*
 * Works on one array of interleaved stereo floats, so frame counts are doubled to get positions,
 * which keeps left and right apart. Echo and wrapping add earlier or overhanging sound to what is
 * there, trimming and levelling rescale it, and encoding only reads it.
 */
#include "bake/audio/Samples.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace bake {

namespace {

constexpr double kEchoFeedback = 0.33;
constexpr int kEchoRepeats = 5;
constexpr float kInaudibleShare = 0.004f;
constexpr double kFadeOutSeconds = 0.01;
// Lossy coding overshoots, so peaks stay well below full scale.
constexpr double kKnee = 0.55;
constexpr double kCeiling = 0.8;
constexpr double kCompression = 0.4;
constexpr size_t kFramesPerWrite = 4096;

float roundedOff(double value) {
    // Up to 0.55 a value passes unchanged; beyond that tanh bends it towards 0.8. For 1.05 the
    // excess is 0.5, which gives 0.55 + 0.25 * tanh(2), about 0.79.
    const double excess = std::abs(value) - kKnee;
    if (excess <= 0) return value;
    return std::copysign(kKnee + (kCeiling - kKnee) * std::tanh(excess / (kCeiling - kKnee)), value);
}

}  // namespace

void Samples::growTo(size_t frameCount) {
    values.resize(std::max(values.size(), frameCount * 2));
}

void Samples::addEcho(double seconds) {
    const size_t delay = frameAt(seconds);
    growTo(frames() + kEchoRepeats * delay);
    // Going forwards, the value read already holds its own echoes, so each repeat has 0.33 of the
    // one before. The fifth is down to about 0.0039, just under the inaudible share.
    for (size_t i = delay * 2; i < values.size(); ++i) values[i] += kEchoFeedback * values[i - delay * 2];
}

void Samples::wrapAt(double seconds) {
    const size_t size = frameAt(seconds) * 2;
    // The size is even, so left lands on left; a tail longer than the loop goes round again.
    for (size_t i = size; i < values.size(); ++i) values[i % size] += values[i];
    values.resize(size);
}

void Samples::trim() {
    float peak = 0;
    for (const float value : values) peak = std::max(peak, std::abs(value));
    size_t size = values.size();
    while (size > 0 && std::abs(values[size - 1]) <= peak * kInaudibleShare) --size;
    values.resize(size + size % 2);

    const size_t fade = std::min(values.size(), frameAt(kFadeOutSeconds) * 2);
    // Counts back from the end, so the very last value is multiplied by 0.
    for (size_t i = 0; i < fade; ++i) values[values.size() - 1 - i] *= static_cast<float>(i) / fade;
}

void Samples::setLevel(double decibels, double window) {
    const size_t span = frameAt(window) * 2;
    double energy = 0, most = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        // A running sum of squares over the last `span` values, both channels together. A sound
        // shorter than the window is still divided by the whole span below, so it counts as
        // quieter.
        energy += std::pow(values[i], 2) - (i < span ? 0 : std::pow(values[i - span], 2));
        most = std::max(most, energy);
    }
    // Silence has no level to raise, and the gain would divide by zero.
    if (most == 0) return;
    const double gain = std::pow(10, decibels / 20) / std::sqrt(most / span);
    for (float& value : values) value = roundedOff(value * gain);
}

std::string Samples::asOgg() const {
    return encode(SF_FORMAT_OGG | SF_FORMAT_VORBIS);
}

std::string Samples::asMp3() const {
    return encode(SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III);
}

// Through a real file: the MP3 encoder goes back to write the header that lets a player loop without a gap.
std::string Samples::encode(int format) const {
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::tmpfile(), std::fclose);
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 2;
    info.format = format;
    // SF_FALSE leaves the descriptor open when the encoder closes, so the bytes can be read back
    // through the same FILE.
    SNDFILE* encoder = file ? sf_open_fd(fileno(file.get()), SFM_WRITE, &info, SF_FALSE) : nullptr;
    if (!encoder) return {};

    double compression = kCompression;
    sf_command(encoder, SFC_SET_COMPRESSION_LEVEL, &compression, sizeof compression);
    bool written = true;
    for (size_t frame = 0; frame < frames(); frame += kFramesPerWrite) {
        const sf_count_t count = std::min(kFramesPerWrite, frames() - frame);
        written &= sf_writef_float(encoder, &values[frame * 2], count) == count;
    }
    if (sf_close(encoder) != 0 || !written) return {};

    std::fseek(file.get(), 0, SEEK_END);
    std::string bytes(std::ftell(file.get()), '\0');
    std::rewind(file.get());
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    return bytes;
}

}  // namespace bake
