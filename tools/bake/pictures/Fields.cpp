#include "bake/pictures/Fields.h"

#include <algorithm>
#include <cmath>

namespace bake {

Fields::Fields(const Json::Value& object, Parameters parameters, std::string& error)
    : m_object(object.isObject() ? object : Json::Value::nullSingleton()),
      m_parameters(std::move(parameters)),
      m_error(error) {
    // A missing object, which is null, reads as an empty one without an error.
    if (!object.isObject() && !object.isNull()) fail("an object is expected");
    const Json::Value& with = raw("with");
    if (!with.isObject() && !with.isNull()) fail("\"with\" must be an object");
    if (!with.isObject()) return;
    Parameters added;
    // Each value sees only the parameters passed in, not its neighbours in "with". The merge then
    // adds just the names that "with" lacks, so "with" wins: a passed size of 2 and a "with" size
    // of 5 give 5.
    for (const std::string& name : with.getMemberNames()) added[name] = textOf(with[name]);
    added.merge(m_parameters);
    m_parameters = std::move(added);
}

std::string Fields::textOf(const Json::Value& value) const {
    if (value.isString()) return fillTemplate(value.asString(), m_parameters, m_error);
    if (value.isNumeric() || value.isBool()) return numberText(value.asDouble());
    fail("a text or a number is expected");
    return {};
}

std::string Fields::text(const char* key, const std::string& fallback) const {
    return has(key) ? textOf(raw(key)) : fallback;
}

bool Fields::flag(const char* key) const {
    if (!has(key)) return false;
    // Numbers and texts are refused here, even 1 or "true".
    if (!raw(key).isBool()) fail(std::string("\"") + key + "\" must be true or false");
    return raw(key).isBool() && raw(key).asBool();
}

std::vector<std::string> Fields::texts(const char* key) const {
    if (!has(key)) return {};
    if (!raw(key).isArray()) return {text(key)};
    std::vector<std::string> result;
    for (const Json::Value& value : raw(key)) result.push_back(textOf(value));
    return result;
}

double Fields::numberOf(const char* key, const std::string& text) const {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole text has to be one finite number, so "12px", "inf" and an empty text all fail and
    // give 0.
    if (!text.empty() && *end == '\0' && std::isfinite(value)) return value;
    fail(std::string("\"") + key + "\" needs a number, not \"" + text + "\"");
    return 0;
}

double Fields::number(const char* key, double fallback) const {
    return has(key) ? numberOf(key, text(key)) : fallback;
}

std::vector<double> Fields::numbers(const char* key, size_t count, double fallback) const {
    if (!raw(key).isArray()) return std::vector<double>(count, number(key, fallback));
    std::vector<double> result;
    for (const std::string& text : texts(key)) result.push_back(numberOf(key, text));
    if (result.size() != count) fail(std::string("\"") + key + "\" needs " + std::to_string(count) + " numbers");
    // Even after a wrong count the result has the promised length, so callers may index it without
    // a check.
    result.resize(count);
    return result;
}

void Fields::allowOnly(std::span<const std::string_view> keys) const {
    for (const std::string& name : m_object.getMemberNames()) {
        if (std::ranges::find(keys, name) == keys.end()) fail("unknown key \"" + name + "\"");
    }
}

void Fields::fail(const std::string& what) const {
    if (m_error.empty()) m_error = what;
}

Json::Value overlaid(Json::Value base, const Json::Value& changes) {
    if (!base.isObject() || !changes.isObject()) return changes;
    for (const std::string& name : changes.getMemberNames()) {
        // With {"zoom": 1, "with": {"a": 1, "b": 2}} as base, the change {"with": {"b": 3}} keeps
        // the zoom and gives "with" a 1 and b 3. Other objects are replaced whole.
        base[name] = name == "with" ? overlaid(base[name], changes[name]) : changes[name];
    }
    return base;
}

}  // namespace bake
