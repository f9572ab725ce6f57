// The debug log: plain lines on standard error, from any thread.
#pragma once

#include <sstream>
#include <string_view>

namespace engine {

void logLine(std::string_view line);

// Writes its arguments, one after the other, as one line: log("cannot write ", path).
template <typename... Pieces>
void log(const Pieces&... pieces) {
    std::ostringstream line;
    (line << ... << pieces);
    logLine(line.str());
}

}  // namespace engine
