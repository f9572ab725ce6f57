/*
 * Writes hand-made data files, some of them malformed, then checks what the loaders keep, what
 * they drop and which files they report. A test edits `files` before load(), which writes them out
 * and only then has them parsed. A later change to a file goes through writeContent() and is seen
 * when the table is read again.
 */
#include "sim/SimTest.h"

using namespace FishSpace;
using namespace testing;

namespace {

using DataFiles = SimTest;

TEST_F(DataFiles, BrokenFilesAreSkippedAndNamedWhileTheRestLoads) {
    addListed("trackbig", 7, "1,2\nno points\n");
    // The types line is blank, noise lies between the points and the last point breaks off after
    // its x. What can be read is kept: no types, and two points, the second filled up to (5, 0,
    // 0).
    addListed("trackbig", 8, "\r\n\r\n(3, -4, 12.5)\r\nnoise\r\n(5\r\n");
    // The length is given because the text begins with a zero byte, at which a plain literal would
    // end.
    addListed("script", 7, std::string("\0\xff(", 3));
    addListed("LineUp", 7, "{0-50}\n(1,0)\n{9-3}\n(1,0)\n");
    addListed("randSwatch", 7, "\n");
    files["QX_toll1_fish.conf"] = "rubbish";
    load();

    const std::vector<std::string> faults = takeContentFaults();
    for (const char* name :
         {"trackbig/7.dat", "script/7.dat", "LineUp/7.dat", "randSwatch/7.dat", "QX_toll1_fish.conf"}) {
        EXPECT_THAT(faults, Contains(HasSubstr(name)));
    }
    EXPECT_EQ(FishTrack(7, true).GetTrackPointSize(), 0);

    VectorTrackInfo odd;
    ASSERT_TRUE(FishTrack::GetTrackInfoByID(8, true, odd));
    EXPECT_THAT(odd.fishTypes, IsEmpty());
    EXPECT_THAT(odd.points, ElementsAre(FieldsAre(3, -4, 12.5f), FieldsAre(5, 0, 0.0f)));

    table.step(100);
    EXPECT_THAT(table.arrivals, IsEmpty());
}

TEST_F(DataFiles, AFishTypeReadsItsKeysAndSurvivesOddValues) {
    // Type 1's name is cut to kMaxNameLength, and its middle circle 4,5 is dropped for want of a
    // radius. Type 2 has its range reversed. Type 3 has no PLIST_NAME, which keeps it out of the
    // table.
    files["QX_toll1_fish.conf"] = "[1]\nPLIST_NAME=" + std::string(60, 'a') +
                                  "\nPOINT_INFO=1,2,3|4,5|-6,7,8\nFRAME_PREFIX=disc,90\n" +
                                  "LIFE_GOLD_VALUE=10,12\nSCALE=15\nIF_BIG_FISH=1\n"
                                  "[2]\nPLIST_NAME=b\nLIFE_GOLD_VALUE=9,8\nIF_BIG_FISH=2\n"
                                  "[3]\nLIFE_GOLD_VALUE=5\n";
    load();

    const SingleFishInfo& big = FishConfInfo::bigFish().at(0);
    EXPECT_EQ(big.sheetName.size(), SingleFishInfo::kMaxNameLength);
    EXPECT_THAT(big.circles, ElementsAre(CollisionPoint{1, 2, 3}, CollisionPoint{-6, 7, 8}));
    EXPECT_EQ(std::tuple(big.framePrefix, big.frameNumber, big.scale), std::tuple("disc", 90, 15));
    std::set<int> worths;
    for (int i = 0; i < 100; ++i) worths.insert(FishConfInfo::GetLifeByType(1));
    EXPECT_THAT(worths, ElementsAre(10, 11, 12));

    EXPECT_EQ(FishConfInfo::smallFish().at(0).scale, 10);
    EXPECT_EQ(FishConfInfo::GetLifeByType(2), 9) << "a range of width 0 gives its lower bound";
    EXPECT_EQ(FishConfInfo::GetFishInfo(3), nullptr);
}

// A timed task draws its fish from its level's table, read again at each start; a table that a download has changed
// since must not be answered from what was read before.
TEST_F(DataFiles, ALevelsTableReadAgainFollowsItsFile) {
    // Lists the small types, then the big ones, and closes both lists with -1, so that a type in
    // the wrong list shows.
    const auto typesOf = [] {
        std::vector<SingleFishInfo> small, big;
        FishConfInfo::AnalyCfg(small, big, 1);
        std::vector<int> types;
        for (const auto* list : {&small, &big}) {
            for (const SingleFishInfo& info : *list) types.push_back(info.type);
            types.push_back(-1);
        }
        return types;
    };
    files["QX_toll1_fish.conf"] = "[1]\nPLIST_NAME=a\n[2]\nPLIST_NAME=b\nIF_BIG_FISH=1\n[3]\nPLIST_NAME=c\n";
    load();
    EXPECT_THAT(typesOf(), ElementsAre(1, 3, -1, 2, -1));
    EXPECT_THAT(typesOf(), ElementsAre(1, 3, -1, 2, -1));

    writeContent("QX_toll1_fish.conf", "[4]\nPLIST_NAME=d\nIF_BIG_FISH=1\n");
    EXPECT_THAT(typesOf(), ElementsAre(-1, 4, -1));
    // A table that can no longer be read gives two empty lists, not type 4 from the read before.
    writeContent("QX_toll1_fish.conf", "rubbish");
    EXPECT_THAT(typesOf(), ElementsAre(-1, -1));
    EXPECT_THAT(takeContentFaults(), Contains(HasSubstr("QX_toll1_fish.conf")));
}

}  // namespace
