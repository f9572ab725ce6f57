// Marks the place of a call into a class that does not exist yet.
#pragma once

#include <cstdio>
#include <set>
#include <string>

// Logs once per name.
inline void notBuiltYet(const std::string& name) {
    static std::set<std::string> reported;
    if (reported.insert(name).second) std::fprintf(stderr, "not built yet: %s\n", name.c_str());
}
