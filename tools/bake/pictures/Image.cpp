/*
 * Holds a picture as 32-bit ARGB pixels with premultiplied alpha, the layout Cairo uses, and
 * loads, saves and transforms it. Cairo surfaces are laid directly over the pixel vector, so
 * drawing changes the image without a copy, and the vector must not be resized meanwhile. The
 * transforms return new images; draw and paste change the one they are called on. Loading gives an
 * empty image on failure, and most operations pass an empty image through or ignore it.
 */
#include "bake/pictures/Image.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <numbers>

namespace bake {

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;
template <class T>
using Owned = std::unique_ptr<T, decltype(&g_object_unref)>;

// Pixels with an alpha of 0 to 2 out of 255 do not count as ink, so a barely visible fringe does
// not widen the bounds.
constexpr uint32_t kFaintestInk = 3;

// Cairo has no read-only surfaces; a source is not written to.
Surface surfaceOf(int width, int height, const std::vector<uint32_t>& pixels) {
    auto* data = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(pixels.data()));
    // Rows are packed without padding, which fits Cairo's stride for this format: four bytes a
    // pixel.
    return {cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, width, height, width * 4),
            cairo_surface_destroy};
}

Context contextOf(const Surface& surface) {
    // The context takes its own reference to the surface, so callers may pass a temporary one. The
    // pixels below it are not owned by either and have to live longer.
    return {cairo_create(surface.get()), cairo_destroy};
}

// A clear pixel takes the colour of a visible neighbour, or filtering would darken the edges of straight-alpha
// pictures.
uint32_t colourSource(const Image& image, int x, int y) {
    uint32_t best = image.at(x, y);
    if (best != 0) return best;
    for (int row = std::max(0, y - 1); row <= std::min(image.height() - 1, y + 1); ++row) {
        for (int column = std::max(0, x - 1); column <= std::min(image.width() - 1, x + 1); ++column) {
            // Alpha is the top byte, so the largest value belongs to the most opaque neighbour. If
            // all of them are clear, the result stays 0.
            best = std::max(best, image.at(column, row));
        }
    }
    return best;
}

std::string encode(const Image& image, bool withAlpha, const char* type, const char* option, const char* value) {
    const Owned<GdkPixbuf> buffer(gdk_pixbuf_new(GDK_COLORSPACE_RGB, withAlpha, 8, image.width(), image.height()),
                                  g_object_unref);
    for (int y = 0; y < image.height(); ++y) {
        // GdkPixbuf may pad its rows, so each one is found through the row stride.
        guchar* out = gdk_pixbuf_get_pixels(buffer.get()) + y * gdk_pixbuf_get_rowstride(buffer.get());
        for (int x = 0; x < image.width(); ++x) {
            const uint32_t pixel = colourSource(image, x, y);
            // PNG stores straight alpha, so each channel is divided by it, rounded: red 64 at
            // alpha 128 gives (64 * 255 + 64) / 128 = 128. The minimum of 1 keeps clear pixels
            // from dividing by zero. Without alpha the divisor is 255, which leaves the
            // premultiplied value as it is.
            const uint32_t alpha = withAlpha ? std::max(1u, pixel >> 24) : 255;
            for (int shift : {16, 8, 0}) *out++ = std::min(255u, ((pixel >> shift & 255) * 255 + alpha / 2) / alpha);
            // The alpha comes from the pixel itself, not from the neighbour that lent its colour,
            // so clear pixels stay clear.
            if (withAlpha) *out++ = image.at(x, y) >> 24;
        }
    }
    gchar* data = nullptr;
    gsize size = 0;
    if (!gdk_pixbuf_save_to_buffer(buffer.get(), &data, &size, type, nullptr, option, value, nullptr)) return {};
    std::string bytes(data, size);
    g_free(data);
    return bytes;
}

}  // namespace

Image::Image(int width, int height, uint32_t fill)
    : m_width(std::max(0, width)), m_height(std::max(0, height)), m_pixels(size_t(m_width) * m_height, fill) {}

Image Image::fromSvg(const std::string& document, int width, int height) {
    // Cairo's font caches are not safe to share between threads.
    static std::mutex fontMutex;
    std::unique_lock lock(fontMutex, std::defer_lock);
    // Only documents with text wait for each other; the rest render in parallel. The lock is
    // declared before the handle and the surface, so it is released after both are gone.
    if (document.find("<text") != std::string::npos) lock.lock();

    const auto* data = reinterpret_cast<const guint8*>(document.data());
    const Owned<RsvgHandle> handle(rsvg_handle_new_from_data(data, document.size(), nullptr), g_object_unref);
    if (!handle) return {};
    Image image(width, height);
    const Surface surface = surfaceOf(width, height, image.m_pixels);
    const RsvgRectangle viewport{0, 0, double(width), double(height)};
    if (!rsvg_handle_render_document(handle.get(), contextOf(surface).get(), &viewport, nullptr)) return {};
    // Cairo may hold back drawing until a flush, and from here on the pixels are read directly.
    cairo_surface_flush(surface.get());
    return image;
}

Image Image::fromPng(const std::string& bytes) {
    std::string_view rest = bytes;
    // Cairo asks for the bytes piece by piece, and each call takes its share off the front of the
    // view. Data that ends too early becomes a read error, and so an empty image.
    const auto read = [](void* closure, unsigned char* data, unsigned size) {
        auto& source = *static_cast<std::string_view*>(closure);
        if (source.size() < size) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(data, source.data(), size);
        source.remove_prefix(size);
        return CAIRO_STATUS_SUCCESS;
    };
    const Surface surface(cairo_image_surface_create_from_png_stream(read, &rest), cairo_surface_destroy);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return {};
    Image image(cairo_image_surface_get_width(surface.get()), cairo_image_surface_get_height(surface.get()));
    std::memcpy(image.m_pixels.data(), cairo_image_surface_get_data(surface.get()), image.m_pixels.size() * 4);
    return image;
}

std::string Image::toPng() const {
    return encode(*this, true, "png", "compression", "3");
}

std::string Image::toJpeg() const {
    return encode(*this, false, "jpeg", "quality", "92");
}

Rect Image::inkBounds() const {
    // The edges start inside out, so the first ink pixel sets them all, and a "right" still at -1
    // means there was no ink. Both edges are inclusive: ink in columns 4 to 9 is 6 wide.
    int left = m_width, top = m_height, right = -1, bottom = -1;
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (at(x, y) >> 24 < kFaintestInk) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    return right < 0 ? Rect{} : Rect{left, top, right - left + 1, bottom - top + 1};
}

Image Image::cropped(const Rect& area) const {
    Image result(area.width, area.height);
    // The negated corner moves the area's first pixel to 0, 0. An area may reach beyond the image,
    // as paste copies only what there is.
    result.paste(*this, -area.x, -area.y);
    return result;
}

Image Image::resized(int width, int height) const {
    if (empty() || (width == m_width && height == m_height)) return *this;
    Image result(width, height);
    if (result.empty()) return result;
    const Context context = contextOf(surfaceOf(width, height, result.m_pixels));
    cairo_scale(context.get(), double(width) / m_width, double(height) / m_height);
    cairo_set_source_surface(context.get(), surfaceOf(m_width, m_height, m_pixels).get(), 0, 0);
    // Without padding, the filter would mix the outermost pixels with the clear space around the
    // picture and fade its edges.
    cairo_pattern_set_extend(cairo_get_source(context.get()), CAIRO_EXTEND_PAD);
    cairo_paint(context.get());
    return result;
}

Image Image::scaled(double factor) const {
    // A tiny factor still leaves one pixel: 4 wide at 0.1 rounds to 0 and becomes 1. An empty
    // image stays empty, because resized returns it as it is.
    return resized(std::max(1L, std::lround(m_width * factor)), std::max(1L, std::lround(m_height * factor)));
}

Image Image::turned(int quarters) const {
    if (quarters % 4 == 0) return *this;
    Image result(m_height, m_width);
    for (int y = 0; y < m_height; ++y) {
        // One step turns clockwise: the top left pixel goes to the top right. The recursion
        // repeats it until the count is a multiple of 4, so -1 takes three steps and ends up a
        // quarter anticlockwise.
        for (int x = 0; x < m_width; ++x) result.at(m_height - 1 - y, x) = at(x, y);
    }
    return result.turned(quarters - 1);
}

Image Image::shrunkToFit(double width, double height) const {
    // The 1.0 means that a picture is never enlarged, and one factor for both sides keeps its
    // proportions.
    return empty() ? *this : scaled(std::min({1.0, width / m_width, height / m_height}));
}

Image Image::nineSliced(int width, int height, const Insets& insets) const {
    if (empty()) return *this;
    const auto [left, top, right, bottom] = insets;
    // Corners that do not fit shrink together, which keeps them round.
    const double roomy = std::max({1.0, (left + right + 1.0) / width, (top + bottom + 1.0) / height});
    // The extra 1 leaves room for a middle. With insets of 20 on both sides and a width of 30, the
    // factor is 41 / 30, so the picture is built 41 wide and the last step shrinks it to 30.
    Image result(std::lround(width * roomy), std::lround(height * roomy));
    const std::array fromX{0, left, m_width - right, m_width}, fromY{0, top, m_height - bottom, m_height};
    const std::array toX{0, left, result.m_width - right, result.m_width};
    const std::array toY{0, top, result.m_height - bottom, result.m_height};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Image piece =
                cropped({fromX[column], fromY[row], fromX[column + 1] - fromX[column], fromY[row + 1] - fromY[row]});
            // Corners have the same size on both sides and are copied unchanged; edges stretch
            // along one axis and the centre along both.
            result.paste(piece.resized(toX[column + 1] - toX[column], toY[row + 1] - toY[row]), toX[column], toY[row]);
        }
    }
    return result.resized(width, height);
}

void Image::draw(const Image& other, const Placement& placement) {
    if (empty() || other.empty()) return;
    const Context context = contextOf(surfaceOf(m_width, m_height, m_pixels));
    // The placement gives the layer's centre, but its left and top edges are what get rounded. A
    // layer 5 wide at x 10.2 has its left edge at 7.7, which becomes 8, so the centre moves to
    // 10.5.
    const double halfWidth = other.m_width / 2.0, halfHeight = other.m_height / 2.0;
    // On whole pixels, an unturned layer stays sharp.
    cairo_translate(context.get(), std::round(placement.x - halfWidth) + halfWidth,
                    std::round(placement.y - halfHeight) + halfHeight);
    cairo_rotate(context.get(), placement.degrees * std::numbers::pi / 180);
    // Cairo applies the last transform to the layer first, so it is mirrored along its own axes
    // and turned afterwards.
    cairo_scale(context.get(), placement.flipX ? -1 : 1, placement.flipY ? -1 : 1);
    cairo_set_source_surface(context.get(), surfaceOf(other.m_width, other.m_height, other.m_pixels).get(), -halfWidth,
                             -halfHeight);
    if (placement.additive) cairo_set_operator(context.get(), CAIRO_OPERATOR_ADD);
    cairo_paint_with_alpha(context.get(), placement.opacity);
}

void Image::paste(const Image& other, int x, int y, int extrusion) {
    // Besides saving work, this guards the clamps below, whose upper limit would be -1 for an
    // empty source.
    if (other.empty()) return;
    const int right = std::min(m_width, x + other.m_width + extrusion);
    const int bottom = std::min(m_height, y + other.m_height + extrusion);
    // Pixels are replaced, alpha included, not blended as in draw. The extrusion repeats the
    // border outwards: with 2, the columns x - 2 and x - 1 both take source column 0. Whatever
    // falls outside this image is left out.
    for (int row = std::max(0, y - extrusion); row < bottom; ++row) {
        const int sourceRow = std::clamp(row - y, 0, other.m_height - 1);
        for (int column = std::max(0, x - extrusion); column < right; ++column) {
            at(column, row) = other.at(std::clamp(column - x, 0, other.m_width - 1), sourceRow);
        }
    }
}

}  // namespace bake
