// What one frame handed to SDL, step by step and in order: the surfaces drawn on with their clip rectangles, the
// clears, and each draw call's texture, blend, vertices and indices. Enough to draw the same frame again with SDL
// alone, which is what the frame benchmark holds the engine against.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/Bitmap.h"

struct SDL_Texture;

namespace engine {

struct FrameRecord {
    // Laid out as SDL_Vertex: in pixels of the surface, the colour, and the point of the texture from 0 to 1.
    struct Vertex {
        Point position;
        Pixel color;
        Point texel;
    };
    // Laid out as SDL_Rect: in pixels of the surface, from its top left.
    struct Clip {
        int x = 0, y = 0, width = 0, height = 0;
    };
    enum class Kind { Target, Clear, Geometry };
    struct Step {
        Kind kind = Kind::Geometry;
        // The surface for Target (null: the window), the picture for Geometry (null: plain colour).
        SDL_Texture* texture = nullptr;
        std::optional<Clip> clip;  // Target.
        Pixel color;               // Clear.
        int blend = 0;             // Geometry: the SDL_BlendMode of the texture, or of plain colour.
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };

    std::vector<Step> steps;
};

}  // namespace engine
