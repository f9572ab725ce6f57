// HTTP requests, made one after the other on a worker thread and answered on the main thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string url;
    std::optional<std::string> body;   // With one, the request is a POST.
    std::vector<std::string> headers;  // "Name: value"
    int timeoutSeconds = 10;
};

struct HttpResponse {
    int status = 0;  // 0 when no whole answer came; `error` says why.
    std::string body;
    std::string error;

    bool succeeded() const { return status >= 200 && status < 300; }
};

// The callback always runs, once, in a later frame.
void sendHttpRequest(HttpRequest request, std::function<void(const HttpResponse&)> callback);

}  // namespace engine
