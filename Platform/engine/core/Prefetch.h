// Asks the processor to start bringing memory into its caches ahead of a walk whose every step would otherwise wait
// for the one before it. At a busy table the rasteriser's threads leave little of the scene in the caches.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

inline void prefetch(const void* start, size_t bytes = 1) {
    constexpr uintptr_t kLine = 64;
    const uintptr_t first = reinterpret_cast<uintptr_t>(start) & ~(kLine - 1);
    const uintptr_t end = reinterpret_cast<uintptr_t>(start) + bytes;
    for (uintptr_t line = first; line < end; line += kLine) __builtin_prefetch(reinterpret_cast<const void*>(line));
}

}  // namespace engine
