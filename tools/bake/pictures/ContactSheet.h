// Frames side by side on a sea-blue ground, each with its name and size: for looking at what a manifest makes.
#pragma once

#include "bake/core/Cache.h"
#include "bake/core/Problems.h"

namespace bake {

struct ContactSheet {
    Path manifests;       // One manifest, or a folder of them.
    std::string pattern;  // A regular expression that the frames' names must contain; empty for all.
    double zoom = 1;

    void write(const Path& art, const Path& output, const Cache& cache, Problems& problems) const;
};

}  // namespace bake
