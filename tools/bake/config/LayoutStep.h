// The step that records the layout of every configuration file of the baked content, its sections and their keys, in
// "config.layout", so that the game can tell a packaged file that was cut from a whole one.
#pragma once

#include "bake/core/Job.h"

namespace bake {

// Runs after the steps that make configuration files; `content` is the baked content folder.
void recordConfigLayouts(const Path& content, Outputs& outputs);

}  // namespace bake
