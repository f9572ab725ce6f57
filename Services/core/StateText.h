// How a state's text is read and told whole: every read is bounded and never through a link, and a text written by
// the services carries a check of its own, so that damage that still parses is told from what was written.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace services {

// The largest state file that is read: far more than 10,000 records of the bounds that the services take.
inline constexpr size_t kMostStateFileBytes = 16 << 20;

struct FileText {
    enum class State {
        Missing,     // Nothing of that name.
        Whole,       // The text, read whole.
        Refused,     // Something else than a file, a link, or larger than its bound.
        Unreadable,  // There, and it cannot be read: a failing disk, or a file that the account may not read.
    };
    State state = State::Missing;
    std::string text;
    int error = 0;  // Why it is unreadable.
};

// A state file that is there and cannot be read. The services do not start on it: taken for absent, it would be
// written over, and what it holds lost for good.
class UnreadableState : public std::runtime_error {
public:
    UnreadableState(const std::filesystem::path& path, int error);
};

// Reads at most `most` bytes: a larger file is refused before anything is read, whatever its size claims.
FileText readBounded(const std::filesystem::path& path, size_t most);
// The same for a file that the services' state is made from: one that is unreadable throws UnreadableState.
FileText readState(const std::filesystem::path& path, size_t most);

// Sets aside what lies under a state's name and cannot be read, as NAME.bad, so that the next write can take the name.
void setAside(const std::filesystem::path& path);

// A member of an object, or null, without adding one as Json::Value's operator[] does.
inline const Json::Value* memberOf(const Json::Value& object, std::string_view name) {
    return object.find(name.data(), name.data() + name.size());
}

// The CRC-32 of a text, as IEEE 802.3 gives it.
uint32_t crc32(std::string_view text);

// A JSON object's compact text with its check as its first member, "#check": eight hexadecimal digits of the CRC-32
// of the text without it. It parses as the object does, with one member more.
std::string sealed(std::string_view objectText);

struct Unsealed {
    enum class State {
        Unchecked,  // A text of before the checks, taken as it parses.
        Sound,      // Its check holds.
        Damaged,    // Its check does not hold.
    };
    State state = State::Unchecked;
    std::string text;  // Without its check.
};
Unsealed unsealed(std::string_view text);

}  // namespace services
