#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>

#include "engine/core/Content.h"
#include "engine/render/Display.h"
#include "engine/render/PictureCache.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

constexpr size_t kBudgetBytes = 96 << 20;
// What was drawn within so many frames is never freed.
constexpr uint64_t kRecentFrames = 600;

uint64_t g_frame = 0;
size_t g_loadedBytes = 0;

std::map<std::string, std::unique_ptr<Texture>>& fileTextures() {
    static auto* textures = new std::map<std::string, std::unique_ptr<Texture>>;
    return *textures;
}

// A PNG file has its size at a fixed place.
std::optional<std::pair<int, int>> pngSize(const std::string& path) {
    std::array<unsigned char, 24> header{};
    std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(header.data()), header.size());
    if (SDL_memcmp(&header[1], "PNG", 3) != 0) return std::nullopt;
    return std::pair(header[18] << 8 | header[19], header[22] << 8 | header[23]);
}

// A JPEG file has it in its start-of-frame segment.
std::optional<std::pair<int, int>> jpegSize(const std::string& path) {
    constexpr int kStartOfImage = 0xFFD8, kBaselineFrame = 0xFFC0, kProgressiveFrame = 0xFFC2;
    std::ifstream file(path, std::ios::binary);
    const auto word = [&file] {
        const int high = file.get();
        return high * 256 + file.get();
    };
    if (word() != kStartOfImage) return std::nullopt;
    while (file) {
        const int marker = word();
        const int length = word();
        if (marker >= kBaselineFrame && marker <= kProgressiveFrame) {
            file.ignore(1);
            const int height = word();
            return std::pair(word(), height);
        }
        file.ignore(std::max(length - 2, 0));
    }
    return std::nullopt;
}

void makeGrey(Bitmap& bitmap) {
    for (Pixel& pixel : bitmap.pixels) {
        const auto shade = static_cast<uint8_t>((pixel.r * 70 + pixel.g * 125 + pixel.b * 35) >> 8);
        pixel = {shade, shade, shade, pixel.a};
    }
}

}  // namespace

Texture* Texture::ofFile(const std::string& name) {
    if (const auto known = fileTextures().find(name); known != fileTextures().end()) return known->second.get();
    const auto path = Files::find(name);
    if (!path) {
        reportMissing("picture", name);
        return nullptr;
    }
    auto size = pngSize(*path);
    if (!size) size = jpegSize(*path);
    if (!size || size->first <= 0 || size->second <= 0) {
        reportBroken(name, "not a PNG or JPEG picture");
        return nullptr;
    }
    auto& texture = fileTextures()[name] = std::make_unique<Texture>(size->first, size->second);
    texture->m_path = *path;
    return texture.get();
}

Texture* Texture::grey() {
    if (m_greyTwin) return m_greyTwin;
    auto& twin = fileTextures()["grey " + m_path] = std::make_unique<Texture>(m_width, m_height);
    twin->m_path = m_path;
    twin->m_isGrey = true;
    return m_greyTwin = twin.get();
}

SDL_Texture* Texture::handle() {
    m_lastFrame = g_frame;
    if (m_handle || m_broken) return m_handle;
    auto bitmap = m_path.empty() ? Bitmap(m_width, m_height) : PictureCache::take(m_path);
    if (!bitmap && !m_path.empty()) bitmap = Bitmap::load(m_path);
    if (bitmap && m_isGrey) makeGrey(*bitmap);
    if (bitmap) create(*bitmap);
    m_broken = !m_handle;
    return m_handle;
}

void Texture::preload() {
    if (Display::window()) handle();
}

void Texture::warm() {
    if (!m_handle && !m_broken && !m_path.empty()) PictureCache::warm(m_path);
}

void Texture::create(const Bitmap& bitmap) {
    m_handle = SDL_CreateTexture(Display::context(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, bitmap.width,
                                 bitmap.height);
    if (!m_handle) return reportBroken(m_path, SDL_GetError());
    SDL_UpdateTexture(m_handle, nullptr, bitmap.pixels.data(), bitmap.width * sizeof(Pixel));
    m_opaque = std::ranges::all_of(bitmap.pixels, [](Pixel pixel) { return pixel.a == 255; });
    g_loadedBytes += bytes();
}

void Texture::update(const Bitmap& bitmap, int left, int top) {
    const SDL_Rect area{left, top, bitmap.width, bitmap.height};
    SDL_UpdateTexture(handle(), &area, bitmap.pixels.data(), bitmap.width * sizeof(Pixel));
}

void Texture::unload() {
    if (!m_handle) return;
    SDL_DestroyTexture(std::exchange(m_handle, nullptr));
    g_loadedBytes -= bytes();
}

void Texture::unloadAllFiles() {
    for (const auto& [name, texture] : fileTextures()) texture->unload();
}

void Texture::endFrame() {
    ++g_frame;
    if (g_loadedBytes <= kBudgetBytes) return;
    Texture* oldest = nullptr;
    for (const auto& [name, texture] : fileTextures()) {
        if (texture->m_handle && (!oldest || texture->m_lastFrame < oldest->m_lastFrame)) oldest = texture.get();
    }
    if (oldest && oldest->m_lastFrame + kRecentFrames < g_frame) oldest->unload();
}

}  // namespace engine
