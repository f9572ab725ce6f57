// Lets one thread end another's poll(): the sleeper watches descriptor() beside its sockets.
#pragma once

#include <sys/eventfd.h>

#include "protocol/Descriptor.h"

namespace protocol {

class WakeSignal {
public:
    int descriptor() const { return m_event.get(); }
    void raise() { eventfd_write(m_event.get(), 1); }
    void clear() {
        eventfd_t raised = 0;
        eventfd_read(m_event.get(), &raised);
    }

private:
    Descriptor m_event{eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)};
};

}  // namespace protocol
