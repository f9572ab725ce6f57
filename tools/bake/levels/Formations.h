// Turns the figures of Art/levels/formations.txt into tracks, scripts and formation files.
#pragma once

#include "bake/levels/Cast.h"
#include "bake/levels/SpawnFiles.h"

namespace bake {

void addFormations(Job& job, const Cast& cast, SpawnFiles& files);

}  // namespace bake
