/*
 * Plays the table's effects in an empty scene and checks that they load and run to their end. The
 * fixture sets up the scene once per test, and its timing helper adds a skeleton, steps frames
 * until the completion listener fires and takes the skeleton out again. Particle files have no
 * such end, so they are judged by having live particles after a while.
 */
#include "engine/Engine.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// The fixture fails a test for any picture, bone or movement that cannot be found.
class TableArtTest : public EngineTest {
protected:
    TableArtTest() {
        Director::instance().replaceScene(make<Scene>());
        runFrame();
    }

    // Seconds until the movement first completes, or 0 when it never does.
    double timeToComplete(const std::string& file, const std::string& movement) {
        Skeleton* skeleton = Skeleton::create(file, movement);
        bool completed = false;
        // The listener holds a reference to a local variable, so the skeleton must leave the scene
        // before this method returns.
        skeleton->setCompletionListener([&completed](Skeleton*, const std::string&) { completed = true; });
        runningScene()->addChild(skeleton);
        int frames = 0;
        // The limit of 300 frames is 5 seconds at 60 frames a second; a movement that completes on
        // frame 48 gives 48 / 60 = 0.8.
        for (; !completed && frames < 300; ++frames) runFrame();
        skeleton->removeFromParent();
        return completed ? frames / 60.0 : 0;
    }
};

// The player has no cannon until its entry is over.
TEST_F(TableArtTest, EveryCannonEntryPlaysToItsEnd) {
    // Each number starts a run of three entries, so 19 covers chuxian19 to chuxian21. Only the run
    // from 16 is in a file of its own.
    for (const int first : {16, 19, 22, 25, 34, 43, 46, 49, 52}) {
        for (int entry = first; entry < first + 3; ++entry) {
            const char* file = first == 16 ? "xinbanpao1" : "lvpao";
            // The length matters as well as the end: anything outside 0.7 to 0.9 seconds fails.
            EXPECT_NEAR(timeToComplete(file, "chuxian" + std::to_string(entry)), 0.8, 0.1) << entry;
        }
    }
}

TEST_F(TableArtTest, SkillEffectsAndWaterFindTheirPictures) {
    const std::pair<const char*, const char*> movements[] = {{"jp", "Animation1"},
                                                             {"jp", "Animation2"},
                                                             {"jp", "Animation4"},
                                                             {"xinjingpao", "Animation1"},
                                                             {"binfengjineng", "Animation1"},
                                                             {"paitaizhanshi", "Animation1"},
                                                             {"paitaizhanshi", "Animation2"},
                                                             {"byqianshuitingdc", "Animation1"},
                                                             {"byqianshuitingdc", "Animation2"},
                                                             {"byqianshuitingdc", "Animation3"},
                                                             {"byqianshuitingdc", "Animation3_Copy1"}};
    // A result of 0 means that the movement did not complete within the 5 seconds, so any positive
    // time will do.
    for (const auto& [file, movement] : movements) EXPECT_GT(timeToComplete(file, movement), 0) << file << movement;

    for (const char* file : {"Tide.plist", "paopao.plist", "paopao2.plist", "paopao3.plist", "Bubble_ss.plist"}) {
        ParticleSystem* particles = ParticleSystem::create(file);
        runningScene()->addChild(particles);
        run(1.5);
        EXPECT_GT(particles->particleCount(), 0u) << file;
    }
}

}  // namespace
