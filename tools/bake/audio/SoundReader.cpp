/*
 * Turns the text of a recipe file into sounds, one line at a time. An effect or music line opens a
 * new sound with a fresh Score, and each line after it adds tones, chords, phrases or parts to
 * that sound until the next such line. A line before the first sound is reported and skipped, and
 * reading goes on.
 */
#include "bake/audio/SoundReader.h"

#include <optional>

#include "bake/audio/Score.h"

namespace bake {

namespace {

constexpr double kEffectLevel = -16;
constexpr double kMusicLevel = -18;

const std::map<std::string, Tone::Wave> kWaves = {
    {"sine", Tone::Wave::kSine}, {"triangle", Tone::Wave::kTriangle}, {"square", Tone::Wave::kSquare},
    {"saw", Tone::Wave::kSaw},   {"noise", Tone::Wave::kNoise},
};

Sound beginSound(RecipeLine& line) {
    Sound sound;
    sound.number = static_cast<int>(line.numberIn(line.name));
    sound.isMusic = line.kind == "music";
    sound.level = line.number("level", sound.isMusic ? kMusicLevel : kEffectLevel);
    sound.echo = line.number("echo", 0);
    return sound;
}

void addTones(RecipeLine& line, std::vector<Tone>& tones) {
    // The look-up by `at` throws for an unknown kind, so addLine checks kWaves first.
    Tone tone{.wave = kWaves.at(line.kind),
              .start = line.number("at", 0),
              .length = line.positive("for", 0),
              .gain = line.number("gain", 1),
              .attack = line.positive("attack", 0.002),
              .decay = line.number("decay", 3),
              .pitch = line.glide("pitch"),
              .vibrato = line.number("vibrato", 0),
              .tremolo = line.number("tremolo", 0),
              .rate = line.number("rate", 6),
              .ring = line.number("ring", 0),
              .ratio = line.number("ratio", 2.76),
              .lowpass = line.glide("lowpass"),
              .band = line.glide("band")};
    // Noise may do without a pitch, because waveAt ignores the turns for it.
    if (tone.pitch.empty() && tone.wave != Tone::Wave::kNoise) line.fail("it needs a pitch");
    if (tone.start < 0) line.fail("it starts before the sound");

    const double times = line.positive("times", 1);
    // Without "every" the repeats follow end to end: a length of 0.5 and 3 times start at 0, 0.5
    // and 1.
    const double every = line.positive("every", tone.length);
    const double rise = line.positive("rise", 1);
    const double fade = line.positive("fade", 1);
    const double scatter = line.number("scatter", 0);
    for (int i = 0; i < times; ++i) {
        // Two short cycles of different lengths do not sound like a pattern.
        Tone& repeat = tones.emplace_back(tone);
        // Scatter changes only the copy, so it does not add up from repeat to repeat. With scatter
        // 0.1 and every 1, the delays run 0, 0.15, 0.05, 0.2, 0.1 and then start over; the pitch
        // cycle has 7 steps, so the pair recurs after 35 repeats.
        repeat.start += scatter * every * 2 * (i * 3 % 5) / 4;
        for (double& pitch : repeat.pitch) pitch *= 1 + scatter * (i * 4 % 7) / 6;

        tone.start += every;
        tone.gain *= fade;
        for (double& pitch : tone.pitch) pitch *= rise;
    }
}

void addLine(RecipeLine& line, Sound& sound, Score& score) {
    if (kWaves.contains(line.kind)) {
        addTones(line, sound.tones);
    } else if (line.kind == "chords") {
        score.addChords(line);
        sound.loopLength = score.length();
    } else if (line.kind == "phrase") {
        score.addPhrase(line);
    } else {
        sound.parts.push_back(score.part(line));
    }
}

}  // namespace

std::vector<Sound> readSounds(const std::string& text, const std::string& fileName, Problems& problems) {
    std::vector<Sound> sounds;
    std::optional<Score> score;
    int lineNumber = 0;
    for (const std::string& lineText : splitAt('\n', text)) {
        // Counts before any line is skipped, so that empty lines keep the numbers in messages
        // right.
        RecipeLine line(lineText, fileName + ':' + std::to_string(++lineNumber), problems);
        if (line.kind.empty()) continue;
        if (line.kind == "effect" || line.kind == "music") {
            sounds.push_back(beginSound(line));
            // Replaces the Score of the sound before, so that its chords and phrases do not carry
            // over.
            score.emplace(line);
        } else if (score) {
            addLine(line, sounds.back(), *score);
        } else {
            line.fail("it belongs to no effect or music");
            continue;
        }
        line.finish();
        // The gathered words are what bakeSounds hashes, so a changed recipe line makes the sound
        // anew.
        sounds.back().source += line.words + '\n';
    }
    return sounds;
}

}  // namespace bake
