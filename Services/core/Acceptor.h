// Takes new connections from a listening socket without spinning when the process is out of descriptors: it keeps
// one spare descriptor, and when accept fails for want of one it gives the spare up to accept and close the waiting
// connection, then rests the listener for a moment before it tries again.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>

#include "protocol/Descriptor.h"

namespace services {

class Acceptor {
public:
    static constexpr std::chrono::milliseconds kRestAfterShortage{100};

    explicit Acceptor(protocol::Descriptor listener);

    // Whether to watch the listener now, and until when it rests.
    bool resting(std::chrono::steady_clock::time_point now) const { return now < m_restUntil; }
    std::chrono::steady_clock::time_point restUntil() const { return m_restUntil; }
    int descriptor() const { return m_listener.get(); }

    // Connections at once that one listener may hold, at most `most`: a share of the process's file limit, so that the
    // two listeners together, with a file for each answer sent from one, leave descriptors for the state files and
    // for the rest of the process.
    static size_t connectionsAtOnce(size_t most);

    // The next waiting connection, non-blocking, or none. Out of descriptors, `makeRoom` is asked to close the idlest
    // connection so that the waiting one takes its place; when it cannot, the waiting one is closed.
    protocol::Descriptor accept(const std::function<bool()>& makeRoom = {});

private:
    protocol::Descriptor m_listener;
    protocol::Descriptor m_spare;
    std::chrono::steady_clock::time_point m_restUntil{};
};

}  // namespace services
