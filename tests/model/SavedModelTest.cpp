#include "model/save/SavedModel.h"

#include "ModelTest.h"
#include "model/save/Saturating.h"
#include "support/FullDisk.h"

using engine::Files;
using testing::ElementsAre;

namespace {

enum class Colour : uint8_t { Red, Green };

struct Row {
    int number = -1;
    void describe(SaveFields& f) { f("n", number); }
};

struct Sample : SavedModel {
    explicit Sample(std::string name = "Sample.dat") : SavedModel(std::move(name)), result(load()) {}

    void describe(SaveFields& f) override {
        f("big", big);
        f("byte", byte);
        f("colour", colour, {0, 1});
        f("flag", flag);
        f("rate", rate, {0, 1});
        f("rows", rows);
        f.numbered("slot", slots, kNotNegative);
        f("text", text);
        f.wrapped("wrapped", "i", wrapped);
    }

    int64_t big = 1;
    uint8_t byte = 2;
    Colour colour = Colour::Red;
    bool flag = false;
    float rate = 0.5f;
    std::vector<Row> rows;
    std::array<int, 2> slots{3, 4};
    std::string text = "five";
    std::array<int, 2> wrapped{6, 7};
    LoadResult result;
};

using SavedModelTest = ModelTest;

TEST_F(SavedModelTest, WritesCompactJsonAndReadsItBack) {
    const std::string file =
        R"({"big":-9000000000,"byte":255,"colour":1,"flag":true,"rate":0.25,"rows":[{"n":8},{"n":9}],)"
        R"("slot0":10,"slot1":11,"text":"鲸\"","wrapped":[{"i":12},{"i":13}]})";
    givenSave("Sample.dat", file);
    Sample sample;
    EXPECT_EQ(sample.result, LoadResult::Loaded);
    EXPECT_EQ(sample.big, -9000000000);
    Files::removeSave("Sample.dat");
    sample.save();
    EXPECT_EQ(Files::readSave("Sample.dat"), file);
}

TEST_F(SavedModelTest, KeepsTheDefaultOfEachValueThatDoesNotFit) {
    givenSave("Sample.dat", R"({"big":1e30,"byte":256,"colour":2,"flag":"yes","rate":1.5,"rows":[7,{"n":2.5},{"n":3}],
                                "slot0":-1,"slot1":40,"text":5,"wrapped":[{"i":60}]})");
    const Sample sample;
    EXPECT_EQ(sample.big, 1);
    EXPECT_EQ(sample.byte, 2);
    EXPECT_EQ(sample.colour, Colour::Red);
    EXPECT_FALSE(sample.flag);
    EXPECT_EQ(sample.rate, 0.5f);
    EXPECT_THAT(sample.rows, ElementsAre(testing::FieldsAre(-1), testing::FieldsAre(-1), testing::FieldsAre(3)));
    EXPECT_THAT(sample.slots, ElementsAre(3, 40));
    EXPECT_EQ(sample.text, "five");
    EXPECT_THAT(sample.wrapped, ElementsAre(60, 7));
}

TEST_F(SavedModelTest, SetsAsideAFileThatDoesNotParse) {
    EXPECT_EQ(Sample().result, LoadResult::Missing);
    for (const std::string& text : {std::string(R"({"big":12,"te)"), std::string("42"), std::string(100000, '[')}) {
        givenSave("Sample.dat", text);
        Sample sample;
        sample.save();
        EXPECT_EQ(sample.result, LoadResult::Damaged);
        EXPECT_EQ(sample.big, 1);
        EXPECT_EQ(Files::readSave("Sample.dat.bad"), text);
    }
}

// A save that a full disk refused is written again by saveAgain, once there is room.
TEST_F(SavedModelTest, SavesAgainWhatAFullDiskRefused) {
    Sample sample;
    sample.big = 99;
    onFullDisk([&] {
        sample.save();
        EXPECT_FALSE(SavedModel::saveAgain());
    });
    EXPECT_EQ(Sample().result, LoadResult::Missing);
    EXPECT_TRUE(SavedModel::saveAgain());
    EXPECT_EQ(Sample().big, 99);
}

TEST(Saturating, StopsAtTheEndsOfTheType) {
    EXPECT_EQ(saturatingSum(INT32_MAX - 1, 5), INT32_MAX);
    EXPECT_EQ(saturatingSum(-2, INT64_MIN), INT32_MIN);
    EXPECT_EQ(saturatingSum(INT64_MAX, 1), INT64_MAX);
    EXPECT_EQ(saturatingSum(3u, -4), 0u);
    EXPECT_EQ(saturatingSum(INT32_MIN, int64_t{1} << 31), 0);
    EXPECT_EQ(saturated<uint8_t>(300), 255);
}

}  // namespace
