// Reads one JSON object of a manifest: fills the templates in its values, and turns a value of the wrong kind or an
// unknown key into an error message. Only the first error is kept.
#pragma once

#include <json/json.h>

#include <span>
#include <vector>

#include "bake/pictures/Template.h"

namespace bake {

class Fields {
public:
    // The object's own "with" is added to the parameters.
    Fields(const Json::Value& object, Parameters parameters, std::string& error);

    bool has(const char* key) const { return m_object.isMember(key); }
    const Json::Value& raw(const char* key) const { return m_object[key]; }
    Fields child(const Json::Value& object) const { return {object, m_parameters, m_error}; }

    std::string text(const char* key, const std::string& fallback = "") const;
    std::vector<std::string> texts(const char* key) const;
    double number(const char* key, double fallback = 0) const;
    // True or false as written; false when it is not there.
    bool flag(const char* key) const;
    // Exactly `count` numbers; a single one in the manifest stands for all of them.
    std::vector<double> numbers(const char* key, size_t count, double fallback = 0) const;
    std::string textOf(const Json::Value& value) const;

    void allowOnly(std::span<const std::string_view> keys) const;
    void fail(const std::string& what) const;

    const Parameters& parameters() const { return m_parameters; }
    std::string& error() const { return m_error; }

private:
    double numberOf(const char* key, const std::string& text) const;

    const Json::Value& m_object;
    Parameters m_parameters;
    std::string& m_error;
};

// `base` with the members of `changes` laid over it; their "with" objects are joined.
Json::Value overlaid(Json::Value base, const Json::Value& changes);

}  // namespace bake
