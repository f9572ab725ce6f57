// The prize exchange's wallet and orders and the own cannon style, as saved.
#include <algorithm>
#include <filesystem>

#include "driver/Driver.h"
#include "engine/storage/Files.h"
#include "foundation/text/Format.h"
#include "foundation/state/CGlobalUnits.h"
#include "model/exchange/Exchange_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"

namespace {

// The distribution channel, as a downloaded channel file names it: `given channel 704`.
const StepKind kGivenChannel("given channel", [](Driver&, Words& words) {
    const std::string folder = engine::Files::writableFolder() + "FishDownload/";
    std::filesystem::create_directories(folder);
    require(engine::Files::writePath(folder + "QX_Channel.json", formatText(R"({"channel": %d})", words.integer())),
            "cannot write the channel file");
});

const StepKind kGivenRScore("given rscore", [](Driver&, Words& words) {
    require(Exchange_QX_Helper::share()->SetRScore(static_cast<int>(words.integer())), "cannot set the R-score");
});

const Quantity kRScore("rscore", [](Driver&, Words&) { return int64_t{Exchange_QX_Helper().getRScore()}; });

const Quantity kOrders("orders", [](Driver&, Words&) { return std::ssize(Exchange_QX_Helper().records()); });

const Quantity kUnsentOrders("unsent orders", [](Driver&, Words&) {
    return std::ranges::count(Exchange_QX_Helper().records(), ExchangeState::Created, &ExchangeRecord::iState);
});

const Quantity kCannonStyle("cannon style", [](Driver&, Words&) {
    return int64_t{VipLevel_QX_Helper().GetCurrenCannonLevel(g_GlobalUnits.m_ownSeat)};
});

// 1 when the style is the player's.
const Quantity kOwnedCannon("owned cannon", [](Driver&, Words& words) {
    return int64_t{VipLevel_QX_Helper().IsGetNewGun(static_cast<int>(words.integer()))};
});

}  // namespace

namespace {

// As `note shown PATH`, for a prize that pays a multiple of what the widget shows: `note shown times 4 PATH`.
const StepKind kNoteShownTimes("note shown times", [](Driver& driver, Words& words) {
    const int64_t times = words.integer();
    const std::string path = words.word();
    std::string digits = textOf(driver.showing(path));
    std::erase_if(digits, [](char c) { return c < '0' || c > '9'; });
    driver.notes()["shown " + path] = times * Words(digits).integer();
});

}  // namespace

namespace {

// The digits of the widget are the saved quantity: `expect label PropType_5/Count prop 5`.
const StepKind kExpectLabel("expect label", [](Driver& driver, Words& words) {
    const std::string path = words.word();
    std::string digits = textOf(driver.showing(path));
    std::erase_if(digits, [](char c) { return c < '0' || c > '9'; });
    require(!digits.empty(), path + " shows no number");
    driver.play("expect " + words.rest() + " " + digits);
});

}  // namespace
