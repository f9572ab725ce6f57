// The bridge to the host: payment, sharing, adverts, clipboard, web views and device identifiers.
// Results arrive on the host's thread and are handed on one a frame, on the main thread, to every registered callback;
// each callback ignores the codes (HostResult) that are not its own.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/bridge/HostCommands.h"
#include "foundation/bridge/JniCallback.h"

class JniSink : public engine::Object {
public:
    static JniSink* share();
    JniSink();
    ~JniSink() override;

    // Registers a callback, once. It is never called after its target has been destroyed.
    void addJniRes(const JniCallback& callback);
    void destoryJniRes(engine::Object* target);

    // Takes a result from the host, on any thread. The return value is the host's immediate answer.
    static std::optional<std::string> javaCallback(int code, std::string_view text);

    // The code of a pay point ("N/A" for none), and the other way round (the outputs stay as they are for none).
    // Prices are in whole currency units.
    static std::string getPaySign(int kind, int price, int coins);
    static void getPayValue(std::string_view code, int& kind, int& price, int& coins);

    static std::string getMD5(std::string_view data);

    // Queries; empty when the host has no answer.
    static std::string checkWifi();  // "WIFI" on a wireless network.
    static std::string paste();
    static std::string getVersion();
    static std::string getBundleID();
    static std::string getIDFA();    // The device identifier.
    static std::string getOffset();  // A fresh order text for the next purchase.
    static std::string getRatio();
    static std::string getOpenWay();

    // Commands without an answer.
    static void CopyText(const std::string& text);
    static void ExitGame();
    static void MoreGame();
    static void openUrl(const std::string& address);
    static void BangerPop_LUMO();
    static void CloseSmallWeb();
    static void removeSmallWeb();

    // Commands that register their callback and are answered later.
    void TencentWeiXinShareFriend(const JniCallback& callback, const std::string& text);
    void TencentWeiXinShare(const JniCallback& callback, const std::string& text);
    void TencentWeiXinSharePicture(const JniCallback& callback, const std::string& text);
    void TencentWeiXinSharePictureFriend(const JniCallback& callback, const std::string& text);
    void IOSReview(const JniCallback& callback);
    void Advertisement(const JniCallback& callback,
                       const std::string& text);  // "1" watched, "0" failed, "2" cancelled.
    void ActiveUser(const JniCallback& callback, const std::string& text);
    void OnlineCustomer(const JniCallback& callback, const std::string& text);
    void OnStartGame(const JniCallback& callback);
    void OpenSmallWeb(const JniCallback& callback, const std::string& address, int x, int y, int width, int height);
    void OzmiWeb(const JniCallback& callback, const std::string& text);

    // Records the order and asks the host to take the payment. The parameters are
    // "kind,price in hundredths,coins,second amount,pay method,order text,pay entrance".
    // Nothing is sent for an offer that has no pay point, as it could never be credited, nor for an order whose
    // record cannot be saved, or finds no room beside the open ones, as the game would not remember it.
    // The record lands synced on the writer's thread (Recording): the host is asked only once it is on the disk, at
    // the end of the next frame, and `told` hears then whether it was sent (Sent) or not (NotRecorded): nothing is
    // sent for a callback whose target has gone by then.
    enum class PayRequest { Sent, NoPayPoint, NotRecorded, NoRoom, Recording };
    PayRequest SkyPayMoney(const JniCallback& callback, const std::string& parameters,
                           std::function<void(PayRequest)> told = {});

private:
    struct Registration;

    void request(int command, const JniCallback& callback, const std::string& text);
    void OnVexosSchedulerTimer();

    std::vector<std::shared_ptr<Registration>> m_registrations;
};
