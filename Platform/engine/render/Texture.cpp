#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <ctime>
#include <fstream>
#include <limits>
#include <map>

#include "engine/core/Content.h"
#include "engine/render/Display.h"
#include "engine/render/PictureCache.h"
#include "engine/render/UploadCost.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

constexpr size_t kBudgetBytes = 96 << 20;
// What was drawn within so many frames is never freed.
constexpr uint64_t kRecentFrames = 600;
// The side of the squares whose clearness is kept, in pixels.
constexpr int kInkCell = 4;

uint64_t g_frame = 0;
uint64_t g_screenFrame = 0;  // The first of the screen now shown.
size_t g_loadedBytes = 0;
size_t g_decodedByCaller = 0;
std::string g_lastDecodedByCaller;

// The processor time that this thread has spent so far.
double threadMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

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
    if (m_arriving) loadSomeDecoded(std::numeric_limits<double>::infinity());
    if (m_handle || m_broken) return m_handle;
    auto bitmap = m_path.empty() ? Bitmap(m_width, m_height) : PictureCache::take(m_path, shade());
    if (!bitmap && !m_path.empty()) {
        bitmap = Bitmap::load(m_path);
        ++g_decodedByCaller;
        g_lastDecodedByCaller = m_path;
        if (bitmap && m_isGrey) bitmap->makeGrey();
    }
    if (bitmap) create(*bitmap);
    m_broken = !m_handle;
    return m_handle;
}

void Texture::preload() {
    if (Display::window()) handle();
}

void Texture::warm() {
    if (!m_handle && !m_arriving && !m_broken && !m_path.empty()) PictureCache::warm(m_path, shade(), bytes());
}

void Texture::hasten() {
    if (!m_handle && !m_arriving && !m_path.empty()) PictureCache::hasten(m_path, shade());
}

bool Texture::isWarming() const {
    return !m_path.empty() && PictureCache::isPending(m_path, shade());
}

bool Texture::isWarmed() const {
    return !m_path.empty() && PictureCache::isDecoded(m_path, shade());
}

void Texture::waitForWarming() const {
    if (!m_path.empty()) PictureCache::waitFor(m_path, shade());
}

void Texture::create(const Bitmap& bitmap) {
    // Made ahead, its storage is filled as it is.
    m_handle = m_arrivingHandle ? std::exchange(m_arrivingHandle, nullptr)
                                : SDL_CreateTexture(Display::context(), SDL_PIXELFORMAT_RGBA32,
                                                    SDL_TEXTUREACCESS_STATIC, bitmap.width, bitmap.height);
    if (!m_handle) return reportBroken(m_path, SDL_GetError());
    SDL_UpdateTexture(m_handle, nullptr, bitmap.pixels.data(), bitmap.width * sizeof(Pixel));
    m_opaque = std::ranges::all_of(bitmap.pixels, [](Pixel pixel) { return pixel.a == 255; });
    if (!m_path.empty() && !m_opaque) mapInk(bitmap, 0, bitmap.height);
    g_loadedBytes += bytes();
}

bool Texture::makeStorage() {
    const double start = threadMilliseconds();
    m_arrivingHandle =
        SDL_CreateTexture(Display::context(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, m_width, m_height);
    if (!m_arrivingHandle) {
        m_broken = true;
        reportBroken(m_path, SDL_GetError());
        return false;
    }
    UploadCost::made(bytes(), threadMilliseconds() - start);
    return true;
}

double Texture::makeAhead(double ms) {
    if (m_handle || m_arrivingHandle || m_broken || m_path.empty() || !Display::window()) return 0;
    const double expected = UploadCost::makingMs(bytes());
    if (expected > ms || !makeStorage()) return 0;
    return expected;
}

double Texture::loadSomeDecoded(double ms) {
    if (m_handle || m_broken || m_path.empty()) return 0;
    double counted = 0;
    if (!m_arriving) {
        if (!Display::window() || !isWarmed()) return 0;
        m_arriving = PictureCache::take(m_path, shade());
        if (!m_arriving) return 0;
        if (!m_arrivingHandle) {
            counted = UploadCost::makingMs(bytes());
            if (!makeStorage()) {
                m_arriving.reset();
                return 0;
            }
        }
        m_rowsIn = 0;
        m_opaque = true;
    }
    const Bitmap& bitmap = *m_arriving;
    const size_t rowBytes = bitmap.width * sizeof(Pixel);
    // Whole squares of the ink map at a time.
    const size_t rowsWanted =
        std::max<size_t>(UploadCost::bytesFilledWithin(ms - counted) / rowBytes / kInkCell * kInkCell, kInkCell);
    const int rows = static_cast<int>(std::min<size_t>(rowsWanted, bitmap.height - m_rowsIn));
    const size_t filled = rows * rowBytes;
    counted += std::max(UploadCost::fillingMs(filled), 1e-6);
    const double start = threadMilliseconds();
    const SDL_Rect area{0, m_rowsIn, bitmap.width, rows};
    const auto first = bitmap.pixels.begin() + static_cast<ptrdiff_t>(m_rowsIn) * bitmap.width;
    SDL_UpdateTexture(m_arrivingHandle, &area, &*first, static_cast<int>(rowBytes));
    m_opaque = m_opaque && std::all_of(first, first + static_cast<ptrdiff_t>(rows) * bitmap.width,
                                       [](Pixel pixel) { return pixel.a == 255; });
    mapInk(bitmap, m_rowsIn, m_rowsIn + rows);
    UploadCost::filled(filled, threadMilliseconds() - start);
    m_rowsIn += rows;
    if (m_rowsIn < bitmap.height) return counted;
    if (m_opaque) m_ink.clear();
    m_handle = std::exchange(m_arrivingHandle, nullptr);
    m_arriving.reset();
    g_loadedBytes += this->bytes();
    return counted;
}

double Texture::loadingMs() const {
    if (m_handle) return 0;
    const size_t filledAlready = m_arriving ? static_cast<size_t>(m_rowsIn) * m_width * sizeof(Pixel) : 0;
    return (m_arrivingHandle ? 0 : UploadCost::makingMs(bytes())) + UploadCost::fillingMs(bytes() - filledAlready);
}

void Texture::mapInk(const Bitmap& bitmap, int fromRow, int toRow) {
    const int columns = (bitmap.width + kInkCell - 1) / kInkCell;
    const int rows = (bitmap.height + kInkCell - 1) / kInkCell;
    if (fromRow == 0) {
        m_inkWordsPerRow = (columns + 63) / 64;
        m_ink.assign(m_inkWordsPerRow * rows, 0);
    }
    for (int y = fromRow; y < toRow; ++y) {
        uint64_t* row = &m_ink[y / kInkCell * m_inkWordsPerRow];
        const Pixel* pixels = &bitmap.pixels[static_cast<size_t>(y) * bitmap.width];
        for (int column = 0; column < columns; ++column) {
            uint8_t alpha = 0;
            const int end = std::min((column + 1) * kInkCell, bitmap.width);
            for (int x = column * kInkCell; x < end; ++x) alpha |= pixels[x].a;
            if (alpha) row[column / 64] |= uint64_t{1} << (column % 64);
        }
    }
}

std::optional<Rect> Texture::inkedPart(const Rect& source) const {
    // Half mapped, it would say too little.
    if (m_arriving) return std::nullopt;
    if (m_opaque && m_handle) return source;
    if (m_ink.empty()) return std::nullopt;
    const int columns = static_cast<int>(m_inkWordsPerRow * 64);
    const int rows = static_cast<int>(m_ink.size() / m_inkWordsPerRow);
    const auto cell = [](float pixel) { return static_cast<int>(std::floor(pixel / kInkCell)); };
    const int firstColumn = std::max(cell(source.x), 0), lastColumn = std::min(cell(source.right()), columns - 1);
    const int firstRow = std::max(cell(source.y), 0), lastRow = std::min(cell(source.top()), rows - 1);
    int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
    for (int row = firstRow; row <= lastRow; ++row) {
        const uint64_t* words = &m_ink[row * m_inkWordsPerRow];
        const auto inked = [words](int column) { return (words[column / 64] >> (column % 64) & 1) != 0; };
        int first = firstColumn, last = lastColumn;
        while (first <= last && !inked(first)) ++first;
        while (last >= first && !inked(last)) --last;
        if (first > last) continue;
        left = std::min(left, first), right = std::max(right, last);
        top = std::min(top, row), bottom = row;
    }
    if (right < 0) return Rect{source.x, source.y, 0, 0};
    const float x = std::max(source.x, static_cast<float>(left * kInkCell - 1));
    const float y = std::max(source.y, static_cast<float>(top * kInkCell - 1));
    return Rect{x, y, std::min(source.right(), static_cast<float>((right + 1) * kInkCell + 1)) - x,
                std::min(source.top(), static_cast<float>((bottom + 1) * kInkCell + 1)) - y};
}

void Texture::update(const Bitmap& bitmap, int left, int top) {
    m_ink.clear();
    const SDL_Rect area{left, top, bitmap.width, bitmap.height};
    SDL_UpdateTexture(handle(), &area, bitmap.pixels.data(), bitmap.width * sizeof(Pixel));
}

void Texture::unload() {
    if (m_arrivingHandle) SDL_DestroyTexture(std::exchange(m_arrivingHandle, nullptr));
    m_arriving.reset();
    if (!m_handle) return;
    SDL_DestroyTexture(std::exchange(m_handle, nullptr));
    g_loadedBytes -= bytes();
}

void Texture::unloadAllFiles() {
    for (const auto& [name, texture] : fileTextures()) texture->unload();
}

void Texture::unloadFilesNotHeld() {
    for (const auto& [name, texture] : fileTextures()) {
        if (!texture->isHeld()) texture->unload();
    }
}

std::vector<const Texture*> Texture::loadedFiles() {
    std::vector<const Texture*> loaded;
    for (const auto& [name, texture] : fileTextures()) {
        if (texture->m_handle) loaded.push_back(texture.get());
    }
    return loaded;
}

uint64_t Texture::framesUndrawn() const {
    return g_frame - m_lastFrame;
}

size_t Texture::filesDecodedByCaller() {
    return g_decodedByCaller;
}

const std::string& Texture::lastFileDecodedByCaller() {
    return g_lastDecodedByCaller;
}

void Texture::screenChanged() {
    g_screenFrame = g_frame;
}

void Texture::endFrame() {
    ++g_frame;
    if (g_loadedBytes <= kBudgetBytes) return;
    Texture* oldest = nullptr;
    for (const auto& [name, texture] : fileTextures()) {
        const bool freeable = texture->m_handle && !texture->isHeld();
        if (freeable && (!oldest || texture->m_lastFrame < oldest->m_lastFrame)) oldest = texture.get();
    }
    if (!oldest) return;
    const bool drawnLately = oldest->m_lastFrame >= g_screenFrame && oldest->m_lastFrame + kRecentFrames >= g_frame;
    if (!drawnLately) oldest->unload();
}

}  // namespace engine
