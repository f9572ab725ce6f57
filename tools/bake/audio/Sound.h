// An effect or a tune as its recipe describes it: synthesised tones and notes for the sound font, placed in seconds.
#pragma once

#include <string>
#include <vector>

namespace bake {

// Frequencies that are passed through at even intervals, such as "900>200". Empty means none.
using Glide = std::vector<double>;

struct Tone {
    enum class Wave { kSine, kTriangle, kSquare, kSaw, kNoise };

    Wave wave = Wave::kSine;
    double start = 0;
    double length = 0;
    double gain = 1;
    double attack = 0;  // Seconds.
    double decay = 0;   // How steeply it dies away over its length.
    Glide pitch;
    double vibrato = 0;  // Shares of the pitch and of the gain that waver, `rate` times a second.
    double tremolo = 0;
    double rate = 0;
    double ring = 0;  // The depth of a modulation at `ratio` times the pitch, which makes bells and metal.
    double ratio = 0;
    Glide lowpass;
    Glide band;
};

struct Note {
    double start = 0;
    double length = 0;
    int key = 0;
    int velocity = 0;
};

struct Part {
    static constexpr int kDrums = -1;

    int program = 0;  // General MIDI, from 0.
    double pan = 0;   // -1 to 1.
    std::vector<Note> notes;
};

struct Sound {
    int number = 0;
    bool isMusic = false;
    double loopLength = 0;  // Of music.
    double level = 0;       // Loudness, in decibels below full scale.
    double echo = 0;        // Seconds between repeats.
    std::vector<Tone> tones;
    std::vector<Part> parts;
    std::string source;  // The words of the recipe.
};

}  // namespace bake
