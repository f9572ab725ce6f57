/*
 * Parses JSON text with jsoncpp and turns the exceptions it throws while parsing into an empty
 * result, on which the content reader builds its check for an object.
 */
#include "engine/storage/Json.h"

#include <algorithm>
#include <memory>
#include <sstream>

#include "engine/core/Content.h"
#include "engine/storage/Files.h"

namespace engine {

std::optional<Json::Value> parseJson(std::string_view text, std::string* error) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["failIfExtra"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    try {
        if (reader->parse(text.data(), text.data() + text.size(), &value, error)) return value;
    } catch (const Json::Exception& tooDeep) {
        // jsoncpp throws, rather than returning false, when values nest deeper than its stack
        // limit.
        if (error) *error = tooDeep.what();
    }
    return std::nullopt;
}

std::string compactJson(const Json::Value& value) {
    // Built on the first call and never deleted, so it stays usable while other statics are
    // destroyed.
    static const auto* const builder = [] {
        auto* settings = new Json::StreamWriterBuilder;
        (*settings)["indentation"] = "";
        (*settings)["emitUTF8"] = true;
        return settings;
    }();
    return Json::writeString(*builder, value);
}

std::optional<Json::Value> readJsonContent(std::string_view name) {
    const auto text = Files::read(name);
    if (!text) return std::nullopt;
    std::string error;
    auto value = parseJson(*text, &error);
    if (value && value->isObject()) return value;
    // The parser's messages span several lines; the report gets one.
    std::ranges::replace(error, '\n', ' ');
    reportBroken(name, value ? "not a JSON object" : error);
    return std::nullopt;
}

}  // namespace engine
