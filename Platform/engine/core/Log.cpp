#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

void logLine(std::string_view line) {
    // The length is passed because a string_view need not end in a null.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace engine
