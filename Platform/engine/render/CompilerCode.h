// The rasteriser's compiler is a library of some 50 MB of machine code, which its first compiles bring into the
// process's resident memory, where it stays though nothing runs it again once every kind of drawing has its code.
#pragma once

namespace engine {

// Lets the process's mappings of the compiler's code go: the pages stay in the system's file cache and come back
// by themselves should anything compile again. Only mappings that hold nothing but the file's own bytes are let go.
void letGoOfCompilerCode();

}  // namespace engine
