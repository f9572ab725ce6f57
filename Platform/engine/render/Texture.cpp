/*
 * Keeps one Texture for each picture file, and for each grey cut of one, and moves pixels into SDL
 * textures when they are needed or piece by piece beforehand. Storage under construction sits in
 * m_arrivingHandle with m_rowsIn rows written, and becomes m_handle only when the last row is in,
 * so a half-filled texture is not handed out. A texture without a path is a sheet that starts
 * clear. Frame counters and a count of loaded bytes decide which files give their storage back,
 * while the Texture objects stay in the map and load again at the next handle().
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <fstream>
#include <limits>
#include <map>

#include "engine/core/Content.h"
#include "engine/core/ThreadTime.h"
#include "engine/render/Display.h"
#include "engine/render/PictureCache.h"
#include "engine/render/UploadCost.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

// Comes to 100663296 bytes. It is a threshold for endFrame(), not a hard limit: loading does not
// check it.
constexpr size_t kBudgetBytes = 96 << 20;
// What was drawn within so many frames is never freed.
constexpr uint64_t kRecentFrames = 600;

// Raised by endFrame() and copied into m_lastFrame by handle(), so a smaller m_lastFrame means a
// texture unused for longer.
uint64_t g_frame = 0;
uint64_t g_screenFrame = 0;  // The first of the screen now shown.
// Counts finished textures, sheets included; storage still being filled is added when its last row
// arrives.
size_t g_loadedBytes = 0;
size_t g_decodedByCaller = 0;
std::string g_lastDecodedByCaller;
double g_freeingMs = 0;

// Clear rows that a clear texture's storage is filled from a band at a time, so that making one allocates and frees no
// page of clear pixels each time: a fresh mapping of megabytes costs its faults, and giving it back stops every core
// that runs one of the rasteriser's threads to forget it.
constexpr size_t kClearBandBytes = 256 << 10;

// The band only grows, and a call with longer rows may move its pixels, so use the reference
// before asking again.
const std::vector<Pixel>& clearBand(size_t rowBytes) {
    static auto* band = new std::vector<Pixel>;
    if (band->size() * sizeof(Pixel) < std::max(rowBytes, kClearBandBytes)) {
        band->assign(std::max(rowBytes, kClearBandBytes) / sizeof(Pixel), Pixel{});
    }
    return *band;
}

// Allocated once and not destroyed at exit. Nothing here erases an entry, so the pointers that
// ofFile() and greyOf() give out stay valid after an unload.
std::map<std::string, std::unique_ptr<Texture>>& fileTextures() {
    static auto* textures = new std::map<std::string, std::unique_ptr<Texture>>;
    return *textures;
}

// A PNG file has its size at a fixed place.
std::optional<std::pair<int, int>> pngSize(const std::string& path) {
    // Zeroed first, so a file too short to hold the signature fails the check below.
    std::array<unsigned char, 24> header{};
    std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(header.data()), header.size());
    if (SDL_memcmp(&header[1], "PNG", 3) != 0) return std::nullopt;
    // Takes the low two bytes of each big-endian number: 0x02 and 0x80 give 2 * 256 + 128 = 640.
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
            // One byte of sample precision comes before the height, and the height before the
            // width.
            file.ignore(1);
            const int height = word();
            return std::pair(word(), height);
        }
        // The length includes its own two bytes, so a segment of length 16 has 14 left to skip.
        file.ignore(std::max(length - 2, 0));
    }
    return std::nullopt;
}

}  // namespace

// Reads only the header, so asking for a picture decodes nothing. A failure is not kept in the
// map, so a later call tries again and reports again.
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
    // Storage made ahead gets this size, so the decoded bitmap has to match it.
    auto& texture = fileTextures()[name] = std::make_unique<Texture>(size->first, size->second);
    texture->m_path = *path;
    return texture.get();
}

// Widens the source to whole pixels inside the picture, at least one each way: x 10.4 and width
// 20.2 become 10 to 31, a width of 21. The key holds the rounded box, so sources that round alike
// share one twin.
Texture* Texture::greyOf(const Rect& source) {
    const int left = std::clamp(static_cast<int>(std::floor(source.x)), 0, m_width - 1);
    const int top = std::clamp(static_cast<int>(std::floor(source.y)), 0, m_height - 1);
    const int right = std::clamp(static_cast<int>(std::ceil(source.right())), left + 1, m_width);
    const int bottom = std::clamp(static_cast<int>(std::ceil(source.top())), top + 1, m_height);
    const PixelBox part{left, top, right - left, bottom - top};
    const std::string key = "grey " + std::to_string(part.x) + "," + std::to_string(part.y) + " " +
                            std::to_string(part.width) + "x" + std::to_string(part.height) + " " + m_path;
    auto& twin = fileTextures()[key];
    if (twin) return twin.get();
    twin = std::make_unique<Texture>(part.width, part.height);
    twin->m_path = m_path;
    twin->m_isGrey = true;
    twin->m_part = part;
    return twin.get();
}

// Makes the texture complete before returning, whatever that costs the caller. It also marks it as
// used in this frame, which protects it in endFrame().
SDL_Texture* Texture::handle() {
    m_lastFrame = g_frame;
    // An unlimited time asks for all the rows that are left.
    if (m_arriving) loadSomeDecoded(std::numeric_limits<double>::infinity());
    if (m_handle || m_broken) return m_handle;
    if (m_path.empty()) {
        // Storage that clearSome() began is finished from its next row; new storage starts with
        // m_rowsIn at 0.
        if (m_arrivingHandle || makeStorage()) fillClear(m_height - m_rowsIn);
    } else if (auto decoded = PictureCache::take(m_path, look())) {
        create(decoded->bitmap, std::move(decoded->ink));
    } else if (auto bitmap = loadOwnPart()) {
        ++g_decodedByCaller;
        g_lastDecodedByCaller = m_path;
        // Has to come before create(), so that both the upload and the ink map see the grey
        // pixels.
        if (m_isGrey) bitmap->makeGrey();
        create(*bitmap, InkMap(*bitmap));
    } else {
        // A failed load counts too.
        ++g_decodedByCaller;
        g_lastDecodedByCaller = m_path;
    }
    // Remembers the failure, so later calls return null at once and do not read the file again.
    m_broken = !m_handle;
    return m_handle;
}

// Without a window there is nothing to create a texture with. Going through handle(), it also
// counts as a use in this frame.
void Texture::preload() {
    if (Display::window()) handle();
}

// Path and look() together name the decoded picture in the cache; handle() and loadSomeDecoded()
// must take it with the same pair. No window is needed for this step.
void Texture::warm() {
    if (!m_handle && !m_arriving && !m_broken && !m_path.empty()) PictureCache::warm(m_path, look(), bytes());
}

void Texture::hasten() {
    if (!m_handle && !m_arriving && !m_path.empty()) PictureCache::hasten(m_path, look());
}

bool Texture::isWarming() const {
    return !m_path.empty() && PictureCache::isPending(m_path, look());
}

bool Texture::isWarmed() const {
    return !m_path.empty() && PictureCache::isDecoded(m_path, look());
}

void Texture::waitForWarming() const {
    if (!m_path.empty()) PictureCache::waitFor(m_path, look());
}

void Texture::forgetWarmed() const {
    if (!m_path.empty()) PictureCache::forget(m_path, look());
}

void Texture::create(const Bitmap& bitmap, InkMap ink) {
    // Made ahead, its storage is filled as it is.
    m_handle = m_arrivingHandle ? std::exchange(m_arrivingHandle, nullptr)
                                : SDL_CreateTexture(Display::context(), SDL_PIXELFORMAT_RGBA32,
                                                    SDL_TEXTUREACCESS_STATIC, bitmap.width, bitmap.height);
    if (!m_handle) return reportBroken(m_path, SDL_GetError());
    SDL_UpdateTexture(m_handle, nullptr, bitmap.pixels.data(), bitmap.width * sizeof(Pixel));
    m_opaque = ink.isOpaque();
    m_ink = std::move(ink);
    g_loadedBytes += bytes();
}

// Only allocates and reports the time taken to UploadCost. The pixels are undefined until rows are
// written, so the result stays in m_arrivingHandle.
bool Texture::makeStorage() {
    const double start = threadMillis();
    m_arrivingHandle =
        SDL_CreateTexture(Display::context(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, m_width, m_height);
    if (!m_arrivingHandle) {
        m_broken = true;
        reportBroken(m_path, SDL_GetError());
        return false;
    }
    UploadCost::made(bytes(), threadMillis() - start);
    m_rowsIn = 0;
    return true;
}

// Storage cannot be made in part, so this does nothing when the expected time exceeds `ms`. It
// returns the estimate and not the measured time, and 0 when nothing was made.
double Texture::makeAhead(double ms) {
    if (m_handle || m_arrivingHandle || m_broken || m_path.empty() || !Display::window()) return 0;
    const double expected = UploadCost::makingMs(bytes());
    if (expected > ms || !makeStorage()) return 0;
    return expected;
}

// Call it repeatedly: the first call takes the decoded picture from the cache, and m_arriving
// holds it until the last row is uploaded. Returns the estimated time, or 0 if there was nothing
// to do or it failed.
double Texture::loadSomeDecoded(double ms) {
    if (m_handle || m_broken || m_path.empty()) return 0;
    double counted = 0;
    if (!m_arriving) {
        if (!Display::window() || !isWarmed()) return 0;
        m_arriving = PictureCache::take(m_path, look());
        if (!m_arriving) return 0;
        if (!m_arrivingHandle) {
            counted = UploadCost::makingMs(bytes());
            if (!makeStorage()) {
                // makeStorage() has marked the texture broken, so the decoded pixels would not be
                // used.
                m_arriving.reset();
                return 0;
            }
        }
        m_rowsIn = 0;
    }
    const Bitmap& bitmap = m_arriving->bitmap;
    const size_t rowBytes = bitmap.width * sizeof(Pixel);
    // Whole squares of the ink map at a time.
    const size_t rowsWanted = std::max<size_t>(UploadCost::bytesFilledWithin(ms - counted) / rowBytes, 1);
    // At least one row goes in at each call, so loading always advances, and no more than remain:
    // with 100 rows, 90 in and 64 wanted, it is 10.
    const int rows = static_cast<int>(std::min<size_t>(rowsWanted, bitmap.height - m_rowsIn));
    const size_t filled = rows * rowBytes;
    // Kept above 0, since 0 tells the caller that nothing was done.
    counted += std::max(UploadCost::fillingMs(filled), 1e-6);
    const double start = threadMillis();
    const SDL_Rect area{0, m_rowsIn, bitmap.width, rows};
    const auto first = bitmap.pixels.begin() + static_cast<ptrdiff_t>(m_rowsIn) * bitmap.width;
    SDL_UpdateTexture(m_arrivingHandle, &area, &*first, static_cast<int>(rowBytes));
    UploadCost::filled(filled, threadMillis() - start);
    m_rowsIn += rows;
    if (m_rowsIn < bitmap.height) return counted;
    m_opaque = m_arriving->ink.isOpaque();
    m_ink = std::move(m_arriving->ink);
    m_handle = std::exchange(m_arrivingHandle, nullptr);
    m_arriving.reset();
    g_loadedBytes += this->bytes();
    return counted;
}

// The counterpart of loadSomeDecoded() for sheets, with a stricter limit: storage that would take
// longer than `ms` is not begun, and a call may fill no row at all.
double Texture::clearSome(double ms) {
    if (m_handle || m_broken || !m_path.empty() || !Display::window()) return 0;
    double counted = 0;
    if (!m_arrivingHandle) {
        counted = UploadCost::makingMs(bytes());
        if (counted > ms || !makeStorage()) return 0;
    }
    const size_t rowBytes = m_width * sizeof(Pixel);
    const int rows =
        static_cast<int>(std::min<size_t>(UploadCost::bytesFilledWithin(ms - counted) / rowBytes, m_height - m_rowsIn));
    if (rows == 0) return counted;
    const double start = threadMillis();
    fillClear(rows);
    UploadCost::filled(rows * rowBytes, threadMillis() - start);
    return counted + UploadCost::fillingMs(rows * rowBytes);
}

// Expects storage to exist and `rows` to be no more than are missing. The same band is uploaded
// over and over: with rows of 5120 bytes, 262144 / 5120 gives 51 rows at a time.
void Texture::fillClear(int rows) {
    const size_t rowBytes = m_width * sizeof(Pixel);
    const std::vector<Pixel>& band = clearBand(rowBytes);
    const int bandRows = static_cast<int>(band.size() * sizeof(Pixel) / rowBytes);
    for (int done = 0; done < rows;) {
        const int now = std::min(bandRows, rows - done);
        const SDL_Rect area{0, m_rowsIn + done, m_width, now};
        SDL_UpdateTexture(m_arrivingHandle, &area, band.data(), static_cast<int>(rowBytes));
        done += now;
    }
    m_rowsIn += rows;
    if (m_rowsIn < m_height) return;
    m_opaque = false;
    m_ink = {};
    m_handle = std::exchange(m_arrivingHandle, nullptr);
    g_loadedBytes += bytes();
}

double Texture::loadingMs() const {
    if (m_handle) return 0;
    // With rows of 4096 bytes, 128 rows in take 524288 bytes off what is still to be filled.
    const size_t filledAlready = m_arriving ? static_cast<size_t>(m_rowsIn) * m_width * sizeof(Pixel) : 0;
    return (m_arrivingHandle ? 0 : UploadCost::makingMs(bytes())) + UploadCost::fillingMs(bytes() - filledAlready);
}

// The source is in the whole picture's pixels but the ink map starts at origin(), so the source is
// moved there and the answer moved back: with an origin of 10, x 15 is asked as 5, and 7 comes
// back as 17. unload() keeps m_ink, so a freed texture that is not opaque can still answer.
std::optional<Rect> Texture::inkedPart(const Rect& source) const {
    // Half loaded, it would say too little.
    if (m_arriving || (m_opaque && !m_handle)) return std::nullopt;
    const Point shift = origin();
    std::optional<Rect> inked = m_ink.inkedPart({source.x - shift.x, source.y - shift.y, source.width, source.height});
    if (inked) inked = Rect{inked->x + shift.x, inked->y + shift.y, inked->width, inked->height};
    return inked;
}

std::optional<Bitmap> Texture::loadOwnPart() const {
    if (m_part.isWhole()) return Bitmap::load(m_path);
    std::string error;
    std::optional<std::vector<Bitmap>> cuts = Bitmap::decodeParts(m_path, std::span(&m_part, 1), error);
    if (!cuts) {
        reportBroken(m_path, error);
        return std::nullopt;
    }
    return std::move(cuts->front());
}

// handle() makes the storage first where there is none, so the rest of a new sheet is clear and
// not undefined.
void Texture::update(const Bitmap& bitmap, int left, int top) {
    m_ink = {};
    const SDL_Rect area{left, top, bitmap.width, bitmap.height};
    SDL_UpdateTexture(handle(), &area, bitmap.pixels.data(), bitmap.width * sizeof(Pixel));
}

void Texture::unload() {
    // Unfinished storage was not yet added to g_loadedBytes, so nothing is subtracted for it.
    if (m_arrivingHandle) SDL_DestroyTexture(std::exchange(m_arrivingHandle, nullptr));
    m_arriving.reset();
    if (!m_handle) return;
    const double start = threadMillis();
    SDL_DestroyTexture(std::exchange(m_handle, nullptr));
    g_loadedBytes -= bytes();
    g_freeingMs += threadMillis() - start;
}

// Takes no notice of isHeld(), unlike the other ways of freeing files here.
void Texture::unloadAllFiles() {
    for (const auto& [name, texture] : fileTextures()) texture->unload();
}

void Texture::unloadFilesNotHeld() {
    for (const auto& [name, texture] : fileTextures()) {
        if (!texture->isHeld()) texture->unload();
    }
}

// After a change at frame 500, a texture last used in 499 belongs to an earlier screen and one
// used in 500 does not.
bool Texture::isOfScreensBefore() const {
    return m_handle && !isHeld() && m_lastFrame < g_screenFrame;
}

bool Texture::anyFilesOfScreensBefore() {
    return std::ranges::any_of(fileTextures(), [](const auto& file) { return file.second->isOfScreensBefore(); });
}

// Frees the longest unused first and returns whether some are left for another call. Limits are
// checked between textures, so the last may overshoot: for 8 MB of 5 MB textures, two go.
bool Texture::unloadSomeFilesOfScreensBefore(size_t bytes, double ms) {
    const double start = threadMillis();
    std::vector<Texture*> before;
    for (const auto& [name, texture] : fileTextures()) {
        if (texture->isOfScreensBefore()) before.push_back(texture.get());
    }
    std::ranges::sort(before, {}, &Texture::m_lastFrame);
    size_t freed = 0;
    auto next = before.begin();
    for (; next != before.end() && freed < bytes; ++next) {
        freed += (*next)->bytes();
        (*next)->unload();
        if (threadMillis() - start >= ms) {
            // Leaving the loop skips its own step, and the texture just freed would otherwise
            // count as left over.
            ++next;
            break;
        }
    }
    return next != before.end();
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

double Texture::msFreeing() {
    return g_freeingMs;
}

void Texture::screenChanged() {
    g_screenFrame = g_frame;
}

// Frees at most one file a frame, which spreads the cost. The scan runs only while over budget.
void Texture::endFrame() {
    ++g_frame;
    if (g_loadedBytes <= kBudgetBytes) return;
    Texture* oldest = nullptr;
    for (const auto& [name, texture] : fileTextures()) {
        const bool freeable = texture->m_handle && !texture->isHeld();
        if (freeable && (!oldest || texture->m_lastFrame < oldest->m_lastFrame)) oldest = texture.get();
    }
    if (!oldest) return;
    // Both must hold to keep it. At frame 1000 on a screen begun at 300, a last use in 400 keeps
    // it and one in 399 does not. If the oldest is kept, the other candidates would be too, so no
    // second one is looked for.
    const bool drawnLately = oldest->m_lastFrame >= g_screenFrame && oldest->m_lastFrame + kRecentFrames >= g_frame;
    if (!drawnLately) oldest->unload();
}

}  // namespace engine
