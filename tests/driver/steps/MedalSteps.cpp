// The medal score as saved: a claimed medal task pays in it, not in coins.
#include "driver/Driver.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"

using namespace engine;

namespace {

// Reads one integer member of a JSON save file afresh for every measurement, so a change held only
// in memory does not show. The file must exist and parse before the member is looked up, and
// isObject is tested before isMember, which needs an object.
int64_t savedMember(std::string_view file, const char* member) {
    const std::optional<std::string> text = Files::readSave(file);
    require(text.has_value(), std::string(file) + " has not been saved");
    const std::optional<Json::Value> saved = parseJson(*text);
    require(saved && saved->isObject() && saved->isMember(member), std::string(file) + " holds no " + member);
    return (*saved)[member].asInt64();
}

const Quantity kMedalScore("medal score", [](Driver&, Words&) { return savedMember("MedalLevel.dat", "m_lMedalScore"); });
const Quantity kTodayMedalScore("today medal score",
                                [](Driver&, Words&) { return savedMember("MedalLevel.dat", "m_lTodayMedalScore"); });

}  // namespace
