// Collects textured triangles and hands them to the display, one draw call for each run that shares a texture.
// Colours are multiplied by their alpha, so additive light is only a vertex of alpha 0 and needs no call of its own.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/Pictures.h"
#include "engine/scene/Node.h"

struct SDL_Texture;

namespace engine {

struct PictureOptions {
    bool flipX = false;
    bool flipY = false;
    bool additive = false;
    bool grey = false;
};

class Renderer {
public:
    // A corner of a mesh: where it is in the node, and which pixel of the texture it shows.
    struct Corner {
        Point local;
        Point pixel;
    };

    static Renderer& instance();

    void beginFrame();
    void endFrame();
    // Of the last whole frame.
    int drawCalls() const { return m_lastDrawCalls; }
    // Screen pixels to a design point.
    float pixelDensity() const { return m_surface.scale.y; }

    void fill(const DrawState& state, const Rect& area);
    void draw(const DrawState& state, const Picture& picture, const Rect& area, PictureOptions options = {});
    // Keeps the picture's insets at their size, where it has any.
    void drawSliced(const DrawState& state, const Picture& picture, const Rect& area, PictureOptions options = {});
    // Shades from the state's colour times `top` to that times `bottom`.
    void drawShaded(const DrawState& state, Texture* texture, const Rect& source, const Rect& area, Color top,
                    Color bottom);
    // The corners go round a convex or star-shaped outline, as seen from the first.
    void drawFan(const DrawState& state, Texture* texture, std::span<const Corner> corners);

    // Keeps what `content` draws inside a rectangle of the screen.
    void clip(const Rect& area, const std::function<void()>& content);
    // Draws `content` on a clear sheet, then that sheet with one opacity.
    void drawAsOne(const std::function<void()>& content, float alpha);
    // Keeps `content` where `stencil` draws or, inverted, where it does not.
    void drawMasked(const std::function<void()>& content, const std::function<void()>& stencil, bool inverted);

    // What `content` draws over `background`, one pixel a point.
    Bitmap capture(const Bitmap& background, const std::function<void()>& content);
    // The frame that was drawn last.
    Bitmap readFrame();

private:
    enum class Blend { Over, Replace, KeepInside, KeepOutside };
    struct Vertex {
        Point position;
        Pixel color;
        Point texel;
    };
    // What is being drawn on.
    struct Surface {
        SDL_Texture* target = nullptr;
        int width = 0, height = 0;
        Point scale{1, 1};
        std::optional<Rect> clip;
    };

    void addQuad(const DrawState& state, Texture* texture, const Rect& source, const Rect& area, Pixel top,
                 Pixel bottom);
    void use(SDL_Texture* texture, Blend blend);
    void flush();
    void switchTo(const Surface& surface);
    void clear(uint8_t alpha);
    Point toPixels(Point screen) const;
    SDL_Texture* drawOnSheet(const std::function<void()>& content);
    void layDown(SDL_Texture* sheet, Blend blend, float alpha);

    Surface m_surface;
    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
    SDL_Texture* m_texture = nullptr;
    Blend m_blend = Blend::Over;
    std::vector<SDL_Texture*> m_sheets;  // By depth of nesting.
    size_t m_sheetsInUse = 0;
    int m_drawCalls = 0;
    int m_lastDrawCalls = 0;
};

}  // namespace engine
