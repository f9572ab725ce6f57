// The bounds of what the game sends, to which every service holds its requests. Each check gives the refusal that
// says what was wrong, or nothing.
#pragma once

#include <json/json.h>

#include <initializer_list>
#include <optional>
#include <string>

#include "Services/core/JsonFile.h"
#include "Services/core/Routes.h"

namespace services {

inline constexpr size_t kMostIdLength = 64;     // Device ids, order texts and codes: the game's are much shorter.
inline constexpr size_t kMostNameLength = 64;   // Bytes of a player's name.
inline constexpr int kMostHead = 9999;          // The game's heads are numbered from 0 to a few hundred.
inline constexpr size_t kMostRecords = 10'000;  // Devices or orders that one state file keeps.

using Refusal = std::optional<Reply>;

enum class Need { Required, Optional };

// A query text of 1 to `most` bytes; an optional one may also be missing or empty.
Refusal checkText(const Request& request, const std::string& name, size_t most, Need need = Need::Required);
// A query number from `least` to `most`; an optional one may also be missing.
Refusal checkNumber(const Request& request, const std::string& name, int64_t least, int64_t most,
                    Need need = Need::Required);
// A text member of a JSON object, as checkText.
Refusal checkText(const Json::Value& body, const std::string& name, size_t most, Need need = Need::Required);
// Room in a file for a record under this key: one that it holds already always has room.
Refusal checkRoom(const Json::Value& records, const std::string& key, size_t most = kMostRecords);

// The first of several checks' refusals.
Refusal firstRefusal(std::initializer_list<Refusal> checks);

}  // namespace services
