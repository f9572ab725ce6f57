// What one frame handed to SDL, step by step and in order: the surfaces drawn on with their clip rectangles, the
// clears, and each draw call's texture, blend, vertices and indices. Enough to draw the same frame again with SDL
// alone, which is what the frame benchmark holds the engine against.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

namespace engine {

struct FrameRecord {
    enum class Kind { Target, Clear, Geometry };
    struct Step {
        Kind kind = Kind::Geometry;
        // The surface for Target (null: the window), the picture for Geometry (null: plain colour).
        SDL_Texture* texture = nullptr;
        std::optional<SDL_Rect> clip;  // Target: in the surface's pixels.
        SDL_Color color{};             // Clear.
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };

    std::vector<Step> steps;
};

}  // namespace engine
