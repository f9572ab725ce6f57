#include "Services/core/Acceptor.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <algorithm>

#include <cerrno>

#include "Services/core/RefusalLog.h"

namespace services {
namespace {

protocol::Descriptor spareDescriptor() {
    return protocol::Descriptor(open("/dev/null", O_RDONLY | O_CLOEXEC));
}

}  // namespace

Acceptor::Acceptor(protocol::Descriptor listener) : m_listener(std::move(listener)), m_spare(spareDescriptor()) {}

size_t Acceptor::connectionsAtOnce(size_t most) {
    // Kept for the state files, the listeners and what the process holds besides.
    constexpr size_t kKept = 64, kLeast = 8;
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return most;
    const size_t files = static_cast<size_t>(limit.rlim_cur);
    return std::clamp(files > kKept ? (files - kKept) / 4 : 0, kLeast, most);
}

protocol::Descriptor Acceptor::accept(const std::function<bool()>& makeRoom) {
    if (resting(std::chrono::steady_clock::now())) return protocol::Descriptor();
    protocol::Descriptor socket(accept4(m_listener.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (socket || (errno != EMFILE && errno != ENFILE && errno != ENOBUFS && errno != ENOMEM)) return socket;
    if (makeRoom && makeRoom()) {
        socket = protocol::Descriptor(accept4(m_listener.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (socket) return socket;
    }

    // Out of descriptors: the waiting connection is closed rather than left to make the listener ready forever.
    m_spare = protocol::Descriptor();
    protocol::Descriptor(accept4(m_listener.get(), nullptr, nullptr, SOCK_CLOEXEC));
    m_spare = spareDescriptor();
    m_restUntil = std::chrono::steady_clock::now() + kRestAfterShortage;
    RefusalLog::instance().refused("a connection", "the process has no descriptor left for it");
    return protocol::Descriptor();
}

}  // namespace services
