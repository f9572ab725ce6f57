/*
 * Carries commands to the host and brings its results back to the game. A command with a callback
 * goes through request(), which registers the callback and then sends. Results travel the other
 * way through a locked queue: javaCallback() fills it on the host's thread, and the scheduled
 * timer method empties it one result at a time, offering each to the registered callbacks whose
 * targets still live. A payment takes a longer path, since its order must be recorded before the
 * command is sent.
 */
#include "foundation/bridge/JniSink.h"
#include "foundation/dialog/Pop_QX_Dialog.h"

#include <algorithm>
#include <deque>
#include <mutex>

#include "engine/core/Host.h"
#include "engine/core/Object.h"
#include "engine/core/Scheduler.h"
#include "foundation/text/Format.h"
#include "foundation/text/Md5.h"
#include "foundation/text/TextUtils.h"
#include "protocol/PayPoints.h"
#include "store/orders/IDFA_QX_Helper.h"

using namespace engine;

namespace {

struct JniRes {
    int code = 0;
    std::string text;
};

// Apart from the bridge, which only the main thread may create, since the host can speak before the game does.
class ResultQueue {
public:
    static ResultQueue& instance() {
        // Initialising a local static is thread-safe, so either thread may come first. The queue
        // is never deleted, so a late result still finds it.
        static auto* queue = new ResultQueue;
        return *queue;
    }

    void push(JniRes result) {
        const std::lock_guard lock(m_mutex);
        m_results.push_back(std::move(result));
    }

    std::optional<JniRes> pop() {
        const std::lock_guard lock(m_mutex);
        // Returns at once when nothing is waiting, so the main thread is not held up for a result.
        if (m_results.empty()) return std::nullopt;
        JniRes result = std::move(m_results.front());
        m_results.pop_front();
        return result;
    }

private:
    std::mutex m_mutex;
    std::deque<JniRes> m_results;
};

// The payment service wants to be told these pay methods, behind the code.
constexpr std::array kMethodsNamedInCode{1, 2, 5};
constexpr int kHundredths = 100;

void callJavaCommand(int command, const std::string& text = {}) {
    // Without a host the command is dropped and the caller is not told; a callback registered for
    // it simply gets no answer.
    if (Host* host = Host::current()) host->send(command, text);
}

std::string callJavaCommandGetStr(int command) {
    Host* host = Host::current();
    return host ? host->ask(command, {}) : std::string();
}

}  // namespace

// Held by shared pointer so that the copy of the list made while handing on a result shares its
// entries with the real list: a target cleared in one is cleared in both.
struct JniSink::Registration {
    JniCallback callback;
    WeakRef<Object> target;  // Null once it is destroyed or unregistered.
};

JniSink* JniSink::share() {
    static auto* sink = new JniSink;
    return sink;
}

JniSink::JniSink() {
    Host::setResultHandler(javaCallback);
    Scheduler::instance().schedule(this, &JniSink::OnVexosSchedulerTimer);
}

JniSink::~JniSink() = default;

void JniSink::addJniRes(const JniCallback& callback) {
    // Dead entries go first. A new object may sit at the address of a destroyed one, and its
    // callback would then equal the stale entry and not be registered.
    std::erase_if(m_registrations, [](const auto& entry) { return !entry->target; });
    // Equal means the same target and the same method, so one object may register several methods,
    // while a repeated request does not make its callback run twice per result.
    if (std::ranges::none_of(m_registrations, [&](const auto& entry) { return entry->callback == callback; })) {
        m_registrations.push_back(std::make_shared<Registration>(Registration{callback, callback.target()}));
    }
}

void JniSink::destoryJniRes(Object* target) {
    for (const auto& entry : m_registrations) {
        // Clears the entry instead of erasing it, so that a result being handed on skips it too.
        // The next addJniRes() removes it.
        if (entry->target == target) entry->target = nullptr;
    }
}

std::optional<std::string> JniSink::javaCallback(int code, std::string_view text) {
    if (code == HostResult::kPing) return "";
    // The text is copied because the view need not outlive this call. An empty optional tells the
    // host that there is no immediate answer, unlike the empty text that answers a ping.
    ResultQueue::instance().push({code, std::string(text)});
    return std::nullopt;
}

void JniSink::OnVexosSchedulerTimer() {
    // Takes a single result; the others wait in order for later calls.
    const auto result = ResultQueue::instance().pop();
    if (!result) return;

    if (result->code == HostResult::kToast) {
        Pop_QX_Dialog::QX_createSimpleMsg(result->text);
        return;
    }
    // A callback may register or unregister callbacks.
    for (const auto& entry : std::vector(m_registrations)) {
        // The target is tested just before each call, as an earlier callback for the same result
        // may have destroyed or unregistered it.
        if (entry->target) entry->callback(result->code, result->text);
    }
}

std::string JniSink::getPaySign(int kind, int price, int coins) {
    // All three values must match the same row; a known price with another number of coins gives
    // the unknown code.
    const auto point = std::ranges::find_if(
        kPayPoints, [&](const PayPoint& row) { return row.kind == kind && row.price == price && row.coins == coins; });
    return std::string(point == kPayPoints.end() ? kUnknownPayCode : point->code);
}

void JniSink::getPayValue(std::string_view code, int& kind, int& price, int& coins) {
    const auto point = std::ranges::find(kPayPoints, code, &PayPoint::code);
    if (point != kPayPoints.end()) std::tie(kind, price, coins) = std::tie(point->kind, point->price, point->coins);
}

// Checks the offer, builds the host's text, and leaves the sending to a closure that runs when the
// record has been written. An offer without a pay point returns early, and `told` is not called
// for it.
JniSink::PayRequest JniSink::SkyPayMoney(const JniCallback& callback, const std::string& parameters,
                                         std::function<void(PayRequest)> told) {
    // The order of the names is the order of the fields in the text.
    enum Field { kKind, kPrice, kCoins, kSecondAmount, kMethod, kOrder, kEntrance, kFieldCount };
    auto fields = splitText(parameters, ",");
    // Missing fields become empty and surplus ones are cut off, so each index below is valid.
    fields.resize(kFieldCount);
    const auto number = [&fields](Field field) { return static_cast<int>(leadingNumber(fields[field])); };

    // Pay points are priced in whole units: 600 hundredths are looked up as 6. The host still gets
    // 600.
    const std::string code = getPaySign(number(kKind), number(kPrice) / kHundredths, number(kCoins));
    if (code == kUnknownPayCode) return PayRequest::NoPayPoint;
    const std::string order(fields[kOrder]);
    const bool namesMethod = std::ranges::count(kMethodsNamedInCode, number(kMethod)) != 0;
    // Built now and captured by value, since the closure may run after `parameters` is gone. Pay
    // method 2 turns a code C into C_2, while method 3 leaves it as C.
    const std::string text =
        formatText("%d,%d,%d,%d,%s,%s,%s", number(kKind), number(kPrice), number(kCoins), number(kSecondAmount),
                   namesMethod ? formatText("%s_%d", code, number(kMethod)) : code, fields[kOrder], fields[kEntrance]);
    // The host is asked only once the record is on the disk, so that a paid order is never one the game forgot.
    const auto recorded = [this, callback, text, target = engine::WeakRef<engine::Object>(callback.target()),
                           told = std::move(told)](bool landed) {
        // The callback holds only a plain pointer, so a separate weak reference shows whether the
        // target has gone while the record was being written.
        const bool sent = landed && target;
        if (sent) request(HostCommand::kPay, callback, text);
        if (told) told(sent ? PayRequest::Sent : PayRequest::NotRecorded);
    };
    if (!IDFA_QX_Helper::share()->addPayRecordThen(order, code, recorded)) return PayRequest::NoRoom;
    return PayRequest::Recording;
}

void JniSink::request(int command, const JniCallback& callback, const std::string& text) {
    // Registered before sending, so that the receiver is in place by the time the host can answer.
    // It stays registered after the answer and hears later results as well.
    addJniRes(callback);
    callJavaCommand(command, text);
}

std::string JniSink::getMD5(std::string_view data) {
    return md5_str(data);
}

std::string JniSink::checkWifi() {
    // Like the other queries, this waits for the host's answer within the call and uses neither
    // the queue nor the callbacks.
    return callJavaCommandGetStr(HostCommand::kNetworkState);
}

std::string JniSink::paste() {
    return callJavaCommandGetStr(HostCommand::kPaste);
}

std::string JniSink::getVersion() {
    return callJavaCommandGetStr(HostCommand::kVersion);
}

std::string JniSink::getBundleID() {
    return callJavaCommandGetStr(HostCommand::kBundleId);
}

std::string JniSink::getIDFA() {
    return callJavaCommandGetStr(HostCommand::kDeviceId);
}

std::string JniSink::getOffset() {
    return callJavaCommandGetStr(HostCommand::kOrderText);
}

std::string JniSink::getRatio() {
    return callJavaCommandGetStr(HostCommand::kRatio);
}

std::string JniSink::getOpenWay() {
    return callJavaCommandGetStr(HostCommand::kOpenWay);
}

void JniSink::CopyText(const std::string& text) {
    // This command and the ones below it up to removeSmallWeb() bypass request(), so nothing is
    // registered for them.
    callJavaCommand(HostCommand::kCopyText, text);
}

void JniSink::ExitGame() {
    callJavaCommand(HostCommand::kExitGame);
}

void JniSink::MoreGame() {
    callJavaCommand(HostCommand::kMoreGames);
}

void JniSink::openUrl(const std::string& address) {
    callJavaCommand(HostCommand::kOpenUrl, address);
}

void JniSink::BangerPop_LUMO() {
    callJavaCommand(HostCommand::kBanner);
}

void JniSink::CloseSmallWeb() {
    callJavaCommand(HostCommand::kHideWebView);
}

void JniSink::removeSmallWeb() {
    callJavaCommand(HostCommand::kRemoveWebView);
}

void JniSink::TencentWeiXinShareFriend(const JniCallback& callback, const std::string& text) {
    request(HostCommand::kShareWithFriend, callback, text);
}

void JniSink::TencentWeiXinShare(const JniCallback& callback, const std::string& text) {
    request(HostCommand::kShare, callback, text);
}

void JniSink::TencentWeiXinSharePicture(const JniCallback& callback, const std::string& text) {
    request(HostCommand::kSharePicture, callback, text);
}

void JniSink::TencentWeiXinSharePictureFriend(const JniCallback& callback, const std::string& text) {
    request(HostCommand::kSharePictureWithFriend, callback, text);
}

void JniSink::IOSReview(const JniCallback& callback) {
    // The command carries no details, so its text is empty; the callback is registered all the
    // same.
    request(HostCommand::kReview, callback, {});
}

void JniSink::Advertisement(const JniCallback& callback, const std::string& text) {
    request(HostCommand::kAdvert, callback, text);
}

void JniSink::ActiveUser(const JniCallback& callback, const std::string& text) {
    request(HostCommand::kActiveUser, callback, text);
}

void JniSink::OnlineCustomer(const JniCallback& callback, const std::string& text) {
    request(HostCommand::kCustomerService, callback, text);
}

void JniSink::OnStartGame(const JniCallback& callback) {
    request(HostCommand::kStartGame, callback, {});
}

void JniSink::OzmiWeb(const JniCallback& callback, const std::string& text) {
    request(HostCommand::kWebPage, callback, text);
}

void JniSink::OpenSmallWeb(const JniCallback& callback, const std::string& address, int x, int y, int width,
                           int height) {
    // Packs the address and the frame into one text, since a command carries a single string: x 0,
    // y 80, width 640 and height 400 follow the address as ",0,80,640,400".
    request(HostCommand::kOpenWebView, callback, formatText("%s,%d,%d,%d,%d", address, x, y, width, height));
}
