/*
 * Stores a checksum of a save's compact JSON inside the save and compares it later. Both add and
 * holds take the key out before summing, so the sum does not cover itself; holds leaves it out of
 * the caller's root.
 */
#include "model/save/SaveCheck.h"

#include <cstdint>
#include <cstdio>

#include "engine/storage/Json.h"

namespace {

// FNV-1a, 64 bits: every bit of the text reaches every bit of the sum.
constexpr uint64_t kOffsetBasis = 14695981039346656037ULL;
constexpr uint64_t kPrime = 1099511628211ULL;

}  // namespace

std::string SaveCheck::of(std::string_view text) {
    uint64_t sum = kOffsetBasis;
    for (const char c : text) {
        // A plain char may be signed, and a negative one would flip the upper bits as well.
        sum ^= static_cast<unsigned char>(c);
        sum *= kPrime;
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(sum));
    return digits;
}

void SaveCheck::add(Json::Value& root) {
    const std::string key(kKey);
    root.removeMember(key);
    root[key] = of(engine::compactJson(root));
}

bool SaveCheck::holds(Json::Value& root) {
    const std::string key(kKey);
    if (!root.isObject() || !root.isMember(key)) return true;
    const Json::Value stored = root[key];
    root.removeMember(key);
    return stored.isString() && stored.asString() == of(engine::compactJson(root));
}
