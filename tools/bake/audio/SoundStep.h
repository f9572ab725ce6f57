// The step that bakes the recipes of Art/sounds into effects and music.
#pragma once

#include "bake/core/Job.h"

namespace bake {

void bakeSounds(Job& job);

}  // namespace bake
