/*
 * Expands the steps of a line, walks them on a grid of beats, and turns each one that sounds into
 * notes with a start and length in seconds. Chords and phrases are state that later lines read: a
 * phrase must be added before a line that uses it, and the chords before a part, since they decide
 * both its pitches and how often it repeats. Mistakes are reported through the line, and the rest
 * of the work goes on.
 */
#include "bake/audio/Score.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace bake {

namespace {

constexpr int kOctave = 12;
constexpr int kFifth = 7;
constexpr int kOffbeatSoftening = 10;
constexpr double kLegato = 0.92;

// General MIDI programs, and the keys of the drum kit.
const std::map<std::string, int> kInstruments = {
    {"piano", 0},      {"celesta", 8},   {"glock", 9},       {"vibes", 11},    {"marimba", 12},   {"xylophone", 13},
    {"bells", 14},     {"dulcimer", 15}, {"accordion", 21},  {"guitar", 24},   {"upright", 32},   {"bass", 33},
    {"synthbass", 38}, {"tremolo", 44},  {"pizzicato", 45},  {"harp", 46},     {"timpani", 47},   {"strings", 48},
    {"choir", 52},     {"hit", 55},      {"trumpet", 56},    {"trombone", 57}, {"tuba", 58},      {"horn", 60},
    {"brass", 61},     {"bassoon", 70},  {"clarinet", 71},   {"flute", 73},    {"panflute", 75},  {"pad", 89},
    {"koto", 107},     {"kalimba", 108}, {"steeldrum", 114}, {"taiko", 116},   {"applause", 126},
};
const std::map<std::string, int> kDrumKeys = {
    {"kick", 36},   {"rim", 37},   {"snare", 38},         {"clap", 39},  {"hat", 42},
    {"tom", 45},    {"crash", 49}, {"tambourine", 54},    {"bongo", 60}, {"conga", 63},
    {"shaker", 70}, {"block", 76}, {"triangle-bell", 81},
};

// Takes a letter and its "#" or "b" off the front.
std::optional<int> takePitchClass(std::string_view& text) {
    // The position in this string is the number of semitones above C: D is at 2, F at 5, B at 11.
    // The shift is not wrapped, so "Cb" gives -1 and "Cb4" comes out just below C4.
    const size_t natural = text.empty() ? text.npos : std::string_view("C D EF G A B").find(text[0]);
    if (natural == text.npos) return {};
    text.remove_prefix(1);
    const int shift = text.starts_with('#') - text.starts_with('b');
    text.remove_prefix(shift != 0);
    return static_cast<int>(natural) + shift;
}

}  // namespace

Score::Score(RecipeLine& heading)
    : m_beat(60 / heading.positive("tempo", 120)),
      m_beatsInBar(heading.positive("beats", 4)),
      m_swing(heading.number("swing", 0)) {}

void Score::addChords(const RecipeLine& line) {
    for (const std::string& name : stepsOf(line)) {
        std::string_view rest = name;
        const std::optional<int> root = takePitchClass(rest);
        const bool isMinor = rest.starts_with('m');
        rest.remove_prefix(isMinor);
        if (!root || !(rest.empty() || rest == "7")) line.fail('"' + name + "\" is not a chord");
        // A bad chord is still added, with C for a root it lacks, so that the chords after it keep
        // their bars. "Am7" becomes root 9, third 3 and top 10.
        m_chords.push_back({root.value_or(0), isMinor ? 3 : 4, rest.empty() ? kOctave : 10});
    }
}

void Score::addPhrase(const RecipeLine& line) {
    const std::vector<std::string> more = stepsOf(line);
    // Lines with the same name add up to one phrase. Phrases inside it were expanded when the line
    // was read, so the stored steps are final and later additions to those phrases do not reach
    // it.
    std::ranges::copy(more, std::back_inserter(m_phrases['$' + line.name]));
}

std::vector<std::string> Score::stepsOf(const RecipeLine& line) const {
    std::vector<std::string> steps;
    for (const std::string& step : line.steps) {
        const auto phrase = m_phrases.find(step);
        if (phrase == m_phrases.end()) {
            // An unknown phrase also ends up here as an ordinary step; `keysOf` then reports it as
            // not a note.
            steps.push_back(step);
        } else {
            steps.insert(steps.end(), phrase->second.begin(), phrase->second.end());
        }
    }
    return steps;
}

// A chord's root is taken in the octave that starts at `lowest`; a whole chord is folded into that octave, so that
// one chord moves smoothly to the next.
std::vector<int> Score::keysOf(const std::string& step, double beat, int lowest, const RecipeLine& line) const {
    // The small addition keeps a beat that rounding left just short of a bar line from getting the
    // chord of the bar before.
    const size_t bar = static_cast<size_t>(beat / m_beatsInBar + 1e-6);
    const Chord chord = m_chords.empty() ? Chord{} : m_chords[bar % m_chords.size()];
    // Adding 11 octaves keeps the left side of % from going negative for the usual range of
    // `lowest`. With `lowest` 55, a C chord folds to 60, 64 and 55, and a G chord to 55, 59 and
    // 62.
    const auto fold = [&](int interval) { return lowest + (chord.root + interval + 11 * kOctave - lowest) % kOctave; };
    if (step == "x") {
        std::vector<int> keys = {fold(0), fold(chord.third), fold(kFifth)};
        if (chord.top != kOctave) keys.push_back(fold(chord.top));
        return keys;
    }

    const std::map<std::string, int> degrees = {{"1", 0},
                                                {"3", chord.third},
                                                {"5", kFifth},
                                                {"8", kOctave},
                                                {"10", kOctave + chord.third},
                                                {"-5", kFifth - kOctave}};
    std::vector<int> keys;
    for (const std::string& name : splitAt('+', step)) {
        std::string_view rest = name;
        if (degrees.contains(name)) {
            // Only the root is folded; the degree is counted from there and may leave the octave.
            // With the root at 60, "8" is 72 and "-5" is 55.
            keys.push_back(fold(0) + degrees.at(name));
        } else if (const std::optional<int> pitch = takePitchClass(rest)) {
            // MIDI puts C4 at 60, hence the extra octave: "A4" is 9 + 12 * 5 = 69.
            keys.push_back(*pitch + kOctave * (static_cast<int>(line.numberIn(rest)) + 1));
        } else {
            line.fail('"' + name + "\" is not a note");
        }
    }
    return keys;
}

Part Score::part(RecipeLine& line) const {
    const bool isDrum = kDrumKeys.contains(line.kind);
    const std::vector<std::string> steps = stepsOf(line);
    if ((!isDrum && !kInstruments.contains(line.kind)) || steps.empty()) {
        line.fail('"' + line.kind + "\" is neither a wave nor an instrument with steps");
        return {};
    }

    Part part{isDrum ? Part::kDrums : kInstruments.at(line.kind), line.number("pan", 0), {}};
    const double stepBeats = 1 / line.positive("per", 2);
    const double start = line.number("at", 0);
    const double firstBeat = (line.positive("from", 1) - 1) * m_beatsInBar;
    // Bars count from 1 and `to` is included. With 4 beats in a bar, from=2 to=4 runs from beat 4
    // to beat 16, which at the default 2 steps per beat makes 24 steps.
    const double lastBeat = line.number("to", m_chords.size()) * m_beatsInBar;
    const int velocity = static_cast<int>(line.number("loud", 90));
    const int lowest = static_cast<int>(line.number("low", 55));
    const int shift = static_cast<int>(line.number("shift", 0));

    // Under chords a part repeats to its last bar; without them it plays once.
    const size_t count =
        m_chords.empty() ? steps.size() : std::max(0L, std::lround((lastBeat - firstBeat) / stepBeats));
    if (count % steps.size() != 0) line.fail("its " + std::to_string(steps.size()) + " steps do not fill its bars");
    for (size_t i = 0; i < count; ++i) {
        const std::string& step = steps[i % steps.size()];
        // A "-" adds nothing of its own, as the note before it has already counted it into its
        // length.
        if (step == "." || step == "-") continue;
        // Holding may run over the end of the written steps into their next repeat, but not past
        // the part's last step.
        size_t held = 1;
        while (i + held < count && steps[(i + held) % steps.size()] == "-") ++held;

        const double beat = firstBeat + i * stepBeats;
        const bool isOffbeat = std::abs(std::remainder(beat, 1)) > 1e-6;
        // Swing starts an offbeat note late and takes the same time off its length. At tempo 120
        // with swing=0.2 and 2 steps per beat, the step at beat 0.5 starts at beat 0.6, which is
        // 0.3 seconds, and one step lasts 0.4 * 0.92 * 0.5 = 0.184 seconds.
        const double delay = isOffbeat ? m_swing * stepBeats : 0;
        // A drum has one key, so whatever its step says is simply a hit. Pitches go by the written
        // beat, without the swing, so a late note keeps the chord of its own bar.
        for (const int key : isDrum ? std::vector{kDrumKeys.at(line.kind)} : keysOf(step, beat, lowest, line)) {
            part.notes.push_back({start + (beat + delay) * m_beat, (held * stepBeats - delay) * kLegato * m_beat,
                                  key + shift, velocity - isOffbeat * kOffbeatSoftening});
        }
    }
    return part;
}

}  // namespace bake
