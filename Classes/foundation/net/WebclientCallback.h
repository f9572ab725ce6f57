// The receiver of KTHttpClient's replies, which come on the main thread.
#pragma once

#include <string>

class WebclientCallback {
public:
    // Cancels the requests still under way, so that a late reply is dropped.
    virtual ~WebclientCallback();

    // On success `error` is 0 and `data` the reply's body. On failure `data` is empty and `error` is the HTTP status,
    // or KTHttpClient::kNoResponse.
    virtual void QX_CallBackAsyncHttpRes(const std::string& data, const std::string& url, int requestId, int error) = 0;
};
