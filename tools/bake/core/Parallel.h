// Spreads independent pieces of work over the processor's cores.
#pragma once

#include <cstddef>
#include <functional>

namespace bake {

// Calls `work` with 0 to count - 1 and waits for all. Calls may nest: together they never use more threads than
// $TIDELORN_BAKE_JOBS, or the number of cores.
void parallelFor(size_t count, const std::function<void(size_t)>& work);

}  // namespace bake
