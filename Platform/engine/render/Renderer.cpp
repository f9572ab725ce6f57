/*
 * Gathers shapes into batches of one texture and blend and sends them to SDL in as few calls as
 * their overlaps allow. Each shape is turned from design units, with y upwards, into pixels, with
 * y downwards, then put in a batch by batchFor(); flush() draws the batches in order. switchTo()
 * flushes before the target or clip changes, and sheets are targets drawn apart and then laid down
 * whole. While m_collected is set, the same calls draw nothing and only note the textures of
 * files. Drawing for the window belongs between beginFrame() and endFrame().
 */
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

#include "engine/core/ThreadTime.h"
#include "engine/render/Display.h"
#include "engine/render/DrawingKinds.h"
#include "engine/render/Glyphs.h"
#include "engine/render/Texture.h"
#include "engine/scene/FrameTime.h"

namespace engine {
namespace {

SDL_BlendMode blending(SDL_BlendFactor source, SDL_BlendFactor destination) {
    // The same factors serve colour and alpha, so a sheet's alpha builds up by the same rule as
    // its colours.
    return SDL_ComposeCustomBlendMode(source, destination, SDL_BLENDOPERATION_ADD, source, destination,
                                      SDL_BLENDOPERATION_ADD);
}

// By Renderer::Blend.
const std::array<SDL_BlendMode, 4>& blendModes() {
    // Colours come already multiplied by their alpha, hence the factor one for the source of the
    // first mode. The last two add nothing of the source: they scale what is there by its alpha,
    // or by one minus it. The order has to be that of the enumerators.
    static const std::array kModes{blending(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA),
                                   SDL_BLENDMODE_NONE, blending(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA),
                                   blending(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA)};
    return kModes;
}

// Multiplies each channel by the state's alpha and rounds: 255 at alpha 0.5 is 127.5 + 0.5, so
// 128. An additive colour has alpha 0, with which Blend::Over keeps all of what lies below and
// adds the colour to it.
Pixel vertexColor(const DrawState& state, Color shade = kWhite, bool additive = false) {
    const auto byte = [&state](float value) {
        return static_cast<uint8_t>(std::min(value * state.alpha + 0.5f, 255.0f));
    };
    return {byte(state.red * shade.r), byte(state.green * shade.g), byte(state.blue * shade.b),
            byte(additive ? 0 : 255)};
}

// Of a pixel of the texture's file: a part of a file holds only its own.
Point texel(const Texture& texture, Point pixel) {
    // For a part that begins at x = 100 and is 64 wide, pixel 132 of the file is at (132 - 100) /
    // 64 = 0.5.
    const Point origin = texture.origin();
    return {(pixel.x - origin.x) / static_cast<float>(texture.width()),
            (pixel.y - origin.y) / static_cast<float>(texture.height())};
}

// What a new target holds is undefined, so each user clears it or covers it whole before anything
// else.
SDL_Texture* makeTarget(int width, int height) {
    return SDL_CreateTexture(Display::context(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
}

// Areas that do not meet give a negative size: 0 to 10 and 20 to 30 give a width of -10. clip()
// tests for that.
Rect intersection(const Rect& a, const Rect& b) {
    const float left = std::max(a.x, b.x), bottom = std::max(a.y, b.y);
    return {left, bottom, std::min(a.right(), b.right()) - left, std::min(a.top(), b.top()) - bottom};
}

// Batches further back than this are not searched for one to join.
constexpr size_t kBatchesLookedBack = 8;
// Around points in pixels, with a pixel to spare.
Rect boxAround(std::span<const Point> points) {
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const Point p : points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // Points from (10, 10) to (20, 20) give a box at (9, 9) that is 12 by 12.
    return {minX - 1, minY - 1, maxX - minX + 2, maxY - minY + 2};
}

// Where `area` shows `part` of `source` (both in pixels, y from the top).
Rect partShown(const Rect& area, const Rect& source, const Rect& part, PictureOptions options) {
    // The usual whole picture gets its area back exactly, with no rounding from the divisions
    // below.
    if (part.x == source.x && part.y == source.y && part.size() == source.size()) return area;
    // Shares of the source's width: a part from 150 to 250 of a source from 100 to 300 gives 0.25
    // and 0.75. Mirrored, a part from 0 to 0.25 lies at 0.75 to 1.
    float left = (part.x - source.x) / source.width, right = (part.right() - source.x) / source.width;
    float top = (part.y - source.y) / source.height, bottom = (part.top() - source.y) / source.height;
    if (options.flipX) std::tie(left, right) = std::pair(1 - right, 1 - left);
    if (options.flipY) std::tie(top, bottom) = std::pair(1 - bottom, 1 - top);
    // The shares count from the top but the area's y from the bottom: the upper quarter of an area
    // 200 high at y = 0 starts at 200 - 0.25 * 200 = 150 and is 50 high.
    return {area.x + left * area.width, area.top() - bottom * area.height, (right - left) * area.width,
            (bottom - top) * area.height};
}

// The four edges of three slices along one axis.
std::array<float, 4> sliceEdges(float start, float length, float first, float last) {
    // Start 0, length 100, first 10 and last 20 give 0, 10, 80 and 100. With all but the start
    // negative, the edges run downwards.
    return {start, start + first, start + length - last, start + length};
}

}  // namespace

Renderer& Renderer::instance() {
    static auto* renderer = new Renderer;
    return *renderer;
}

void Renderer::beginFrame() {
    // Taken before the calls below, which already record steps. The request is used up, so one
    // request records one frame.
    m_record = std::exchange(m_nextRecord, nullptr);
    if (m_record) m_record->steps.clear();
    Surface window;
    // SDL gives the size of the current target if one is set, so the window has to be the target
    // before its size is asked for.
    SDL_SetRenderTarget(Display::context(), nullptr);
    SDL_GetRendererOutputSize(Display::context(), &window.width, &window.height);
    // Each axis has its own scale, so the design fills the window even when their proportions
    // differ.
    window.scale = {static_cast<float>(window.width) / kDesignSize.width,
                    static_cast<float>(window.height) / kDesignSize.height};
    switchTo(window);
    clear(255);
    // Reset only after switchTo(), whose flush counts whatever was still waiting from before the
    // frame.
    m_drawCalls = 0;
    if (!std::exchange(m_shapesPrepared, true)) prepareShapes();
}

// The first shape of each kind has the rasteriser compile its code for that kind, 20 to 40 ms of the game's thread
// where its cache is empty: each kind is drawn once in the first frame, changing no pixel, so that none of that falls
// in the frames of a table or its first dialogs. It is no part of the frame's picture: neither counted nor recorded.
void Renderer::prepareShapes() {
    const auto& modes = blendModes();
    // Shapes without a picture are only ever drawn over, and masks are laid only on sheets.
    const std::array<PreparedBlend, 4> blends{{{modes[static_cast<size_t>(Blend::Over)], 0, true, true},
                                               {modes[static_cast<size_t>(Blend::Replace)], 255, false, true},
                                               {modes[static_cast<size_t>(Blend::KeepInside)], 255, false, false},
                                               {modes[static_cast<size_t>(Blend::KeepOutside)], 0, false, false}}};
    prepareDrawingKinds(Display::context(), blends);
}

void Renderer::endFrame() {
    // Has to come first: the last batches still belong to the record and to the count taken below.
    flush();
    m_record = nullptr;
    m_lastDrawCalls = m_drawCalls;
    Texture::endFrame();
    prepareGlyphPage();
}

// Shapes

void Renderer::fill(const DrawState& state, const Rect& area) {
    const Pixel color = vertexColor(state);
    // An area without a picture has no texture coordinates, so its source stays empty.
    if (color.a > 0) addQuad(state, nullptr, {}, area, color, color);
}

// Clear pixels change nothing under any blend that pictures are drawn with, so only the part of a picture that holds
// any other is drawn: the fish and nets of a busy table are a third clear.
void Renderer::draw(const DrawState& state, const Picture& picture, const Rect& area, PictureOptions options) {
    Texture* texture = shadeOf(picture, options.grey);
    // After the shade is chosen, so that the texture noted is the one that would be drawn, and
    // before the inked part is worked out, which collecting does not need.
    if (collects(texture)) return;
    if (!picture.inked && texture) picture.inked = texture->inkedPart(picture.source);
    Rect source = picture.inked.value_or(picture.source);
    // A picture that is clear all over ends here.
    if (source.width <= 0 || source.height <= 0) return;
    const Rect shown = partShown(area, picture.source, source, options);
    // A negative width makes the texture run backwards: x = 10 and width 20 become x = 30 and
    // width -20. partShown() needs the source unturned, so this comes after it.
    if (options.flipX) source = {source.right(), source.y, -source.width, source.height};
    if (options.flipY) source = {source.x, source.top(), source.width, -source.height};
    const Pixel color = vertexColor(state, kWhite, options.additive);
    addQuad(state, texture, source, shown, color, color);
}

void Renderer::drawSliced(const DrawState& state, const Picture& picture, const Rect& area, PictureOptions options) {
    const Insets& in = picture.insets;
    // At its own size a picture has nothing to stretch, and draw() can leave out its clear margins
    // as well.
    if (!in.any() || area.size() == picture.size()) return draw(state, picture, area, options);

    // Borders that do not fit shrink, both ways alike so that corners stay round. A picture that is sliced only
    // across scales its ends with its height.
    const Rect& from = picture.source;
    const bool onlyAcross = in.top + in.bottom == 0;
    // Borders of 40 in a height of 30 give 0.75. A picture 50 high that is sliced only across
    // gives 2 in an area 100 high, so its ends are drawn at twice their size if the width allows.
    const float fitDown = onlyAcross ? area.height / from.height : std::min(1.0f, area.height / (in.top + in.bottom));
    // The floor of 1 avoids dividing by zero when there are borders only at the top and bottom.
    const float k = std::min(fitDown, area.width / std::max(in.left + in.right, 1.0f));
    const auto sourceX = sliceEdges(from.x, from.width, in.left, in.right);
    const auto sourceY = sliceEdges(from.y, from.height, in.top, in.bottom);
    auto x = sliceEdges(area.x, area.width, in.left * k, in.right * k);
    // Row 0 is the top, as in the source. For an area from 0 to 100 with borders of 10 and 20 at
    // full size, the edges are 100, 90, 20 and 0.
    auto y = sliceEdges(area.top(), -area.height, -in.top * k, -in.bottom * k);
    for (size_t i = 0; i < x.size(); ++i) {
        // Mirrored edges run the other way: 0, 10, 80, 100 become 100, 90, 20, 0. The cells then
        // have negative widths, which turns their pictures round.
        if (options.flipX) x[i] = area.x + area.right() - x[i];
        if (options.flipY) y[i] = area.y + area.top() - y[i];
    }

    Texture* texture = shadeOf(picture, options.grey);
    const Pixel color = vertexColor(state, kWhite, options.additive);
    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            const Rect cell{x[column], y[row + 1], x[column + 1] - x[column], y[row] - y[row + 1]};
            const Rect source{sourceX[column], sourceY[row], sourceX[column + 1] - sourceX[column],
                              sourceY[row + 1] - sourceY[row]};
            // Tested against zero rather than for being positive, since mirrored cells are
            // negative. Missing borders give empty cells, which are skipped.
            if (cell.width != 0 && cell.height != 0) addQuad(state, texture, source, cell, color, color);
        }
    }
}

void Renderer::drawShaded(const DrawState& state, Texture* texture, const Rect& source, const Rect& area, Color top,
                          Color bottom) {
    // Both colours take their alpha from the state, so addQuad() can choose the blend by the top
    // one alone.
    addQuad(state, texture, source, area, vertexColor(state, top), vertexColor(state, bottom));
}

void Renderer::drawFan(const DrawState& state, Texture* texture, std::span<const Corner> corners) {
    // A fan needs a texture: unlike addQuad(), the code below has no case for null.
    if (collects(texture)) return;
    SDL_Texture* handle = texture->handle();
    if (!handle) return;
    const Pixel color = vertexColor(state);
    // Kept between calls so that a fan need not allocate each time; it holds only the corners of
    // the fan in hand.
    m_fanCorners.clear();
    for (const Corner& corner : corners) m_fanCorners.push_back(toPixels(state.toScreen.apply(corner.local)));
    Batch& batch = batchFor(handle, blendOf(texture, color), boxAround(m_fanCorners));
    // The batch may already hold other shapes, so indices count from here.
    const int first = static_cast<int>(batch.vertices.size());
    for (size_t i = 0; i < corners.size(); ++i) {
        batch.vertices.push_back({m_fanCorners[i], color, texel(*texture, corners[i].pixel)});
    }
    // Each triangle starts at the first corner: four corners give (0, 1, 2) and (0, 2, 3). Fewer
    // than three give none.
    for (int i = 2; i < static_cast<int>(corners.size()); ++i) {
        batch.indices.insert(batch.indices.end(), {first, first + i - 1, first + i});
    }
}

// A picture turns grey while it is shown (a button that has been used): its grey look, asked for ahead by whoever
// shows it, is decoded on the worker; one that was not stays in colour until it is, a frame or two, rather than the
// frame decoding it.
//
// The other way, a picture shown grey that turns to colour (a button that can be pressed now) keeps its grey look until
// the worker has decoded its sheet, should nothing else have drawn the sheet in colour meanwhile.
Texture* Renderer::shadeOf(const Picture& picture, bool grey) {
    Texture* colour = picture.texture;
    if (!colour) return colour;
    if (!grey) {
        Texture* look = picture.greyLook;
        // The grey look stands in only if it is loaded itself and the colour is neither loaded nor
        // on its way. While collecting, the shade asked for is returned and the worker is asked
        // for nothing.
        if (m_collected || !look || !look->isLoaded() || colour->isLoaded() || colour->isArriving() ||
            colour->isWarmed())
            return colour;
        colour->warm();
        colour->hasten();
        // If the worker has not taken it on, the colour is drawn at once rather than the grey
        // staying for good.
        return colour->isWarming() ? look : colour;
    }
    Texture* twin = picture.grey();
    // Colour can stand in only if it is loaded itself; otherwise waiting in it would gain nothing.
    if (m_collected || twin->isLoaded() || twin->isArriving() || twin->isWarmed() || !colour->isLoaded()) return twin;
    twin->warm();
    twin->hasten();
    return twin->isWarming() ? colour : twin;
}

// True tells the caller to draw nothing. Shapes without a texture, and textures that come from no
// file, are passed over without being listed.
bool Renderer::collects(Texture* texture) {
    if (!m_collected) return false;
    if (texture && texture->isOfFile() && std::ranges::find(*m_collected, texture) == m_collected->end()) {
        m_collected->push_back(texture);
    }
    return true;
}

std::vector<Texture*> Renderer::texturesDrawnBy(const std::function<void()>& content) {
    std::vector<Texture*> textures;
    // The outer list is put back afterwards, so calls can nest; what the inner one finds is not
    // added to the outer.
    std::vector<Texture*>* const outer = std::exchange(m_collected, &textures);
    content();
    m_collected = outer;
    return textures;
}

void Renderer::addQuad(const DrawState& state, Texture* texture, const Rect& source, const Rect& area, Pixel top,
                       Pixel bottom) {
    if (collects(texture)) return;
    // Three corners are enough, since the transform keeps opposite sides parallel: a is bottom
    // left, b bottom right, d top left, and c follows from them. This holds for turned shapes too.
    const Point a = toPixels(state.toScreen.apply(area.origin()));
    const Point b = toPixels(state.toScreen.apply({area.right(), area.y}));
    const Point d = toPixels(state.toScreen.apply({area.x, area.top()}));
    const Point c = b + d - a;
    const Point corners[] = {a, b, c, d};
    const Rect box = boxAround(corners);
    // Comes before handle() is asked for, so a picture outside the surface does not get that far.
    if (!Rect(0, 0, m_surface.width, m_surface.height).intersects(box)) return;

    SDL_Texture* handle = texture ? texture->handle() : nullptr;
    // Without this, a picture whose texture has no handle would be drawn as a plain rectangle, as
    // a null handle means no texture.
    if (texture && !handle) return;
    Batch& batch = batchFor(handle, texture ? blendOf(texture, top) : Blend::Over, box);
    // The source has y from the top, so its origin is the upper left corner and its top() the
    // lower edge.
    const Point upper = texture ? texel(*texture, source.origin()) : Point{};
    const Point lower = texture ? texel(*texture, {source.right(), source.top()}) : Point{};
    const int first = static_cast<int>(batch.vertices.size());
    batch.vertices.insert(
        batch.vertices.end(),
        {{a, bottom, {upper.x, lower.y}}, {b, bottom, lower}, {c, top, {lower.x, upper.y}}, {d, top, upper}});
    batch.indices.insert(batch.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

Point Renderer::toPixels(Point screen) const {
    // On a surface 720 high with scale 1, y = 0 is pixel row 720 and y = 720 is row 0.
    return {screen.x * m_surface.scale.x, static_cast<float>(m_surface.height) - screen.y * m_surface.scale.y};
}

// Batches

Renderer::Blend Renderer::blendOf(const Texture* texture, Pixel color) {
    // Opaque pixels at full alpha hide what is below, so replacing gives the same picture as
    // blending without having to read the target.
    return texture->isOpaque() && color.a == 255 ? Blend::Replace : Blend::Over;
}

bool Renderer::Batch::overlaps(const Rect& box) const {
    // The bounds around all boxes rule out most batches cheaply; the boxes are compared only if
    // they are met, since there may be gaps between them.
    return bounds.intersects(box) &&
           std::ranges::any_of(boxes, [&box](const Rect& own) { return own.intersects(box); });
}

// Drawn later, a shape lies over everything before it. It keeps that place in an earlier batch of its kind as long as
// nothing in the batches after that one overlaps it.
Renderer::Batch& Renderer::batchFor(SDL_Texture* texture, Blend blend, const Rect& box) {
    // Goes from the newest batch back: with ten in use, from 9 down to 2.
    for (size_t i = m_batchesInUse; i-- > 0 && m_batchesInUse - i <= kBatchesLookedBack;) {
        Batch& batch = m_batches[i];
        // Joining is tried before the overlap test because a shape may overlap its own batch: it
        // is added at the end and so still lies on top.
        if (batch.texture == texture && batch.blend == blend) {
            batch.boxes.push_back(box);
            const float left = std::min(batch.bounds.x, box.x), bottom = std::min(batch.bounds.y, box.y);
            batch.bounds = {left, bottom, std::max(batch.bounds.right(), box.right()) - left,
                            std::max(batch.bounds.top(), box.top()) - bottom};
            // The reference is good only until another batch is started, which may move them all.
            return batch;
        }
        if (batch.overlaps(box)) break;
    }
    Batch& batch = startBatch(texture, blend);
    batch.boxes.push_back(box);
    batch.bounds = box;
    return batch;
}

Renderer::Batch& Renderer::startBatch(SDL_Texture* texture, Blend blend) {
    // Batches past those in use are left from earlier flushes, emptied but with their memory, and
    // are taken again before a new one is made.
    if (m_batchesInUse == m_batches.size()) m_batches.emplace_back();
    Batch& batch = m_batches[m_batchesInUse++];
    batch.texture = texture;
    batch.blend = blend;
    return batch;
}

void Renderer::flush() {
    // The cast below reads Vertex as SDL_Vertex. This checks only the size; the order of position,
    // colour and texture point has to match too.
    static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
    const auto& modes = blendModes();
    for (Batch& batch : std::span(m_batches).first(m_batchesInUse)) {
        if (!batch.indices.empty()) {
            const SDL_BlendMode mode = modes[static_cast<size_t>(batch.blend)];
            // SDL keeps the blend mode with the texture, or with the renderer for shapes without
            // one. It is set for each batch, as one texture may be in batches of different blends.
            if (batch.texture) SDL_SetTextureBlendMode(batch.texture, mode);
            if (!batch.texture) SDL_SetRenderDrawBlendMode(Display::context(), mode);
            SDL_RenderGeometry(
                Display::context(), batch.texture, reinterpret_cast<const SDL_Vertex*>(batch.vertices.data()),
                static_cast<int>(batch.vertices.size()), batch.indices.data(), static_cast<int>(batch.indices.size()));
            ++m_drawCalls;
            if (m_record) {
                // The vertices and indices are copied, since the batch is emptied right after.
                m_record->steps.push_back({.kind = FrameRecord::Kind::Geometry,
                                           .texture = batch.texture,
                                           .blend = mode,
                                           .vertices = batch.vertices,
                                           .indices = batch.indices});
            }
        }
        batch.vertices.clear();
        batch.indices.clear();
        batch.boxes.clear();
    }
    m_batchesInUse = 0;
}

// Surfaces

void Renderer::switchTo(const Surface& surface) {
    // Waiting batches hold pixels of the old surface and belong under its target and clip, so they
    // go first.
    flush();
    // Set before the clip is worked out, because toPixels() uses the scale and height of
    // m_surface.
    m_surface = surface;
    SDL_SetRenderTarget(Display::context(), surface.target);
    SDL_Rect pixels{};
    if (surface.clip) {
        const Point from = toPixels({surface.clip->x, surface.clip->top()});
        const Point to = toPixels({surface.clip->right(), surface.clip->y});
        const auto whole = [](float value) { return static_cast<int>(std::lround(value)); };
        // At least one pixel each way, so that a sliver 0.3 wide does not round to nothing.
        pixels = {whole(from.x), whole(from.y), std::max(whole(to.x - from.x), 1), std::max(whole(to.y - from.y), 1)};
    }
    SDL_RenderSetClipRect(Display::context(), surface.clip ? &pixels : nullptr);
    if (m_record) {
        m_record->steps.push_back(
            {.kind = FrameRecord::Kind::Target,
             .texture = surface.target,
             .clip = surface.clip ? std::optional<FrameRecord::Clip>({pixels.x, pixels.y, pixels.w, pixels.h})
                                  : std::nullopt});
    }
}

// Does not flush: batches still waiting would be drawn over the cleared surface afterwards. Both
// callers come straight from switchTo(), which leaves none.
void Renderer::clear(uint8_t alpha) {
    SDL_SetRenderDrawColor(Display::context(), 0, 0, 0, alpha);
    SDL_RenderClear(Display::context());
    if (m_record) m_record->steps.push_back({.kind = FrameRecord::Kind::Clear, .color = {.a = alpha}});
}

void Renderer::clip(const Rect& area, const std::function<void()>& content) {
    // While collecting, content is asked even if the clip would leave nothing of it.
    if (m_collected) return content();
    const Surface outer = m_surface;
    Surface inner = outer;
    // The whole surface in design units: 1280 pixels at scale 2 are 640.
    const Rect whole{0, 0, static_cast<float>(outer.width) / outer.scale.x,
                     static_cast<float>(outer.height) / outer.scale.y};
    // Cut by the clip already in force, so a nested clip can only make it smaller.
    inner.clip = intersection(area, outer.clip.value_or(whole));
    // Content is not even called when nothing of it could show.
    if (!(inner.clip->width > 0 && inner.clip->height > 0)) return;
    switchTo(inner);
    content();
    switchTo(outer);
}

void Renderer::makeSheetsAhead(size_t depth) {
    // Nothing is drawn without a window.
    if (!Display::window()) return;
    SDL_Renderer* context = Display::context();
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(context, &width, &height);
    // This function speaks to SDL directly and leaves m_surface as it is, so the target has to be
    // put back at the end.
    SDL_Texture* const target = SDL_GetRenderTarget(context);
    m_sheets.resize(std::max(m_sheets.size(), depth));
    for (size_t at = 0; at < depth; ++at) {
        int madeWidth = 0, madeHeight = 0;
        if (m_sheets[at]) SDL_QueryTexture(m_sheets[at], nullptr, nullptr, &madeWidth, &madeHeight);
        // A sheet not made yet has size 0 by 0 here, so it is made like one of the wrong size.
        if (madeWidth == width && madeHeight == height) continue;
        if (m_sheets[at]) SDL_DestroyTexture(m_sheets[at]);
        m_sheets[at] = makeTarget(width, height);
        SDL_SetRenderTarget(context, m_sheets[at]);
        SDL_SetRenderDrawColor(context, 0, 0, 0, 0);
        SDL_RenderClear(context);
    }
    SDL_SetRenderTarget(context, target);
}

SDL_Texture* Renderer::drawOnSheet(const std::function<void()>& content) {
    const Surface outer = m_surface;
    // A sheet drawn within another takes the next one, so the outer one is not drawn over.
    const size_t depth = m_sheetsInUse++;
    m_sheets.resize(std::max(m_sheets.size(), m_sheetsInUse));
    int width = 0, height = 0;
    if (m_sheets[depth]) SDL_QueryTexture(m_sheets[depth], nullptr, nullptr, &width, &height);
    if (width != outer.width || height != outer.height) {
        // Waiting batches may still name the sheet, so they are drawn before it is destroyed.
        flush();
        if (m_sheets[depth]) SDL_DestroyTexture(m_sheets[depth]);
        m_sheets[depth] = makeTarget(outer.width, outer.height);
    }
    // The sheet has no clip of its own; the outer clip cuts it when it is laid down.
    switchTo({m_sheets[depth], outer.width, outer.height, outer.scale});
    clear(0);
    content();
    switchTo(outer);
    // The sheet is free again from here, so it has to be laid down before another is drawn at this
    // depth.
    --m_sheetsInUse;
    return m_sheets[depth];
}

void Renderer::layDown(SDL_Texture* sheet, Blend blend, float alpha) {
    // A batch of its own at the end, as the sheet covers everything and must lie over all that was
    // drawn before.
    Batch& batch = startBatch(sheet, blend);
    const Pixel color = vertexColor({.alpha = alpha});
    const Point size{m_surface.width, m_surface.height};
    // The corners serve twice: as they are for texture points, and times the surface's size for
    // pixels.
    for (const Point corner : {Point{0, 0}, Point{1, 0}, Point{1, 1}, Point{0, 1}}) {
        batch.vertices.push_back({{corner.x * size.x, corner.y * size.y}, color, corner});
    }
    batch.indices.insert(batch.indices.end(), {0, 1, 2, 0, 2, 3});
    // Drawn at once, because the sheet may be reused next and this batch has no boxes for later
    // shapes to be tested against.
    flush();
}

void Renderer::drawAsOne(const std::function<void()>& content, float alpha) {
    if (m_collected) return content();
    // The alpha is applied once to the finished sheet, so where two parts of the content overlap
    // the lower one does not show through the upper.
    layDown(drawOnSheet(content), Blend::Over, alpha);
}

void Renderer::drawMasked(const std::function<void()>& content, const std::function<void()>& stencil, bool inverted) {
    if (m_collected) {
        content();
        return stencil();
    }
    // The mask scales everything on its target, so the content gets a sheet to itself. The stencil
    // is drawn on a second sheet within it, and what was on the surface before is not touched.
    drawAsOne(
        [&] {
            content();
            layDown(drawOnSheet(stencil), inverted ? Blend::KeepOutside : Blend::KeepInside, 1);
        },
        1);
}

Bitmap Renderer::capture(const Bitmap& background, const std::function<void()>& content) {
    const Surface outer = m_surface;
    SDL_Texture* target = makeTarget(background.width, background.height);
    // Its flush first sends what was waiting for the outer surface.
    switchTo({target, background.width, background.height});
    Texture ground(background.width, background.height);
    ground.update(background);
    // Replaces every pixel, which is why the new target needs no clearing.
    layDown(ground.handle(), Blend::Replace, 1);
    content();
    Bitmap result = readFrame();
    // Left before it is destroyed, so that the target is not the current one when it goes.
    switchTo(outer);
    SDL_DestroyTexture(target);
    return result;
}

void Renderer::finish() {
    const double began = threadMillis();
    flush();
    const SDL_Rect onePixel{0, 0, 1, 1};
    Pixel pixel;
    // Reading a pixel back makes SDL carry out what it has queued, so the time measured includes
    // the drawing itself.
    SDL_RenderReadPixels(Display::context(), &onePixel, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
    FrameTime::drew(threadMillis() - began);
}

Bitmap Renderer::readFrame() {
    // Shapes still waiting would otherwise be missing from the bitmap.
    flush();
    Bitmap bitmap(m_surface.width, m_surface.height);
    SDL_RenderReadPixels(Display::context(), nullptr, SDL_PIXELFORMAT_RGBA32, bitmap.pixels.data(),
                         bitmap.width * sizeof(Pixel));
    // A target keeps its alpha, as its clear parts matter; the window's picture is made opaque.
    if (m_surface.target) return bitmap;
    for (Pixel& pixel : bitmap.pixels) pixel.a = 255;
    return bitmap;
}

}  // namespace engine
