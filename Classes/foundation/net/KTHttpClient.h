// The game's HTTP client. A reply goes to its receiver with the request id that the receiver chose,
// unless the receiver has cancelled the request or is gone.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/net/WebclientCallback.h"

class KTHttpClient {
public:
    static constexpr int kNoResponse = -1;

    enum class HeaderMode { None, Json, JsonAndExtra, JsonAndToken };
    enum class Method { Post, Get };

    static KTHttpClient* share();

    // Without headers the request is a POST when it has a body and a GET otherwise; with headers `method` decides.
    // An address without "http" is ignored. The receiver may be null.
    void AsyncGetWebsiteContent(const std::string& url, WebclientCallback* receiver, int requestId,
                                std::string_view body = {}, HeaderMode headerMode = HeaderMode::None,
                                std::string_view extraHeader = {}, Method method = Method::Post);

    // Cancels every request of the receiver. Its destructor does this by itself.
    void AsyncGCGameLayerDestory(WebclientCallback* receiver);

    // Cancels the receiver's requests with this id; false when there was none.
    bool AsyncStopReq(WebclientCallback* receiver, int requestId);

    // A text as the value of a query parameter (RFC 3986).
    static std::string percentEncode(std::string_view text);

private:
    struct Pending {
        WebclientCallback* receiver = nullptr;
        int requestId = 0;
        std::string url;
    };

    void onHttpRequestCompleted(uint64_t serial, const std::string& body, int error);

    std::map<uint64_t, Pending> m_pending;
    uint64_t m_lastSerial = 0;
};
