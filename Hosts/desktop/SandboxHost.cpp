#include "desktop/SandboxHost.h"

#include <cstdlib>
#include <sstream>

#include "engine/net/Http.h"
#include "engine/storage/Files.h"
#include "foundation/bridge/HostCommands.h"

using namespace engine;

namespace {

constexpr std::string_view kDeviceIdFile = "device-id";
constexpr std::string_view kOrderCountFile = "order-count";
constexpr size_t kDeviceIdLength = 16;

// The fields of a pay request.
constexpr size_t kPriceField = 1;
constexpr size_t kOrderField = 5;
// The offer's code, followed by '_' and the pay method for some.
constexpr size_t kCodeField = 4;
constexpr int kFenPerYuan = 100;

constexpr const char* kNotBooked = "无法连接支付服务";

std::vector<std::string> fieldsOf(const std::string& text) {
    std::vector<std::string> fields;
    std::istringstream stream(text);
    for (std::string field; std::getline(stream, field, ',');) fields.push_back(field);
    return fields;
}

bool isWebAddress(std::string_view address) {
    return address.starts_with("http://") || address.starts_with("https://");
}

bool isDeviceId(std::string_view text) {
    return text.size() == kDeviceIdLength && text.find_first_not_of("0123456789ABCDEF") == std::string_view::npos;
}

// The card service knows the device that used a card by it, and answers only that device's repeated request as it
// answered the first: a damaged file reads its previous generation rather than make the device a new one.
std::string loadDeviceId() {
    if (std::optional<std::string> kept = Files::readGoodSave(kDeviceIdFile, isDeviceId)) return *kept;
    std::string id;
    Clock::reseed();
    while (id.size() < kDeviceIdLength) id += "0123456789ABCDEF"[lrand48() % 16];
    Files::writeSave(kDeviceIdFile, id);
    return id;
}

}  // namespace

SandboxHost::SandboxHost(OrderDesk orders, bool online)
    : m_orders(std::move(orders)), m_online(online), m_deviceId(loadDeviceId()) {
    m_desktop.copy = [this](const std::string& text) { m_clipboard = text; };
    m_desktop.paste = [this] { return m_clipboard; };
}

std::string SandboxHost::ask(int command, const std::string&) {
    switch (command) {
        case HostCommand::kNetworkState: return m_online ? "WIFI" : "NONE";
        case HostCommand::kPaste: return m_desktop.paste();
        case HostCommand::kVersion: return TIDELORN_VERSION;
        case HostCommand::kBundleId: return "tidelorn.desktop";
        case HostCommand::kDeviceId: return m_deviceId;
        case HostCommand::kOrderText: return newOrderText();
        case HostCommand::kRatio: return "1";
        case HostCommand::kOpenWay: return "desktop";
        default: return "";
    }
}

void SandboxHost::send(int command, const std::string& text) {
    switch (command) {
        case HostCommand::kCopyText: return m_desktop.copy(text);
        case HostCommand::kPay: return pay(text);
        case HostCommand::kAdvert: return playAdvert();
        case HostCommand::kExitGame: return m_desktop.quit();
        case HostCommand::kOpenWebView: return openWebView(text);
        case HostCommand::kShareWithFriend:
        case HostCommand::kShare:
        case HostCommand::kSharePicture:
        case HostCommand::kSharePictureWithFriend: return share(command, text);
        case HostCommand::kHideWebView:
        case HostCommand::kRemoveWebView: ++m_webViewRequest; return m_overlay.removePage();
        case HostCommand::kOpenUrl:
            if (isWebAddress(text)) m_desktop.openUrl(text);
            return;
        case HostCommand::kCustomerService: m_overlay.remark("桌面版没有在线客服"); return m_courier.send(command, "0");
        case HostCommand::kReview: return review();
        case HostCommand::kActiveUser:
        case HostCommand::kStartGame:
        case HostCommand::kWebPage: return m_courier.send(command, "1");
        default: return;
    }
}

// Unique by the count, and by the time should the count be lost.
std::string SandboxHost::newOrderText() const {
    const std::string count = std::to_string(std::atoll(Files::readSave(kOrderCountFile).value_or("").c_str()) + 1);
    Files::writeSave(kOrderCountFile, count);
    return m_deviceId.substr(0, 6) + "T" + std::to_string(Clock::now()) + "N" + count;
}

void SandboxHost::pay(const std::string& request) {
    const std::vector<std::string> fields = fieldsOf(request);
    if (fields.size() <= kOrderField) return m_courier.send(HostResult::kPayFailed, "订单有误");
    const int price = std::atoi(fields[kPriceField].c_str());
    const std::string code = fields[kCodeField].substr(0, fields[kCodeField].find('_'));
    m_orders.open(fields[kOrderField], price / kFenPerYuan, code);
    const auto answer = [this, price, code, order = fields[kOrderField]](bool accepted) {
        accepted ? completePayment(order, price, code) : m_courier.send(HostResult::kPayFailed, "支付已取消");
    };
    if (m_payReply == Reply::AskThePlayer) return m_overlay.askToPay(price, answer);
    answer(m_payReply != Reply::Cancel);
}

void SandboxHost::completePayment(const std::string& order, int priceInFen, const std::string& code) {
    m_orders.book(order, priceInFen / kFenPerYuan, code, [this, order, reply = m_payReply](bool booked) {
        if (!booked) {
            // The game leaves a failure to the host to explain, as a phone's payment service would.
            m_courier.send(HostResult::kPayMessage, kNotBooked);
            return m_courier.send(HostResult::kPayFailed, kNotBooked);
        }
        if (reply != Reply::Lost) m_courier.send(HostResult::kPaySucceeded, order);
        if (reply == Reply::Repeated) m_courier.send(HostResult::kPaySucceeded, order);
    });
}

void SandboxHost::playAdvert() {
    const auto answer = [this](bool watched) { m_courier.send(HostResult::kAdvert, watched ? "1" : "2"); };
    if (m_advertReply == Reply::AskThePlayer) return m_overlay.showAdvert(answer);
    answer(m_advertReply != Reply::Cancel);
}

// Only a review that was made is answered, as a store's page tells nothing of one that was not.
void SandboxHost::review() {
    const auto answer = [this](bool reviewed) {
        if (reviewed) m_courier.send(HostResult::kReview, "1");
        if (reviewed && m_reviewReply == Reply::Repeated) m_courier.send(HostResult::kReview, "1");
    };
    if (m_reviewReply == Reply::AskThePlayer) return m_overlay.askToReview(answer);
    answer(m_reviewReply == Reply::Accept || m_reviewReply == Reply::Repeated);
}

// The lobby's shares come without words of their own; what reaches the clipboard then is the invitation they carry.
void SandboxHost::share(int command, const std::string& text) {
    m_desktop.copy(text.empty() ? "我在潮汐捕鱼出海捕鱼，快来一起玩吧！" : text);
    m_overlay.remark("分享内容已复制到剪贴板");
    m_courier.send(command, "1");
}

// The request is "address,x,y,width,height", with y counted from the top.
void SandboxHost::openWebView(const std::string& request) {
    const std::vector<std::string> fields = fieldsOf(request);
    if (fields.size() != 5 || !isWebAddress(fields[0])) return m_courier.send(HostResult::kOpenWebView, "0");
    const auto number = [&fields](size_t i) { return std::strtof(fields[i].c_str(), nullptr); };
    const Rect area{number(1), kDesignSize.height - number(2) - number(4), number(3), number(4)};
    sendHttpRequest({fields[0]}, [this, area, turn = ++m_webViewRequest](const HttpResponse& page) {
        if (turn != m_webViewRequest) return;
        if (page.succeeded()) m_overlay.showPage(area, page.body);
        m_courier.send(HostResult::kOpenWebView, page.succeeded() ? "1" : "0");
    });
}
