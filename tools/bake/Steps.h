// The whole bake: every step, in turn.
#pragma once

#include "bake/core/Cache.h"
#include "bake/core/Problems.h"

namespace bake {

// Brings BUILD/Resources/orcavale up to date with SOURCE/Art and SOURCE/Resources/orcavale.
void bakeAll(const Path& source, const Path& build, const Cache& cache, Problems& problems);

}  // namespace bake
