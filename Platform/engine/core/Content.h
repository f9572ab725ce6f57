// The one place that hears of missing or broken content. The game logs each fault once and plays on; the driver and
// the tests fail. Names that are optional by design are listed in "optional-content.txt".
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// `kind` is "file", "picture", "animation", "movement", "sound", "string", "widget" or the like.
void reportMissing(std::string_view kind, std::string_view name);
void reportBroken(std::string_view file, std::string_view why);

// The listener hears each fault once, as a line of text.
void setContentFaultListener(std::function<void(const std::string&)> listener);

}  // namespace engine
