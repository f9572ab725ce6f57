/*
 * Turns each content fault into one line of text, which goes to the log and then to the listener.
 * The set of lines already seen is what keeps a fault from being announced twice.
 */
#include "engine/core/Content.h"

#include <fnmatch.h>

#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

struct Faults {
    std::set<std::string> seen;
    std::function<void(const std::string&)> listener;
};

Faults& faults() {
    static auto* instance = new Faults;
    return *instance;
}

// Each line of the list is a name pattern followed by its reason.
bool isOptional(const std::string& name) {
    std::istringstream list(Files::readIfPresent("orcavale/optional-content.txt").value_or(""));
    for (std::string line; std::getline(list, line);) {
        // A line without a space is a pattern as a whole. "step_*.wav not recorded" gives
        // "step_*.wav", which matches "step_1.wav"; empty lines and those starting with # are
        // skipped.
        const std::string pattern = line.substr(0, line.find(' '));
        if (!pattern.empty() && pattern[0] != '#' && fnmatch(pattern.c_str(), name.c_str(), 0) == 0) return true;
    }
    return false;
}

void announce(const std::string& fault) {
    log(fault);
    if (faults().listener) faults().listener(fault);
}

}  // namespace

void reportMissing(std::string_view kind, std::string_view name) {
    const std::string fault = "missing " + std::string(kind) + " \"" + std::string(name) + "\"";
    // Remembered before the list is read, so an optional name costs that reading only once for
    // each kind.
    if (faults().seen.insert(fault).second && !isOptional(std::string(name))) announce(fault);
}

void reportBroken(std::string_view file, std::string_view why) {
    const std::string fault = "cannot use \"" + std::string(file) + "\": " + std::string(why);
    if (faults().seen.insert(fault).second) announce(fault);
}

void setContentFaultListener(std::function<void(const std::string&)> listener) {
    faults().listener = std::move(listener);
}

}  // namespace engine
