// Numbers straight from a save file: the medal score, which a claimed medal task pays in, and any member of a model
// that has no quantity of its own, such as the wheels that the gold finger has turned today.
#include "driver/Driver.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"

using namespace engine;

namespace {

int64_t savedMember(const std::string& file, const std::string& member) {
    const std::optional<std::string> text = Files::readSave(file);
    require(text.has_value(), file + " has not been saved");
    const std::optional<Json::Value> saved = parseJson(*text);
    require(saved && saved->isObject() && saved->isMember(member), file + " holds no " + member);
    const Json::Value& value = (*saved)[member];
    require(value.isNumeric() || value.isBool(), file + " holds " + member + ", but not as a number");
    return value.asInt64();
}

const Quantity kMedalScore("medal score", [](Driver&, Words&) { return savedMember("MedalLevel.dat", "m_lMedalScore"); });

// `saved FILE MEMBER`: `expect saved GoldFingerHelper.dat m_iShowTimes 1`.
const Quantity kSaved("saved", [](Driver&, Words& words) {
    const std::string file = words.word();
    return savedMember(file, words.word());
});

}  // namespace
