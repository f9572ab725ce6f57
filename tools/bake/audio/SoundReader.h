// Reads a file of sound recipes. docs/art.md describes them.
#pragma once

#include "bake/audio/Sound.h"
#include "bake/core/Problems.h"

namespace bake {

std::vector<Sound> readSounds(const std::string& text, const std::string& fileName, Problems& problems);

}  // namespace bake
