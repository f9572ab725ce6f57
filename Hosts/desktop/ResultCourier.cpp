/*
 * Senders queue results under a mutex, and the thread inside run() passes them to the host in the
 * order they came.
 */
#include "desktop/ResultCourier.h"

#include "engine/core/Host.h"

void ResultCourier::send(int code, std::string text) {
    const std::lock_guard lock(m_mutex);
    m_results.push_back({code, std::move(text), {}});
    m_added.notify_one();
}

void ResultCourier::run(std::stop_token stop) {
    std::unique_lock lock(m_mutex);
    // After a stop is requested, the wait still returns true while results remain, so those
    // already queued are delivered before the loop ends.
    while (m_added.wait(lock, stop, [this] { return !m_results.empty(); })) {
        engine::Host::deliver(m_results.front().code, m_results.front().text);
        m_results.pop_front();
    }
}
