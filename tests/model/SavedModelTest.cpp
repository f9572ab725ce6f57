#include "model/save/SavedModel.h"

#include <json/json.h>

#include "ModelTest.h"
#include "engine/storage/Json.h"
#include "model/save/Saturating.h"
#include "model/save/SaveCheck.h"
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

// A value of the wrong type, too large for its member or out of its range is damage of the whole file: it is kept as
// NAME.bad and the previous generation is read.
TEST_F(SavedModelTest, AValueThatDoesNotFitSetsTheFileAsideForItsPreviousGeneration) {
    const std::string good = R"({"big":12,"rows":[{"n":8}],"text":"six"})";
    for (const std::string& damage : std::vector<std::string>{R"({"big":1e30})",
                                                              R"({"byte":256})",
                                                              R"({"colour":2})",
                                                              R"({"flag":"yes"})",
                                                              R"({"rate":1.5})",
                                                              R"({"rows":[7]})",
                                                              R"({"rows":[{"n":2.5}]})",
                                                              R"({"rows":{"n":3}})",
                                                              R"({"slot0":-1})",
                                                              R"({"text":5})",
                                                              R"({"wrapped":[{"i":"60"}]})",
                                                              R"({"big":"12"})",
                                                              R"({"big":true})",
                                                              R"({"big":null})",
                                                              R"({"rows":[{"n":false}]})",
                                                              R"({"flag":null})",
                                                              R"({"text":null})",
                                                              R"({"te)",
                                                              "42",
                                                              "",
                                                              std::string(100000, '[')}) {
        givenSave("Sample.dat", good);
        givenSave("Sample.dat", damage);
        const Sample sample;
        EXPECT_EQ(sample.result, LoadResult::Loaded) << damage;
        EXPECT_EQ(sample.big, 12);
        EXPECT_THAT(sample.rows, ElementsAre(testing::FieldsAre(8)));
        EXPECT_EQ(sample.text, "six");
        EXPECT_EQ(Files::readSave("Sample.dat.bad"), damage);
    }

    // What the writer itself writes still loads: a flag as a number, a rate that was not a number as null.
    givenSave("Sample.dat", R"({"flag":1,"rate":null,"rows":null})");
    const Sample older;
    EXPECT_TRUE(older.flag);
    EXPECT_EQ(older.rate, 0.5f);

    // With no generation left, the defaults.
    givenSave("Sample.dat", "[[");
    Files::removeSave("Sample.dat");
    givenSave("Sample.dat", R"({"big":"1"})");
    const Sample fresh;
    EXPECT_EQ(fresh.result, LoadResult::Damaged);
    EXPECT_EQ(fresh.big, 1);
}

// A service's reply is read just as safely, keeping the default of each value that does not fit.
TEST_F(SavedModelTest, ARepliedValueThatDoesNotFitKeepsItsDefault) {
    Sample sample;
    EXPECT_TRUE(readFields(R"({"big":1e30,"byte":256,"flag":"yes","rows":[7,{"n":3}],"slot0":-1,"slot1":40})",
                           [&sample](SaveFields& f) { sample.describe(f); }));
    EXPECT_EQ(sample.big, 1);
    EXPECT_EQ(sample.byte, 2);
    EXPECT_FALSE(sample.flag);
    EXPECT_THAT(sample.rows, ElementsAre(testing::FieldsAre(-1), testing::FieldsAre(3)));
    EXPECT_THAT(sample.slots, ElementsAre(3, 40));
}

// A save that a full disk refused is held, read back as asked for, and committed again once there is room.
TEST_F(SavedModelTest, SavesAgainWhatAFullDiskRefused) {
    Sample sample;
    sample.big = 99;
    onFullDisk([&] {
        sample.save();
        EXPECT_FALSE(SavedModel::saveAgain());
    });
    EXPECT_EQ(Files::readPath(Files::writableFolder() + "Sample.dat"), std::nullopt);
    EXPECT_EQ(Sample().big, 99);
    EXPECT_TRUE(SavedModel::saveAgain());
    EXPECT_THAT(Files::readPath(Files::writableFolder() + "Sample.dat"), testing::Optional(testing::HasSubstr("99")));
}

struct Checked : SavedModel {
    Checked() : SavedModel("Checked.dat") {
        keepChecked();
        result = load();
    }
    void describe(SaveFields& f) override {
        f("coins", coins, kAmount);
        f("orders", orders);
    }
    int64_t coins = 0;
    std::vector<std::string> orders;
    LoadResult result = LoadResult::Missing;
};

// A file whose records hold value carries a check of its own: any one bit of it turned over, or a record taken out,
// reads the previous generation; a file that a build before the check wrote is read as it stands.
TEST_F(SavedModelTest, ACheckedFileThatParsesButNoLongerMatchesReadsThePreviousGeneration) {
    const auto written = [](int64_t coins, std::vector<std::string> orders) {
        Checked model;
        model.coins = coins;
        model.orders = std::move(orders);
        EXPECT_TRUE(model.saveNow());
        return Files::readSave("Checked.dat").value();
    };
    const std::string older = written(5000, {"A1"});
    const std::string newer = written(245000, {"A1", "B2"});
    const auto read = [&older](const std::string& damaged) {
        givenSave("Checked.dat", older);
        givenSave("Checked.dat", damaged);
        const Checked model;
        return std::pair(model.coins, model.orders.size());
    };

    int previous = 0;
    for (size_t bit = 0; bit < newer.size() * 8; ++bit) {
        std::string damaged = newer;
        damaged[bit / 8] = static_cast<char>(damaged[bit / 8] ^ (1 << bit % 8));
        const auto found = read(damaged);
        // Only a flip of the check's own key leaves a file that reads whole, and as it was.
        EXPECT_THAT(found, testing::AnyOf(std::pair(int64_t{5000}, size_t{1}), std::pair(int64_t{245000}, size_t{2})))
            << damaged;
        previous += found.first == 5000;
    }
    EXPECT_EQ(previous, static_cast<int>((newer.size() - SaveCheck::kKey.size()) * 8));
    std::string removed = newer;
    EXPECT_EQ(read(removed.erase(removed.find(",\"B2\""), 5)), std::pair(int64_t{5000}, size_t{1}));
    // Emptied, with or without a check that holds for the nothing left.
    Json::Value empty(Json::objectValue);
    EXPECT_EQ(read("{}"), std::pair(int64_t{5000}, size_t{1}));
    SaveCheck::add(empty);
    EXPECT_EQ(read(engine::compactJson(empty)), std::pair(int64_t{5000}, size_t{1}));

    givenSave("Checked.dat", R"({"coins":7,"orders":["C3"]})");
    Checked unchecked;
    EXPECT_EQ(unchecked.coins, 7);
    unchecked.saveNow();
    EXPECT_THAT(Files::readSave("Checked.dat"), testing::Optional(testing::HasSubstr(R"("m_checksum":")")));
    EXPECT_EQ(Checked().coins, 7);
}

TEST(Saturating, StopsAtTheEndsOfTheType) {
    EXPECT_EQ(saturatingSum(INT32_MAX - 1, 5), INT32_MAX);
    EXPECT_EQ(saturatingSum(-2, INT64_MIN), INT32_MIN);
    EXPECT_EQ(saturatingSum(INT64_MAX, 1), INT64_MAX);
    EXPECT_EQ(saturatingSum(3u, -4), 0u);
    EXPECT_EQ(saturatingSum(INT32_MIN, int64_t{1} << 31), 0);
    EXPECT_EQ(saturated<uint8_t>(300), 255);
    EXPECT_EQ(saturatingDifference(INT64_MIN + 1, 2), INT64_MIN);
    EXPECT_EQ(saturatingDifference(int64_t{0}, INT64_MIN), INT64_MAX);
    EXPECT_EQ(saturatingDifference(-1, INT64_MIN), INT32_MAX);
    EXPECT_EQ(saturatingDifference(5, 7), -2);
}

}  // namespace
