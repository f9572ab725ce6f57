/*
 * Loads the game's real content and lets the test fixture report whatever cannot be found.
 * Skeletons, numbered pictures and sound files are each listed from a source such as a folder, a
 * table of ranges or a header, then created or looked up one by one. The tests that draw first put
 * an empty scene in place and run a frame, so that the nodes they add have a running scene to live
 * in. One test writes its own skeleton instead, to check timing.
 */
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
    // One skeleton known to exist leads to the folder that holds the others, so a new file there
    // is covered without being listed here.
    const std::filesystem::path anySkeleton = Files::find("lights.skeleton").value();
    for (const auto& file : std::filesystem::directory_iterator(anySkeleton.parent_path())) {
        const Json::Value description = readJsonContent(file.path().string()).value();
        for (const std::string& movement : description["movements"].getMemberNames()) {
            // A skeleton is created by its file name without the extension, so "lights.skeleton"
            // is asked for as "lights".
            runningScene()->addChild(Skeleton::create(file.path().stem().string(), movement));
        }
    }
    // Pictures and nested movements may be needed only some way into a movement, so creating the
    // skeletons is not enough: they have to play.
    run(1.5);
}

TEST_F(ContentTest, ANestedSkeletonWaitsForItsDelay) {
    writeContent("late.skeleton", R"({"movements": {"a": {"duration": 1, "bones": [
        {"name": "inner", "style": "light", "movement": "burst", "delay": 0.5}]}}})");
    Director::instance().replaceScene(make<Scene>());
    runFrame();
    Skeleton* skeleton = runningScene()->addAt(Skeleton::create("late", "a"), {});
    // The delay is 0.5 s: at 0.4 s the nested skeleton's ring must not exist yet, and at 0.6 s it
    // must.
    run(0.4);
    EXPECT_FALSE(skeleton->findByName("light_ring"));
    run(0.2);
    EXPECT_TRUE(skeleton->findByName("light_ring"));
}

// The screens name these pictures by a level, a room, a place or a kind, so a play of one screen sees only one of each.
TEST_F(ContentTest, EveryPictureOfAFamilyIsThere) {
    struct Family {
        const char* name;
        // Both ends are included: 1 to 4 stands for four pictures.
        int first, last;
    };
    constexpr Family kFamilies[]{
        {"Img_Public_Vip%d.png", 0, 10},           {"Img_Public_HeadBoy%d.png", 0, 4},
        {"Img_Public_HeadGirl%d.png", 0, 4},       {"MatchRankDialog_Boy%d.png", 0, 4},
        {"MatchRankDialog_Girl%d.png", 0, 4},      {"Img_MatchRankDialog_RankSign_%d.png", 0, 2},
        {"Icon_HOFDialog_%d.png", 0, 10},          {"Toll_%d.png", 1, 20},
        {"MatchUIGameLayer_Title_%d.png", 1, 4},   {"Match_NewUIGameLayer_Title_%d.png", 1, 4},
        {"MatchEnrollDialog_%d.png", 1, 4},        {"MatchUIGameLayer_Wait_%d.png", 0, 4},
        {"MatchUIGameLayer_%d.png", 0, 3},         {"MatchResultDialog_string_%d.png", 1, 4},
        {"DrillUILayer_Reward%d.png", 0, 7},       {"DrillSelectDialog_Drill%d.png", 0, 3},
        {"DrillSelectDialog_Drill%d_0.png", 0, 3}, {"Btn_MatchRankDialog_GetPrize%d.png", 0, 2},
        {"Btn_HOFDialog_Get_%d.png", 0, 2},
    };
    Director::instance().replaceScene(make<Scene>());
    runFrame();
    for (const Family& family : kFamilies) {
        for (int member = family.first; member <= family.last; ++member) {
            std::string name = family.name;
            // Only the two characters "%d" are swapped for the number, so
            // "DrillSelectDialog_Drill%d_0.png" with 3 becomes "DrillSelectDialog_Drill3_0.png".
            runningScene()->addChild(Sprite::create(name.replace(name.find("%d"), 2, std::to_string(member))));
        }
    }
    runFrame();
}

TEST_F(ContentTest, EverySoundIdHasItsFile) {
    const std::string header = Files::readPath(SOUND_ID_HEADER).value();
    // Group 1 matches only for names that start with kMusic, which decides between .mp3 and .ogg;
    // group 2 is the four-digit file name. The iterator below refers to this object and to the
    // header text, so both must be named variables that outlive the loop.
    const std::regex constant(R"(int k(Music)?\w+ = (\d{4});)");
    int found = 0;
    for (std::sregex_iterator match(header.begin(), header.end(), constant), end; match != end; ++match, ++found) {
        EXPECT_TRUE(Files::exists(match->str(2) + ((*match)[1].matched ? ".mp3" : ".ogg"))) << match->str();
    }
    // Without this, a header written in another style would match nothing and the test would pass
    // without checking a file.
    EXPECT_GT(found, 40);

    // Death sounds are numbered as a base plus the type, so the constants above do not cover them.
    // Type 20 is not in the list.
    for (const int type : {15, 16, 17, 18, 19, 21, 22, 23, 24}) {
        EXPECT_TRUE(Files::exists(std::to_string(SoundId::kFishDeathBase + type) + ".ogg")) << type;
    }
}

}  // namespace
