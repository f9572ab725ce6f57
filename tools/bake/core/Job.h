// What a step of the baker works with: where the sources are, where results go, and where problems are reported.
#pragma once

#include "bake/core/Outputs.h"

namespace bake {

struct Job {
    Path source;  // The project's root, which holds Art/ and Resources/.
    const Cache& cache;
    Outputs& outputs;
    Problems& problems;

    Path art() const { return source / "Art"; }

    // A source file as problems name it.
    std::string nameOf(const Path& file) const { return file.lexically_relative(source).string(); }
};

}  // namespace bake
