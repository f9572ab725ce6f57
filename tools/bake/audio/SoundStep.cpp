/*
 * Bakes sound recipes into audio files. Recipes are read and checked one file after another, then
 * the accepted sounds are rendered in parallel, each handed to Outputs under a hash of its recipe
 * so that an unchanged one is not rendered again.
 */
#include "bake/audio/SoundStep.h"

#include "bake/audio/SoundReader.h"
#include "bake/audio/Synthesis.h"
#include "bake/core/Hash.h"
#include "bake/core/Parallel.h"

namespace bake {

namespace {

// Raise it when the same recipe comes to sound different, so that cached files are made again.
constexpr const char* kVersion = "sound 1";
// About the time over which the ear judges the loudness of a short sound.
constexpr double kEffectWindowSeconds = 0.2;

std::string pathOf(const Sound& sound) {
    const std::string number = std::to_string(sound.number);
    // The kind is part of the path, so an effect and a music may share a number.
    return sound.isMusic ? "QX_Music_MP3/" + number + ".mp3" : "QX_Music_OGG/" + number + ".ogg";
}

// Empty on failure.
std::string render(const Sound& sound) {
    Samples mix;
    if (!addParts(sound.parts, mix)) return {};
    for (const Tone& tone : sound.tones) addTone(tone, mix);
    if (sound.echo > 0) mix.addEcho(sound.echo);

    if (sound.isMusic) {
        // The echo is added before the wrap, so that it is part of what is wrapped, and the level
        // is set last, so that it counts both.
        mix.wrapAt(sound.loopLength);
        mix.setLevel(sound.level, sound.loopLength);
        return mix.asMp3();
    }
    mix.trim();
    mix.setLevel(sound.level, kEffectWindowSeconds);
    return mix.asOgg();
}

std::vector<Sound> readAll(Job& job) {
    std::vector<Sound> sounds;
    std::set<std::string> paths;
    for (const Path& file : findFiles(job.art() / "sounds", ".sounds")) {
        // readSounds has read the whole file before the loop starts, so one faulty line holds back
        // all the file's sounds. A fault found in the loop holds back that sound and those after
        // it.
        const size_t known = job.problems.lines().size();
        for (Sound& sound : readSounds(readFile(file).value_or(""), job.nameOf(file), job.problems)) {
            const auto fail = [&](const char* what) { job.problems.add(job.nameOf(file), pathOf(sound) + what); };
            // The set spans all files, so it also finds two files that claim one path.
            if (!paths.insert(pathOf(sound)).second) fail(" has two recipes");
            if (sound.isMusic && sound.loopLength == 0) fail(" has no chords");
            if (job.problems.lines().size() == known) sounds.push_back(std::move(sound));
        }
    }
    return sounds;
}

}  // namespace

void bakeSounds(Job& job) {
    const std::vector<Sound> sounds = readAll(job);
    parallelFor(sounds.size(), [&](size_t index) {
        const Sound& sound = sounds[index];
        const std::string path = pathOf(sound);
        job.outputs.produce(path, Hash().add(kVersion).add(sound.source).text(), [&]() -> std::vector<OutputFile> {
            std::string bytes = render(sound);
            if (!bytes.empty()) return {{path, std::move(bytes)}};
            // Returning nothing keeps a failed sound out of both the cache and the record.
            job.problems.add(path, "cannot be rendered");
            return {};
        });
    });
}

}  // namespace bake
