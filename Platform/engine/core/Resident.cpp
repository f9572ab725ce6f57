/*
 * Multiplies the resident page count from Linux's statm by the page size; a file that does not
 * open or parse, or another system, yields 0.
 */
#include "engine/core/Resident.h"

#include <cstdio>

#if defined(__linux__)
#include <unistd.h>
#endif

namespace engine {

size_t residentBytes() {
#if defined(__linux__)
    // Its second figure is the pages resident.
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    unsigned long size = 0, resident = 0;
    const bool read = std::fscanf(statm, "%lu %lu", &size, &resident) == 2;
    std::fclose(statm);
    return read ? static_cast<size_t>(resident) * static_cast<size_t>(sysconf(_SC_PAGESIZE)) : 0;
#else
    return 0;
#endif
}

}  // namespace engine
