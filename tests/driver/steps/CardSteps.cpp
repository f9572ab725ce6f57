// Cards that the local card service holds before the game starts: `given card CODE {"coins": 5000, "gems": 0}`, or a
// restore card, `given card HYK7 {"restore": {"iscore": "5000"}}`.
#include <filesystem>

#include "driver/Driver.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"

namespace {

const StepKind kGivenCard("given card", [](Driver&, Words& words) {
    const std::string code = words.word();
    const std::optional<Json::Value> card = engine::parseJson(words.rest());
    require(card && card->isObject(), "a card is a JSON object");

    const std::string folder = engine::Files::writableFolder() + "services/";
    std::filesystem::create_directories(folder);
    Json::Value cards = engine::parseJson(engine::Files::readPath(folder + "cards.json").value_or("{}"))
                            .value_or(Json::Value(Json::objectValue));
    cards[code] = *card;
    // Changed by hand: its check, which no longer holds, goes with it.
    cards.removeMember("#check");
    require(engine::Files::writePath(folder + "cards.json", engine::compactJson(cards)), "cannot write the cards");
});

}  // namespace
