/*
 * Reads the process's own memory map on Linux, picks out the LLVM library's mappings that can be
 * dropped without loss, and tells the kernel to drop their pages; elsewhere the call does nothing.
 * The list is complete before the first mapping is let go.
 */
#include "engine/render/CompilerCode.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine {

#if defined(__linux__)
namespace {

struct Mapping {
    uintptr_t start = 0, end = 0;
    bool codeOfTheCompiler = false;
};

// The compiler's read-only mappings whose pages are all the file's: none written, so none is lost by letting go.
std::vector<Mapping> compilerCode() {
    std::vector<Mapping> found;
    std::ifstream smaps("/proc/self/smaps");
    Mapping current;
    for (std::string line; std::getline(smaps, line);) {
        unsigned long start = 0, end = 0;
        char permissions[5] = {};
        // Only a mapping's heading, such as "7f00-7f80 r-xp", gives all three values; a field such
        // as "Anonymous: 0 kB" does not, so it is read as part of the latest heading.
        if (std::sscanf(line.c_str(), "%lx-%lx %4s", &start, &end, permissions) == 3) {
            current = {start, end, permissions[1] == '-' && line.find("/libLLVM") != std::string::npos};
            continue;
        }
        unsigned long anonymousKb = 0;
        if (current.codeOfTheCompiler && std::sscanf(line.c_str(), "Anonymous: %lu kB", &anonymousKb) == 1 &&
            anonymousKb == 0)
            found.push_back(current);
    }
    return found;
}

}  // namespace

void letGoOfCompilerCode() {
    for (const Mapping& mapping : compilerCode())
        madvise(reinterpret_cast<void*>(mapping.start), mapping.end - mapping.start, MADV_DONTNEED);
}
#else
void letGoOfCompilerCode() {}
#endif

}  // namespace engine
