/*
 * Holds query texts, query numbers, JSON members and record counts to their limits, and gives a
 * ready bad-request reply or nothing. Both forms of checkText bring their source down to an
 * optional text and leave the verdict to checkLength. A refusal is merely returned here, so it has
 * no effect until the caller answers with it.
 */
#include "Services/core/Bounds.h"

#include <charconv>

namespace services {
namespace {

Refusal checkLength(const std::string& name, const std::optional<std::string>& text, size_t most, Need need) {
    // A missing text and an empty one count alike, so an optional text may be sent as "name=".
    if (!text || text->empty()) {
        return need == Need::Optional ? Refusal() : Reply::refusal(kStatusBadRequest, name + " is missing");
    }
    if (text->size() > most) {
        return Reply::refusal(kStatusBadRequest, name + " is longer than " + std::to_string(most) + " bytes");
    }
    return std::nullopt;
}

}  // namespace

Refusal checkText(const Request& request, const std::string& name, size_t most, Need need) {
    const auto found = request.query.find(name);
    return checkLength(name, found == request.query.end() ? std::nullopt : std::optional(found->second), most, need);
}

Refusal checkNumber(const Request& request, const std::string& name, int64_t least, int64_t most, Need need) {
    const auto found = request.query.find(name);
    // Only a missing number is excused by Need::Optional: one that is present but empty reaches
    // from_chars, which finds no digits, and is refused.
    if (found == request.query.end()) {
        return need == Need::Optional ? Refusal() : Reply::refusal(kStatusBadRequest, name + " is missing");
    }
    const std::string& digits = found->second;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character that is no digit, so "12x" parses as 12 and is
    // caught by the comparison of `end`. A number too large for int64_t comes back as an error.
    if (error != std::errc() || end != digits.data() + digits.size() || value < least || value > most) {
        return Reply::refusal(kStatusBadRequest, name + " is no whole number from " + std::to_string(least) + " to " +
                                                     std::to_string(most));
    }
    return std::nullopt;
}

Refusal checkText(const Json::Value& body, const std::string& name, size_t most, Need need) {
    // Looking up a name in a JSON value that is no object, such as an array, is an error in
    // JsonCpp, so such a body is taken as one without the member. A member that is null counts as
    // missing too.
    const Json::Value& member = body.isObject() ? body[name] : Json::Value::nullSingleton();
    if (!member.isNull() && !member.isString()) return Reply::refusal(kStatusBadRequest, name + " is no text");
    return checkLength(name, member.isString() ? std::optional(member.asString()) : std::nullopt, most, need);
}

Refusal checkRoom(const Json::Value& records, const std::string& key, size_t most) {
    // With `most` at 10,000 and as many records held, a change to one of them passes and a new key
    // is refused.
    if (records.isMember(key) || records.size() < most) return std::nullopt;
    return Reply::refusal(kStatusBadRequest, "no room for more than " + std::to_string(most) + " records");
}

Refusal firstRefusal(std::initializer_list<Refusal> checks) {
    // The checks have all run before this loop starts, so their order decides which refusal is
    // told, not which checks are made.
    for (const Refusal& check : checks) {
        if (check) return check;
    }
    return std::nullopt;
}

}  // namespace services
