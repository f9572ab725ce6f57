/*
 * Renders letters on one detached thread that lives as long as the program. A key moves from
 * m_queue to m_underWay to m_rendered, each move made under m_mutex, and leaves when a caller
 * takes it. One condition variable serves both the thread waiting for work and callers waiting for
 * results, so changes wake all waiters. The static functions forward to a single Worker, and only
 * start and ask create it.
 */
#include "engine/render/LetterWorker.h"

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace engine {
namespace {

using Rendered = std::pair<LetterKey, RenderedLetter>;

class Worker {
public:
    Worker() {
        // Its faces are opened here, on the game's thread, like the game's own: the font library is not to open two
        // faces at once. The surface layout that a rendered letter has is made here once and never let go, so that
        // no thread makes or frees it under another's surfaces.
        m_faces = std::make_unique<FontFaces>();
        SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888);
        std::thread([this] { run(); }).detach();
    }

    void ask(const LetterKey& key) {
        const std::lock_guard lock(m_mutex);
        // A key is in at most one of the three places, so a letter is not rendered twice before it
        // is taken. Once taken, it can be asked for again.
        if (std::ranges::find(m_queue, key) != m_queue.end() || m_underWay == key) return;
        if (std::ranges::find(m_rendered, key, &Rendered::first) != m_rendered.end()) return;
        m_queue.push_back(key);
        m_changed.notify_all();
    }

    std::vector<Rendered> takeRendered() {
        const std::lock_guard lock(m_mutex);
        return std::exchange(m_rendered, {});
    }

    std::optional<RenderedLetter> take(const LetterKey& key) {
        std::unique_lock lock(m_mutex);
        // Not begun yet, so waiting would also mean waiting for the letters queued ahead of it.
        if (std::erase(m_queue, key) > 0) return std::nullopt;
        m_changed.wait(lock, [&] { return m_underWay != key; });
        const auto found = std::ranges::find(m_rendered, key, &Rendered::first);
        // Never asked for, or already handed over.
        if (found == m_rendered.end()) return std::nullopt;
        RenderedLetter letter = std::move(found->second);
        m_rendered.erase(found);
        return letter;
    }

    bool hasAny() {
        const std::lock_guard lock(m_mutex);
        return !m_queue.empty() || m_underWay || !m_rendered.empty();
    }

    void waitForAll() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_queue.empty() && !m_underWay; });
    }

private:
    [[noreturn]] void run() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [&] { return !m_queue.empty(); });
            const LetterKey key = m_queue.front();
            m_queue.pop_front();
            // Set before the lock is released, so that ask and take still see the key while it is
            // in neither list.
            m_underWay = key;
            // Rendering runs unlocked, so the other methods can queue and collect letters
            // meanwhile.
            lock.unlock();
            RenderedLetter letter = m_faces->render(key.font, key.code, key.pixelSize, key.outline);
            lock.lock();
            m_rendered.emplace_back(key, std::move(letter));
            // Reset under the same lock that stored the letter: a take woken by this finds it in
            // m_rendered.
            m_underWay.reset();
            m_changed.notify_all();
        }
    }

    // Used without the lock: after the constructor, only run touches it.
    std::unique_ptr<FontFaces> m_faces;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<LetterKey> m_queue;
    std::optional<LetterKey> m_underWay;
    std::vector<Rendered> m_rendered;
};

// Started by the first letter asked for.
Worker* g_worker = nullptr;

Worker& worker() {
    if (!g_worker) g_worker = new Worker;
    return *g_worker;
}

}  // namespace

void LetterWorker::start() {
    worker();
}

void LetterWorker::ask(const LetterKey& key) {
    worker().ask(key);
}

std::vector<std::pair<LetterKey, RenderedLetter>> LetterWorker::takeRendered() {
    return g_worker ? g_worker->takeRendered() : std::vector<std::pair<LetterKey, RenderedLetter>>{};
}

std::optional<RenderedLetter> LetterWorker::take(const LetterKey& key) {
    return g_worker ? g_worker->take(key) : std::nullopt;
}

bool LetterWorker::hasAny() {
    return g_worker && g_worker->hasAny();
}

void LetterWorker::waitForAll() {
    if (g_worker) g_worker->waitForAll();
}

}  // namespace engine
