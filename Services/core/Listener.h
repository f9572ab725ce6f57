// A non-blocking TCP socket that listens on an address, for the servers of the services.
#pragma once

#include <cstdint>
#include <string>

#include "protocol/Descriptor.h"

namespace services {

// Closed when the address is no IPv4 address or the port cannot be had; port 0 takes a free one, and `port` then
// says which.
protocol::Descriptor listenOn(const std::string& address, uint16_t& port);

}  // namespace services
