// Stereo audio in memory, and what is done to a finished mix: echo, looping, loudness and encoding.
#pragma once

#include <string>
#include <vector>

namespace bake {

class Samples {
public:
    static constexpr int kRate = 44100;
    static size_t frameAt(double seconds) { return static_cast<size_t>(seconds * kRate + 0.5); }

    std::vector<float> values;  // Left and right in turn.

    size_t frames() const { return values.size() / 2; }
    void growTo(size_t frameCount);

    void addEcho(double seconds);
    // Lays whatever rings on after `seconds` over the beginning, where it is heard when the tune repeats.
    void wrapAt(double seconds);
    // Drops the inaudible end and fades out what is left of it.
    void trim();
    // Brings the loudest stretch of `window` seconds to that level, and rounds off any peak that would clip.
    void setLevel(double decibels, double window);

    // Empty on failure.
    std::string asOgg() const;
    std::string asMp3() const;

private:
    std::string encode(int format) const;
};

}  // namespace bake
