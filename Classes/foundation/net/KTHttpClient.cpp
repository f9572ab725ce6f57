/*
 * Sends HTTP requests through the engine and routes each reply to its receiver by a serial number.
 * AsyncGetWebsiteContent enters the receiver in m_pending under a new serial, and the completion
 * takes that entry out again. Cancelling only erases entries: the transfer runs on, and its reply
 * finds nothing and is dropped. m_pending has no lock, so requests, cancellations and replies must
 * all come on one thread.
 */
#include "foundation/net/KTHttpClient.h"

#include "engine/net/Http.h"
#include "foundation/settings/Settings.h"
#include "foundation/text/Md5.h"
#include "foundation/text/TextUtils.h"

namespace {

using HeaderMode = KTHttpClient::HeaderMode;

constexpr char kJsonHeader[] = "Content-Type: application/json;charset=UTF-8";
constexpr char kTokenModeJsonHeader[] = "Content-Type:application/json;charset=utf-8";

std::string tokenHeader(const std::string& url) {
    const Settings& settings = Settings::get();
    // An address outside the prefix gives an empty path, so its token covers just the key and the
    // slash.
    const std::string path = url.starts_with(settings.tokenPrefix) ? url.substr(settings.tokenPrefix.size()) : "";
    return "token:" + md5_str(settings.applicationKey + "/" + path);
}

std::vector<std::string> headersFor(HeaderMode mode, const std::string& url, std::string_view extraHeader) {
    switch (mode) {
        case HeaderMode::Json: return {kJsonHeader};
        case HeaderMode::JsonAndExtra: return {kJsonHeader, std::string(DeleteEnterString(extraHeader))};
        case HeaderMode::JsonAndToken: return {kTokenModeJsonHeader, tokenHeader(url)};
        default: return {};
    }
}

int errorOf(const engine::HttpResponse& response) {
    if (response.succeeded()) return 0;
    // A 404 is passed on as 404; a status of 0 becomes kNoResponse.
    return response.status != 0 ? response.status : KTHttpClient::kNoResponse;
}

bool isUnreserved(char letter) {
    return (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z') || (letter >= '0' && letter <= '9') ||
           std::string_view("-._~").find(letter) != std::string_view::npos;
}

}  // namespace

WebclientCallback::~WebclientCallback() {
    // Without this a late reply would be delivered through a dangling pointer.
    KTHttpClient::share()->AsyncGCGameLayerDestory(this);
}

KTHttpClient* KTHttpClient::share() {
    // Never deleted, so receivers destroyed at program exit and late completions still find it.
    static auto* client = new KTHttpClient;
    return client;
}

void KTHttpClient::AsyncGetWebsiteContent(const std::string& url, WebclientCallback* receiver, int requestId,
                                          std::string_view body, HeaderMode headerMode, std::string_view extraHeader,
                                          Method method) {
    // The receiver is not told: no callback follows for such an address.
    if (url.find("http") == std::string::npos) return;

    engine::HttpRequest request{.url = url, .headers = headersFor(headerMode, url, extraHeader)};
    const bool isPost = headerMode == HeaderMode::None ? !body.empty() : method == Method::Post;
    // A POST with headers but no body sends "0". When the request is a GET, a given body is
    // dropped.
    if (isPost) request.body = body.empty() ? "0" : body;

    const uint64_t serial = ++m_lastSerial;
    // Entered before the request is sent, so that even an immediate reply would find it. Without a
    // receiver there is no entry and the reply is ignored.
    if (receiver) m_pending[serial] = {receiver, requestId, url};
    engine::sendHttpRequest(std::move(request), [this, serial](const engine::HttpResponse& response) {
        onHttpRequestCompleted(serial, response.succeeded() ? response.body : std::string(), errorOf(response));
    });
}

void KTHttpClient::AsyncGCGameLayerDestory(WebclientCallback* receiver) {
    std::erase_if(m_pending, [receiver](const auto& entry) { return entry.second.receiver == receiver; });
}

bool KTHttpClient::AsyncStopReq(WebclientCallback* receiver, int requestId) {
    const auto matches = [&](const auto& entry) {
        return entry.second.receiver == receiver && entry.second.requestId == requestId;
    };
    return std::erase_if(m_pending, matches) > 0;
}

void KTHttpClient::onHttpRequestCompleted(uint64_t serial, const std::string& body, int error) {
    // Taken out before the callback runs, so the receiver may send, cancel or destroy itself in
    // there. The extracted node keeps the address string alive meanwhile.
    const auto entry = m_pending.extract(serial);
    if (!entry) return;
    const Pending& pending = entry.mapped();
    pending.receiver->QX_CallBackAsyncHttpRes(body, pending.url, pending.requestId, error);
}

std::string KTHttpClient::percentEncode(std::string_view text) {
    std::string encoded;
    // A reference, because the address of the letter is used below as a text of one byte. A space
    // becomes "%20", and a multi-byte character is encoded byte by byte.
    for (const char& letter : text) {
        if (isUnreserved(letter)) {
            encoded += letter;
        } else {
            encoded += '%' + CharArrayToHexString({&letter, 1});
        }
    }
    return encoded;
}
