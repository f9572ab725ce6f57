// What the process holds in memory now, as the system counts it: for a choice that would add more beside it.
#pragma once

#include <cstddef>

namespace engine {

// Bytes resident; 0 where the system does not tell.
size_t residentBytes();

}  // namespace engine
