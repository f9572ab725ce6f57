// Fetches the server time for Date_QX_Helper: one request in the next frame, then more after waits of 3, 6, 9 ...
// seconds, until the time is known.
#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "foundation/net/TcpCallback.h"

class DateProxy : public engine::Object, public TcpCallback {
public:
    DateProxy();

    // Sends a request, unless the current wait is still running.
    void requestIfDue();
    void restartWaits();

    bool OnEventTCPSocketRead(CMD_Command command, std::span<const uint8_t> body) override;

private:
    void update();

    int m_retryCount = 0;
    int64_t m_nextRequestMillis = 0;  // Monotonic.
};
