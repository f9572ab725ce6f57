/*
 * Tests the path from a text recipe to sound: the text is parsed into timed notes and tones,
 * mistakes in it are collected with their place, and a mix of samples is folded into a loop and
 * levelled. The recipes are written inline, so that the expected seconds and keys can be worked
 * out from the text beside them.
 */
#include <gmock/gmock.h>

#include "bake/audio/Samples.h"
#include "bake/audio/SoundReader.h"

namespace bake {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::DoubleNear;
using testing::Each;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The length may be off by a tenth, so 2 accepts 1.8 to 2.2, while the start must be exact. The
// fourth field is not compared.
auto note(double start, double steps, int key) {
    return FieldsAre(DoubleNear(start, 1e-6), DoubleNear(steps, steps * 0.1), key, testing::_);
}

TEST(SoundRecipes, StepsBecomeNotesThatFollowTheChords) {
    Problems problems;
    const std::vector<Sound> sounds = readSounds(R"(
        music 7 tempo=60 beats=2  # A second a beat.
          chords : C Am
          phrase A : F#4 - | . Bb3+C5
          flute per=1 : $A
          bass per=1 low=36 : 1 3
          guitar per=1 low=60 from=2 : . x
        effect 8
          sine pitch=100>50 for=0.1 at=1 times=2 every=0.5 rise=2)",
                                                 "a.sounds", problems);
    ASSERT_THAT(problems.lines(), IsEmpty());
    ASSERT_EQ(sounds.size(), 2u);

    // Two chords of two beats, at a second a beat.
    EXPECT_EQ(sounds[0].loopLength, 4);
    EXPECT_THAT(sounds[0].parts.at(0).notes, ElementsAre(note(0, 2, 66), note(3, 1, 58), note(3, 1, 72)));
    // The steps 1 and 3 are read against each bar's chord, from low=36 up: C gives 36 and 40, Am
    // gives 45 and 48.
    EXPECT_THAT(sounds[0].parts.at(1).notes,
                ElementsAre(note(0, 1, 36), note(1, 1, 40), note(2, 1, 45), note(3, 1, 48)));
    EXPECT_THAT(sounds[0].parts.at(2).notes, ElementsAre(note(3, 1, 69), note(3, 1, 60), note(3, 1, 64)));

    ASSERT_EQ(sounds[1].tones.size(), 2u);
    // The second of the two tones comes 0.5 after at=1, with both ends of its slide doubled by
    // rise=2.
    EXPECT_EQ(sounds[1].tones[1].start, 1.5);
    EXPECT_THAT(sounds[1].tones[1].pitch, ElementsAre(200, 100));
}

TEST(SoundRecipes, MistakesAreReportedWithTheirLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"sine for=1", "needs a pitch"},       {"noise for=1 gian=2", "gian"},
        {"noise for=soon", "not a number"},    {"kazoo : C4", "kazoo"},
        {"flute : H4", "not a note"},          {"chords : Cdim", "not a chord"},
        {"flute : C4 D4 E4", "fill its bars"},
    };
    for (const auto& [line, complaint] : cases) {
        Problems problems;
        readSounds("music 1\nchords : C\n" + line, "a.sounds", problems);
        EXPECT_THAT(problems.lines(), Contains(AllOf(HasSubstr("a.sounds:3"), HasSubstr(complaint)))) << line;
    }
}

TEST(SoundMix, TheTailOfALoopRingsIntoItsBeginningAndNothingClips) {
    Samples mix;
    mix.growTo(Samples::frameAt(1.5));
    // A frame holds two values, hence the doubled index.
    mix.values[Samples::frameAt(1.25) * 2] = 1;
    mix.wrapAt(1);
    EXPECT_EQ(mix.frames(), Samples::frameAt(1));
    EXPECT_EQ(mix.values[Samples::frameAt(0.25) * 2], 1);

    mix.setLevel(-10, 1);
    EXPECT_THAT(mix.values, Each(testing::Lt(0.9f)));
}

}  // namespace
}  // namespace bake
