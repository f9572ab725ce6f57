// Collects textured triangles and hands them to the display, one draw call for each batch that shares a texture and
// a blend. A shape may join an earlier batch of its kind when nothing drawn since then overlaps it, so that pictures
// of two sheets taking turns do not cost a call each. Colours are multiplied by their alpha, so additive light is
// only a vertex of alpha 0 and needs no call of its own.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/FrameRecord.h"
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
    // Makes the sheets that masks and groups drawn as one are drawn on, so many levels deep and at the window's size,
    // unless they are made already; between frames, drawing nothing that shows. The first frame that draws a mask
    // would otherwise make and clear the storage of two, some 3 ms of the game's thread.
    void makeSheetsAhead(size_t depth);
    // Of the last whole frame.
    int drawCalls() const { return m_lastDrawCalls; }
    // The next whole frame also writes each step that it hands to SDL into `into`, which must last to its end.
    void recordNextFrame(FrameRecord* into) { m_nextRecord = into; }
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

    // The textures of files that `content` would draw, in order, each once: nothing is drawn and nothing is loaded.
    // So a tree can be asked what it shows before it is first shown.
    std::vector<Texture*> texturesDrawnBy(const std::function<void()>& content);
    // Whether what is drawn now is only being asked for its textures, by texturesDrawnBy().
    bool isCollecting() const { return m_collected != nullptr; }

    // What `content` draws over `background`, one pixel a point.
    Bitmap capture(const Bitmap& background, const std::function<void()>& content);
    // The frame that was drawn last.
    Bitmap readFrame();
    // Waits until all that was drawn has become pixels.
    void finish();

private:
    enum class Blend { Over, Replace, KeepInside, KeepOutside };
    using Vertex = FrameRecord::Vertex;
    // Triangles that go to the display in one call.
    struct Batch {
        SDL_Texture* texture = nullptr;
        Blend blend = Blend::Over;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        std::vector<Rect> boxes;  // Of each shape, in pixels.
        Rect bounds;

        bool overlaps(const Rect& box) const;
    };
    // What is being drawn on.
    struct Surface {
        SDL_Texture* target = nullptr;
        int width = 0, height = 0;
        Point scale{1, 1};
        std::optional<Rect> clip;
    };

    // The texture to draw the picture with, in colour or in grey.
    Texture* shadeOf(const Picture& picture, bool grey);
    // While texturesDrawnBy() runs: notes the texture, and the shape goes no further.
    bool collects(Texture* texture);
    void addQuad(const DrawState& state, Texture* texture, const Rect& source, const Rect& area, Pixel top,
                 Pixel bottom);
    // Where a shape covering `box` (in pixels) may go without changing what lies over what.
    Batch& batchFor(SDL_Texture* texture, Blend blend, const Rect& box);
    Batch& startBatch(SDL_Texture* texture, Blend blend);
    static Blend blendOf(const Texture* texture, Pixel color);
    void flush();
    void switchTo(const Surface& surface);
    void clear(uint8_t alpha);
    void prepareShapes();
    Point toPixels(Point screen) const;
    SDL_Texture* drawOnSheet(const std::function<void()>& content);
    void layDown(SDL_Texture* sheet, Blend blend, float alpha);

    Surface m_surface;
    std::vector<Batch> m_batches;  // Kept with their memory from frame to frame.
    size_t m_batchesInUse = 0;
    std::vector<Point> m_fanCorners;     // In pixels; kept to spare an allocation a fan.
    std::vector<SDL_Texture*> m_sheets;  // By depth of nesting.
    size_t m_sheetsInUse = 0;
    int m_drawCalls = 0;
    int m_lastDrawCalls = 0;
    FrameRecord* m_nextRecord = nullptr;
    FrameRecord* m_record = nullptr;  // Of the frame being drawn.
    bool m_shapesPrepared = false;
    std::vector<Texture*>* m_collected = nullptr;
};

}  // namespace engine
