#include "engine/render/PictureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Enough for the sheets of the dialogs that a screen may open, and to keep a loading screen's next sheets ready; more
// would only be memory that waits. The worker begins a file only while it and the decoded pixels that wait to be taken
// or are being decoded stay within so much, but for one that someone waits for.
constexpr size_t kBudgetBytes = 32 << 20;

// What is asked for: a file, or a part of it, in one of its shades.
struct Request {
    std::string path;
    Look look;

    bool operator==(const Request&) const = default;
    auto operator<=>(const Request&) const = default;
};

size_t bytesOf(const Bitmap& bitmap) {
    return bitmap.pixels.size() * sizeof(Pixel);
}

// The layouts of pixels that decoding gives: a PNG with or without alpha, a JPEG, and what both are converted to.
constexpr std::array kDecodedFormats{SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_PIXELFORMAT_BGR24};

// A few threads at most: a dialog that waits for its sheets waits for the slowest of them rather than their sum,
// and the rasteriser's threads keep the rest of the cores.
unsigned decodingThreads() {
    return std::clamp(std::thread::hardware_concurrency() / 4, 1u, 3u);
}

// A few threads, which know nothing of the game's state: they read files and hand over pixels.
class Worker {
public:
    Worker() {
        // The decoders are made ready here, not by the first of two threads that need them.
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        // SDL shares one description of each layout among all the surfaces that have it, made by the first to ask
        // and freed by the last to let go, counted under a lock of its own. Made here once and never let go, each is
        // there before the worker starts, and no thread ever makes or frees one under another's surfaces.
        for (const SDL_PixelFormatEnum format : kDecodedFormats) SDL_AllocFormat(format);
        for (unsigned thread = decodingThreads(); thread > 0; --thread) std::thread([this] { run(); }).detach();
    }

    void warm(const Request& request, size_t bytes) {
        const std::lock_guard lock(m_mutex);
        // Asked for again while it is decoded: it is kept after all.
        std::erase(m_forgotten, request);
        if (m_decoded.contains(request) || isUnderWay(request)) return;
        if (std::ranges::find(m_queue, request) != m_queue.end()) return;
        m_queue.push_back(request);
        m_expected[request] = bytes;
        m_changed.notify_all();
    }

    void hasten(const Request& request) {
        const std::lock_guard lock(m_mutex);
        hastenUnderLock(request);
    }

    std::optional<DecodedPicture> take(const Request& request) {
        std::unique_lock lock(m_mutex);
        std::erase(m_queue, request);
        std::erase(m_hastened, request);
        m_expected.erase(request);
        m_changed.wait(lock, [&] { return !isUnderWay(request); });
        const auto found = m_decoded.find(request);
        if (found == m_decoded.end()) return std::nullopt;
        std::optional<DecodedPicture> picture = std::move(found->second);
        m_decoded.erase(found);
        m_held -= bytesOf(picture->bitmap);
        // Room for the next, if the budget held the worker back.
        m_changed.notify_all();
        return picture;
    }

    bool isPending(const Request& request) {
        const std::lock_guard lock(m_mutex);
        return isUnderWay(request) || std::ranges::find(m_queue, request) != m_queue.end();
    }

    void waitFor(const Request& request) {
        std::unique_lock lock(m_mutex);
        hastenUnderLock(request);
        m_changed.wait(lock,
                       [&] { return !isUnderWay(request) && std::ranges::find(m_queue, request) == m_queue.end(); });
    }

    bool isDecoded(const Request& request) {
        const std::lock_guard lock(m_mutex);
        return m_decoded.contains(request);
    }

    void clear() {
        const std::lock_guard lock(m_mutex);
        m_queue.clear();
        m_hastened.clear();
        m_expected.clear();
        m_decoded.clear();
        m_held = 0;
        // What is under way is not kept either, unless it is asked for again meanwhile (warm): a screen that comes
        // after the clearing may want a file that the one before had begun.
        m_forgotten = m_underWay;
        m_changed.notify_all();
    }

    void forget(const Request& request) {
        const std::lock_guard lock(m_mutex);
        std::erase(m_queue, request);
        std::erase(m_hastened, request);
        m_expected.erase(request);
        if (const auto found = m_decoded.find(request); found != m_decoded.end()) {
            m_held -= bytesOf(found->second.bitmap);
            m_decoded.erase(found);
        }
        if (isUnderWay(request) && std::ranges::find(m_forgotten, request) == m_forgotten.end())
            m_forgotten.push_back(request);
        m_changed.notify_all();
    }

    size_t bytes() {
        const std::lock_guard lock(m_mutex);
        return m_held;
    }

    double decodeMs(const Request& request) {
        const std::lock_guard lock(m_mutex);
        const auto found = m_decodeMs.find(request);
        return found == m_decodeMs.end() ? 0 : found->second;
    }

private:
    // Under the lock.
    bool isUnderWay(const Request& request) const { return std::ranges::find(m_underWay, request) != m_underWay.end(); }

    // Under the lock: a queued request goes to the front, and the budget holds it back no longer.
    void hastenUnderLock(const Request& request) {
        const auto queued = std::ranges::find(m_queue, request);
        if (queued == m_queue.end()) return;
        m_queue.erase(queued);
        m_queue.push_front(request);
        if (std::ranges::find(m_hastened, request) == m_hastened.end()) m_hastened.push_back(request);
        m_changed.notify_all();
    }

    // Under the lock: the first in the queue while it fits in the budget beside the decoded pixels that wait and those
    // under way (or nothing waits), else the first that someone waits for; the end when there is none.
    std::deque<Request>::iterator next() {
        if (m_queue.empty()) return m_queue.end();
        const size_t taken = m_held + m_underWayBytes;
        if (taken == 0 || taken + m_expected[m_queue.front()] <= kBudgetBytes) return m_queue.begin();
        return std::ranges::find_if(m_queue, [this](const Request& request) {
            return std::ranges::find(m_hastened, request) != m_hastened.end();
        });
    }

    [[noreturn]] void run() {
        for (;;) {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return next() != m_queue.end(); });
            const auto chosen = next();
            // The other parts of its file that wait in the same shade come with it: one reading cuts them all.
            std::vector<Request> batch{std::move(*chosen)};
            m_queue.erase(chosen);
            if (!batch.front().look.part.isWhole()) {
                for (auto queued = m_queue.begin(); queued != m_queue.end();) {
                    const bool sibling = queued->path == batch.front().path &&
                                         queued->look.shade == batch.front().look.shade && !queued->look.part.isWhole();
                    if (!sibling) {
                        ++queued;
                        continue;
                    }
                    batch.push_back(std::move(*queued));
                    queued = m_queue.erase(queued);
                }
            }
            size_t expected = 0;
            for (const Request& request : batch) {
                std::erase(m_hastened, request);
                expected += m_expected[request];
                m_expected.erase(request);
                m_underWay.push_back(request);
            }
            m_underWayBytes += expected;
            lock.unlock();

            // A file that cannot be read is left to the main thread, which reports it.
            const auto start = std::chrono::steady_clock::now();
            std::vector<std::optional<DecodedPicture>> decoded = decode(batch);
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;

            lock.lock();
            for (size_t index = 0; index < batch.size(); ++index) {
                const Request& request = batch[index];
                m_decodeMs[request] = took.count();
                // What was forgotten while it was decoded is not kept either.
                const auto forgotten = std::ranges::find(m_forgotten, request);
                const bool kept = forgotten == m_forgotten.end();
                if (!kept) m_forgotten.erase(forgotten);
                if (decoded[index] && kept) {
                    m_held += bytesOf(decoded[index]->bitmap);
                    m_decoded.emplace(request, std::move(*decoded[index]));
                }
                m_underWay.erase(std::ranges::find(m_underWay, request));
            }
            m_underWayBytes -= expected;
            m_changed.notify_all();
        }
    }

    // Outside the lock: the pixels of a file, or of parts of one, in their shade, with the maps of their ink that the
    // game's thread would make as it uploads them.
    static std::vector<std::optional<DecodedPicture>> decode(const std::vector<Request>& batch) {
        std::string error;
        std::vector<std::optional<Bitmap>> bitmaps;
        if (batch.front().look.part.isWhole()) {
            bitmaps.push_back(Bitmap::decode(batch.front().path, error));
        } else {
            std::vector<PixelBox> parts;
            for (const Request& request : batch) parts.push_back(request.look.part);
            std::optional<std::vector<Bitmap>> cuts = Bitmap::decodeParts(batch.front().path, parts, error);
            if (cuts) std::ranges::move(*cuts, std::back_inserter(bitmaps));
            bitmaps.resize(batch.size());
        }
        std::vector<std::optional<DecodedPicture>> decoded(batch.size());
        for (size_t index = 0; index < batch.size(); ++index) {
            std::optional<Bitmap>& bitmap = bitmaps[index];
            if (!bitmap) continue;
            if (batch[index].look.shade == Shade::Grey) bitmap->makeGrey();
            InkMap ink(*bitmap);
            decoded[index] = DecodedPicture{std::move(*bitmap), std::move(ink)};
        }
        return decoded;
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Request> m_queue;
    std::vector<Request> m_hastened;       // Queued, and waited for: the budget does not hold them back.
    std::vector<Request> m_underWay;       // Being decoded, outside the lock.
    std::vector<Request> m_forgotten;      // Of those, the ones not to keep.
    size_t m_underWayBytes = 0;            // What they will hold, as far as their callers knew.
    std::map<Request, size_t> m_expected;  // The bytes of those queued, as far as their callers knew.
    std::map<Request, DecodedPicture> m_decoded;
    size_t m_held = 0;
    std::map<Request, double> m_decodeMs;  // The last decode of each, for a report.
};

// Made by the first file warmed; until then there is nothing to take.
Worker* g_worker = nullptr;

}  // namespace

void PictureCache::warm(const std::string& path, const Look& look, size_t bytes) {
    if (!g_worker) g_worker = new Worker;
    g_worker->warm({path, look}, bytes);
}

void PictureCache::hasten(const std::string& path, const Look& look) {
    if (g_worker) g_worker->hasten({path, look});
}

std::optional<DecodedPicture> PictureCache::take(const std::string& path, const Look& look) {
    return g_worker ? g_worker->take({path, look}) : std::nullopt;
}

bool PictureCache::isPending(const std::string& path, const Look& look) {
    return g_worker && g_worker->isPending({path, look});
}

void PictureCache::waitFor(const std::string& path, const Look& look) {
    if (g_worker) g_worker->waitFor({path, look});
}

void PictureCache::clear() {
    if (g_worker) g_worker->clear();
}

void PictureCache::forget(const std::string& path, const Look& look) {
    if (g_worker) g_worker->forget({path, look});
}

bool PictureCache::isDecoded(const std::string& path, const Look& look) {
    return g_worker && g_worker->isDecoded({path, look});
}

size_t PictureCache::bytes() {
    return g_worker ? g_worker->bytes() : 0;
}

double PictureCache::decodeMs(const std::string& path, const Look& look) {
    return g_worker ? g_worker->decodeMs({path, look}) : 0;
}

}  // namespace engine
