// One limit of resident pictures for what no one sees: the sheets that an open dialog keeps of the pages it showed
// before (a page shown before is one tap away), and what is decoded ahead of a tap and waits for it. Both come out of
// what the process has left beside a table and its dialogs, so they count together; when something more would pass the
// limit, the sheets of the page shown least lately go first, and what still does not fit is not decoded ahead.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {
class Texture;
}  // namespace engine

class PictureBudget {
public:
    // A table holds 135 to 160 MB of pictures of its own, and the activities' hub over it some more: what is left under
    // 300 MB holds about the hub's other pages' sheets, and the grey looks of their buttons, not their prizes besides.
    static constexpr size_t kBytes = 24 << 20;

    // What its pixels take once loaded, or decoded.
    static size_t bytesOf(const engine::Texture& texture);
    // What is counted against the limit now: pages kept and pictures decoded ahead.
    static size_t used();
    // Lets the pages kept go, least lately shown first, until so many bytes more fit, but for what of them is
    // `spared`, which stays kept. Whether they do.
    static bool makeRoom(size_t bytes, const std::vector<engine::Texture*>& spared = {});
};
