// The index of the sheets, whole or damaged: a damaged one is one fault that names it.
#include <gmock/gmock.h>

#include "engine/render/Pictures.h"
#include "engine/storage/Files.h"
#include "support/EngineTest.h"

using engine::Files;
using engine::Pictures;
using testing::HasSubstr;

namespace {

constexpr char kIndex[] = "orcavale/sheets.index";

class SheetIndexTest : public EngineTest, public testing::WithParamInterface<const char*> {};

// "empty", like any name not listed, gives an empty text.
std::string damaged(const std::string& whole, const std::string& damage) {
    if (damage == "cut") return whole.substr(0, whole.size() / 2 + 7);
    if (damage == "random") return "\x8f\x01\xfe\x13garbage\x00\x7f\n\x02";
    return "";
}

TEST_P(SheetIndexTest, IsOneFaultThatNamesIt) {
    const std::string whole = *Files::read(kIndex);
    // The text between the first two tabs: "a\tb\tc" gives "b". It is taken from the whole index,
    // so the name is a real one even when the file is then damaged.
    const std::string first =
        whole.substr(whole.find('\t') + 1, whole.find('\t', whole.find('\t') + 1) - whole.find('\t') - 1);
    if (std::string(GetParam()) != "whole") writeContent(kIndex, damaged(whole, GetParam()));
    // Only the faults this lookup raises matter, so its result is dropped.
    Pictures::find(first);
    const std::vector<std::string> faults = takeContentFaults();
    // Other faults may come along with the damage; just those that name the index are counted.
    const auto naming = std::ranges::count_if(
        faults, [](const std::string& fault) { return fault.find("sheets.index") != std::string::npos; });
    EXPECT_EQ(naming, std::string(GetParam()) == "whole" ? 0 : 1) << testing::PrintToString(faults);
}

INSTANTIATE_TEST_SUITE_P(Forms, SheetIndexTest, testing::Values("whole", "cut", "empty", "random"));

}  // namespace
