// Letters rendered on a thread of their own with faces of its own, so that a dialog waiting to show can have its new
// letters made while the game plays on: the frame that shows it then only draws them. What the worker renders is what
// the game's thread would have rendered itself, to the pixel.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/render/FontFaces.h"

namespace engine {

// A letter as the glyphs know it: its font, code, size in pixels and outline.
struct LetterKey {
    Font font;
    char32_t code;
    int pixelSize;
    int outline;

    bool operator==(const LetterKey&) const = default;
};

class LetterWorker {
public:
    // Opens its faces and starts it, unless it has started: it starts by itself when first asked.
    static void start();
    // Queues the letter, unless it is queued, under way or rendered already.
    static void ask(const LetterKey& key);
    // The rendered letters not yet taken, in the order they were asked for.
    static std::vector<std::pair<LetterKey, RenderedLetter>> takeRendered();
    // The letter, once the worker is done with it, if it was asked for: one under way is waited for, and one still
    // queued is taken off the queue, so that the caller renders it itself as if it had never been asked for.
    static std::optional<RenderedLetter> take(const LetterKey& key);
    // Queued, under way, or rendered and not taken.
    static bool hasAny();
    // Returns once nothing is queued or under way.
    static void waitForAll();
};

}  // namespace engine
