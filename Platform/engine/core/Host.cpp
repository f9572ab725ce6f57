/*
 * Holds the installed host and the result handler, both usable from any thread.
 */
#include "engine/core/Host.h"

#include <atomic>
#include <mutex>

namespace engine {
namespace {

std::atomic<Host*> g_host = nullptr;
std::mutex g_handlerMutex;

Host::ResultHandler& resultHandler() {
    static auto* handler = new Host::ResultHandler;
    return *handler;
}

}  // namespace

Host* Host::current() {
    return g_host;
}

void Host::install(Host* host) {
    g_host = host;
}

void Host::setResultHandler(ResultHandler handler) {
    const std::lock_guard lock(g_handlerMutex);
    resultHandler() = std::move(handler);
}

void Host::deliver(int code, const std::string& text) {
    // Held while the handler runs, so the handler must not call deliver() or setResultHandler()
    // itself. Without a handler the result is dropped.
    const std::lock_guard lock(g_handlerMutex);
    if (resultHandler()) resultHandler()(code, text);
}

}  // namespace engine
