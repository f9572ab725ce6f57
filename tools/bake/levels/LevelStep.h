// The step that bakes the tables of Art/levels into the fish simulation's data. docs/levels.md describes both.
#pragma once

#include "bake/core/Job.h"

namespace bake {

void bakeLevels(Job& job);

}  // namespace bake
