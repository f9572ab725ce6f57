#include <filesystem>
#include <regex>

#include "engine/Engine.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "foundation/sound/SoundId.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

using ContentTest = EngineTest;

// The fixture fails the test for any picture, particle file, bone or nested movement that cannot be found.
TEST_F(ContentTest, EveryMovementOfEverySkeletonPlays) {
    Director::instance().replaceScene(make<Scene>());
    runFrame();
    const std::filesystem::path anySkeleton = Files::find("lights.skeleton").value();
    for (const auto& file : std::filesystem::directory_iterator(anySkeleton.parent_path())) {
        const Json::Value description = readJsonContent(file.path().string()).value();
        for (const std::string& movement : description["movements"].getMemberNames()) {
            runningScene()->addChild(Skeleton::create(file.path().stem().string(), movement));
        }
    }
    run(1.5);
}

TEST_F(ContentTest, ANestedSkeletonWaitsForItsDelay) {
    writeContent("late.skeleton", R"({"movements": {"a": {"duration": 1, "bones": [
        {"name": "inner", "style": "light", "movement": "burst", "delay": 0.5}]}}})");
    Director::instance().replaceScene(make<Scene>());
    runFrame();
    Skeleton* skeleton = runningScene()->addAt(Skeleton::create("late", "a"), {});
    run(0.4);
    EXPECT_FALSE(skeleton->findByName("light_ring"));
    run(0.2);
    EXPECT_TRUE(skeleton->findByName("light_ring"));
}

TEST_F(ContentTest, EverySoundIdHasItsFile) {
    const std::string header = Files::readPath(SOUND_ID_HEADER).value();
    const std::regex constant(R"(int k(Music)?\w+ = (\d{4});)");
    int found = 0;
    for (std::sregex_iterator match(header.begin(), header.end(), constant), end; match != end; ++match, ++found) {
        EXPECT_TRUE(Files::exists(match->str(2) + ((*match)[1].matched ? ".mp3" : ".ogg"))) << match->str();
    }
    EXPECT_GT(found, 40);

    for (const int type : {15, 16, 17, 18, 19, 21, 22, 23, 24}) {
        EXPECT_TRUE(Files::exists(std::to_string(SoundId::kFishDeathBase + type) + ".ogg")) << type;
    }
}

}  // namespace
