// What the heap holds freed, given back to the system: malloc keeps the blocks that a screen lets go inside its
// arenas, where they still count as the process's own, and only what lies at their top ever goes back by itself.
#pragma once

namespace engine {

// For a moment after much was let go, such as a screen that has replaced another: it walks the whole heap.
void giveBackFreedMemory();

}  // namespace engine
