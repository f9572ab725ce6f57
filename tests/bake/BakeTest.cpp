/*
 * Runs the whole asset bake on a tiny project in a temporary folder and inspects what comes out. A
 * test writes drawings and a manifest, bakes, and reads the result back as the game would: the
 * sheet's list gives a frame's page and area, and the pixels are cut from that page. Faulty input
 * is judged by the problem lines that the bake returns. Since the cache stays in the same folder,
 * a second bake within a test shows what is redone. Templates are also tested alone, and a further
 * fixture adds level tables.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "bake/Steps.h"
#include "bake/pictures/Image.h"
#include "bake/pictures/Template.h"

namespace bake {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The order is alpha, red, green, blue, one byte each, as the pixels of an image are read below.
constexpr uint32_t kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff;

// A small project in a temporary folder.
class BakeTest : public testing::Test {
protected:
    void SetUp() override {
        paint("red");
        // The frame's size fills {w} and {h}. Unless a frame gives its own colour, the box takes
        // the shared paint, so a change to that file alters the frame without touching this
        // drawing.
        write("Art/box.svg", R"svg(<svg viewBox="0 0 {w} {h}"><defaults colour="url(#paint)"/>
            <rect id="box" width="{w}" height="{h}" fill="{colour}"/></svg>)svg");
    }
    void TearDown() override { fs::remove_all(m_root); }

    void write(const std::string& path, const std::string& text) { writeFile(m_root / path, text); }
    void paint(const std::string& colour) {
        write("Art/shared/paints.svg",
              "<svg><linearGradient id='paint'><stop stop-color='" + colour + "'/></linearGradient></svg>");
    }
    // Replaces the whole manifest, so frames from an earlier call in the same test are gone from
    // the project.
    void frames(const std::string& members) {
        write("Art/a.json", R"({"sheet": "A", "svg": "box.svg", "frames": {)" + members + "}}");
    }

    // Returns the problems as text, so an empty list means success. Calls within one test share
    // the build folder and the cache.
    std::vector<std::string> bake() {
        Problems problems;
        bakeAll(m_root, m_root / "build", Cache(m_root / "cache"), problems);
        return problems.lines();
    }

    Path output(const std::string& path) const { return m_root / "build/Resources/orcavale" / path; }

    std::string listed(const std::string& path) const {
        pugi::xml_document list;
        list.load_file(output("QX_GameView/A.plist").c_str());
        return list.select_node(path.c_str()).node().text().get();
    }
    // A frame's entry is the string after its key: page, x, y, width, height and, for a sliced
    // frame, four more numbers.
    std::string placeOf(const std::string& name) const {
        return listed("//key[.='" + name + ".png']/following-sibling::string");
    }

    // As the game would cut it from its page, with `margin` pixels around it.
    Image frame(const std::string& name, int margin = 0) const {
        std::string page;
        Rect area;
        // Reads the first five fields and leaves the slice numbers unread.
        std::istringstream(placeOf(name)) >> page >> area.x >> area.y >> area.width >> area.height;
        const Image image = Image::fromPng(readFile(output("QX_GameView/" + page)).value_or(""));
        // Being checked here, the page limit of 2048 holds for every frame that a test looks at.
        EXPECT_LE(std::max(image.width(), image.height()), 2048);
        // With a margin of 1 the cut takes in the ring of pixels around the frame, which shows
        // what lies beyond its edge.
        return image.cropped({area.x - margin, area.y - margin, area.width + 2 * margin, area.height + 2 * margin});
    }

    // The process id keeps test processes that run at the same time out of each other's folders.
    const Path m_root = fs::temp_directory_path() / ("tidelorn-bake-" + std::to_string(getpid()));
};

TEST_F(BakeTest, FamiliesFillPagesWithoutTouchingEachOther) {
    // "range" makes one frame for each n, here big_08 to big_10, and pick counts from 0, so n - 8
    // gives red, lime and blue in turn.
    frames(R"("big_%02d": {"svg": "#box", "size": [1100, 900], "range": [8, 10], "animation": "flash", "delay": 0.5,
                           "with": {"colour": "{pick(n - 8, 'red', 'lime', 'blue')}"}},
              "small": {"svg": "#box", "size": [9, 8], "slice": [1, 2, 3, 4]}, "twin": "small")");
    ASSERT_THAT(bake(), IsEmpty());

    for (const auto& [name, colour] :
         {std::pair{"big_08", kRed}, {"big_09", kGreen}, {"big_10", kBlue}, {"small", kRed}}) {
        // The corners looked at lie outside the frame. They must repeat its own colour, or a
        // scaled picture would bleed in its neighbour or an empty edge.
        const Image extruded = frame(name, 1);
        EXPECT_EQ(extruded.at(0, 0), colour) << name;
        EXPECT_EQ(extruded.at(extruded.width() - 1, extruded.height() - 1), colour) << name;
    }
    // Two boxes of 1100 do not fit side by side in 2048, but two of 900 fit one above the other,
    // so the third needs a second page.
    EXPECT_THAT(placeOf("big_10"), HasSubstr("A-2.png"));
    EXPECT_THAT(placeOf("small"), testing::EndsWith(" 9 8 1 2 3 4"));
    // A frame given only as another's name shares that one's place instead of being drawn twice.
    EXPECT_EQ(placeOf("twin"), placeOf("small"));
    EXPECT_EQ(listed("//real"), "0.5");
    EXPECT_EQ(listed("//array/string[3]"), "big_10.png");
    EXPECT_THAT(*readFile(output("sheets.index")), AllOf(HasSubstr("frame\ttwin.png\tQX_GameView/A.plist\n"),
                                                         HasSubstr("animation\tflash\tQX_GameView/A.plist\n")));
}

TEST_F(BakeTest, ASheetWithSmallPagesSpreadsOverPagesOfAMegapixel) {
    const std::string boxes = R"("box_%d": {"svg": "#box", "size": [600, 500], "range": [1, 4],
                                            "with": {"colour": "{pick(n - 1, 'red', 'lime', 'blue', 'black')}"}},
                                 "tall": {"svg": "#box", "size": [40, 1500]})";
    write("Art/a.json", R"({"sheet": "A", "svg": "box.svg", "smallPages": true, "frames": {)" + boxes + "}}");
    ASSERT_THAT(bake(), IsEmpty());
    std::set<std::string> pages;
    for (const char* name : {"box_1", "box_2", "box_3", "box_4", "tall"}) {
        const Image extruded = frame(name, 1);
        EXPECT_EQ(extruded.at(0, 0), extruded.at(extruded.width() / 2, extruded.height() / 2)) << name;
        const std::string page = placeOf(name).substr(0, placeOf(name).find(' '));
        const Image image = Image::fromPng(readFile(output("QX_GameView/" + page)).value_or(""));
        // The tall frame's shelf may make its page taller, but no wider.
        EXPECT_LE(image.width() * std::min(image.height(), 1024), 1 << 20) << page;
        pages.insert(page);
    }
    // Boxes 600 wide cannot stand side by side in 1024 and only two fit in its height, so the four
    // take two pages and the tall frame a third.
    EXPECT_GE(pages.size(), 3u);

    // As large a sheet without them takes one page.
    frames(boxes);
    ASSERT_THAT(bake(), IsEmpty());
    EXPECT_THAT(placeOf("box_4"), testing::StartsWith("A.png "));

    write("Art/a.json", R"({"sheet": "A", "svg": "box.svg", "smallPages": "yes", "frames": {)" + boxes + "}}");
    EXPECT_THAT(bake(), ElementsAre(HasSubstr("\"smallPages\" must be true or false")));
}

TEST_F(BakeTest, RedoesOnlyWhatChangedAndRemovesWhatIsGone) {
    frames(R"("box": {"svg": "#box", "size": 4}, "back.jpg": {"svg": "#box", "size": 4, "with": {"colour": "blue"}})");
    write("Resources/orcavale/config/old.ini", "a=1");
    ASSERT_THAT(bake(), IsEmpty());
    EXPECT_EQ(readFile(output("config/old.ini")), "a=1");
    // This text is no picture, so it survives only if the next bake leaves the file alone.
    writeFile(output("QX_GameView/back.jpg"), "untouched");

    // Only the box uses the shared paint; the jpg has its own blue and must not be drawn again.
    paint("lime");
    fs::remove(m_root / "Resources/orcavale/config/old.ini");
    ASSERT_THAT(bake(), IsEmpty());
    EXPECT_EQ(frame("box").at(2, 2), kGreen);
    EXPECT_EQ(readFile(output("QX_GameView/back.jpg")), "untouched");
    EXPECT_FALSE(fs::exists(output("config/old.ini")));

    // No source has changed here, so the lost page must be noticed by its absence and put back.
    fs::remove(output("QX_GameView/A.png"));
    ASSERT_THAT(bake(), IsEmpty());
    EXPECT_EQ(frame("box").at(2, 2), kGreen);
}

TEST_F(BakeTest, EachUseOfATemplateHasItsOwnDefinitions) {
    // Both uses define a gradient with the id "tint". If they shared it, the two tiles would come
    // out in one colour.
    write("Art/pair.svg",
          R"svg(<svg viewBox="0 0 8 4"><defs><linearGradient id="tint"><stop stop-color="{c}"/></linearGradient>
        <rect id="tile" width="4" height="4" fill="url(#tint)"/></defs>
        <repeat count="2"><use href="#tile" x="{i*4}" with="c={pick(i,'lime','blue')}"/></repeat></svg>)svg");
    frames(
        R"("pair": "pair.svg", "marked": {"layers": ["pair", {"svg": "#box", "size": 2, "at": [7, 1]}], "turn": 90})");
    ASSERT_THAT(bake(), IsEmpty());
    const Image marked = frame("marked");
    ASSERT_EQ(marked.height(), 8);
    // The quarter turn is clockwise and makes 8 x 4 into 4 x 8. The left tile goes to the top, the
    // right one to the bottom, and the red square, centred on (7, 1) in the top right corner, ends
    // at the bottom right.
    EXPECT_THAT((std::array{marked.at(0, 0), marked.at(0, 7), marked.at(3, 7)}), ElementsAre(kGreen, kBlue, kRed));
}

TEST_F(BakeTest, SwimmingSwingsTheTailAndLeavesTheHead) {
    write("Art/eel.svg", R"(<svg viewBox="0 0 100 40"><rect y="18" width="100" height="4"/></svg>)");
    frames(R"("eel_%d": {"svg": "eel.svg", "range": [0, 3], "swim": {"bend": 10, "waves": 0}})");
    ASSERT_THAT(bake(), IsEmpty());
    // The four frames are quarters of one swing. The bar's top starts at 18, is about 9 lower in
    // frame 1 and about 9 higher in frame 3, just short of the bend of 10.
    for (const auto& [name, tailTop] : {std::pair{"eel_0", 18}, {"eel_1", 27}, {"eel_3", 9}}) {
        // A column one pixel wide near the left end gives the tail's height; the one at x = 75
        // must stay near 18 in all these frames.
        EXPECT_NEAR(frame(name).cropped({2, 0, 1, 40}).inkBounds().y, tailTop, 1) << name;
        EXPECT_NEAR(frame(name).cropped({75, 0, 1, 40}).inkBounds().y, 18, 1) << name;
    }
}

TEST_F(BakeTest, AFaultNamesItsManifestAndFrame) {
    write("Art/torn.svg", "<svg>\n<g></svg>");
    const std::pair<const char*, const char*> cases[] = {
        {R"("x": {"svg": "#box", "size": 4}, "x.png": "x")", "already a frame"},
        {R"("x": "#nothing")", "no drawing"},
        {R"("x": "torn.svg")", "torn.svg: line 2"},
        {R"("x": "x")", "made of itself"},
        {R"("x": {"svg": "#box", "sise": 4})", "unknown key \"sise\""},
        {R"("x": {"svg": "#box", "size": [4, {}]})", "a number"},
        {R"("x": {"svg": "#box", "size": [4000, 4]})", "too large"},
        {R"j("x": {"svg": "#box", "size": 4, "with": {"colour": "url(#lost)"}})j",
         "box.svg: nothing has the id \"lost\""},
        {R"("x": {"text": "hello", "style": "neon"})", "no lettering style"},
    };
    for (const auto& [members, message] : cases) {
        frames(members);
        // Exactly one line per case: a fault must not bring others after it. The frame is named
        // with .png even where the manifest leaves that out, which is also why "x" and "x.png"
        // collide.
        EXPECT_THAT(bake(), ElementsAre(AllOf(HasSubstr("Art/a.json: x.png"), HasSubstr(message))));
    }
}

TEST(TemplateTest, EvaluatesOrSaysWhyNot) {
    const Parameters parameters{{"n", "3"}, {"metal", "gold"}};
    // Angles are in degrees, subtraction runs from left to right (10 - 3 - 2 = 5), a comparison
    // gives 1 or 0, and text outside the braces stays as it is. The mix halves each channel: ff
    // gives 80 and 80 gives 40.
    const std::pair<const char*, const char*> sound[] = {
        {"{1 + n * 2 - -1} {(1 + n) / 8} {10 - n - 2}", "8 0.5 5"},
        {"{sin(-180)} {cos(60)}", "0 0.5"},
        {"#{if(metal == 'gold', metal, 'tin')}{n >= 4}", "#gold0"},
        {"{mix('#000', '#ff8000', .5)}", "#804000"},
    };
    for (const auto& [text, expected] : sound) {
        std::string error;
        EXPECT_EQ(fillTemplate(text, parameters, error), expected);
        EXPECT_EQ(error, "");
    }
    // In order: an unknown name, a missing operand, arithmetic on a word, too few arguments, an
    // open bracket, an open brace and two values with no operator. Only the error counts; the
    // returned text is ignored.
    for (const char* text : {"{m}", "{n +}", "{metal * 2}", "{pow(2)}", "{(n}", "{n", "{n n}"}) {
        std::string error;
        fillTemplate(text, parameters, error);
        EXPECT_NE(error, "") << text;
    }
}

class LevelsBakeTest : public BakeTest {
protected:
    // One fish whose head, at the bottom of its frame, is larger than its tail.
    void SetUp() override {
        // This replaces the base set-up, so the box and the shared paint do not exist here, while
        // the clean-up is still inherited. The level files refer to each other: the fish names a
        // pace, and the pace names a curve.
        write("Art/fish.svg", R"(<svg viewBox="0 0 40 100"><g id="fish">
            <circle cx="20" cy="80" r="20"/><circle cx="20" cy="10" r="10"/></g></svg>)");
        write("Art/a.json", R"({"sheet": "A", "frames": {"eel_01": {"svg": "fish.svg#fish", "size": [40, 100]}}})");
        write("Art/levels/fish.txt", "1 eel 2 slow 30 5");
        write("Art/levels/special.txt", "6 boss 0 slow 60 100 1 30");
        write("Art/levels/levels.txt", "harbour eel 200 60 1,2 1");
        write("Art/levels/tracks.txt", "pace slow 80 50 wide\npace schooling 80 50 wide\ncurve wide 0,320 1136,320");
        write("Art/levels/schools.txt", "file 3 1");
        write("Art/levels/formations.txt", "formation a 10 5\nconvoy left 100 0\nring 1 40 -200,0 100");
    }
};

TEST_F(LevelsBakeTest, CollisionCirclesFollowTheDrawing) {
    ASSERT_THAT(bake(), IsEmpty());
    const std::string table = readFile(output("QX_toll/QX_toll1_fish.conf")).value_or("");
    // Positions are measured from the middle of the 40 x 100 frame, (20, 50), with y downwards.
    // The head at (20, 80) gives 0,30 and the tail at (20, 10) gives 0,-40. The pattern allows 1
    // either way, and radii from a little above 20 and from 10.
    EXPECT_THAT(table, testing::ContainsRegex("POINT_INFO=-?[01],(29|3[01]),2[1-3].-?[01],-(39|4[01]),1[0-2]\n"));
}

TEST_F(LevelsBakeTest, FaultyLinesAreNamed) {
    write("Art/levels/fish.txt", "# comment\n1 eel 2 slow 30 5\n2 shark 3 slow 1 0");
    write("Art/levels/schools.txt", "file 3 1\nfile x 1\nblob 3 1");
    write("Art/levels/formations.txt", "formation late 10 5\nconvoy left 100 0\nfish 1 -900,0\nfish 9 0,0");
    EXPECT_THAT(bake(), ElementsAre(HasSubstr("fish.txt:3"), HasSubstr("schools.txt:2"), HasSubstr("schools.txt:3"),
                                    HasSubstr("formations.txt:4"), HasSubstr("formations.txt:1")));
}

}  // namespace
}  // namespace bake
