// Answers every command of the game's bridge on a desktop. Payments and adverts are a sandbox: no money moves.
#pragma once

#include <functional>
#include <string>

#include "desktop/HostOverlay.h"
#include "desktop/ResultCourier.h"
#include "engine/core/Host.h"

class SandboxHost : public engine::Host {
public:
    // How a payment or an advert is answered.
    enum class Reply {
        AskThePlayer,
        Accept,
        Cancel,
        Lost,      // Paid, and never answered.
        Repeated,  // Paid, and answered twice.
    };

    // What the host needs of the machine. The defaults keep to themselves.
    struct Desktop {
        std::function<void(const std::string&)> copy;
        std::function<std::string()> paste;
        std::function<void(const std::string&)> openUrl = [](const std::string&) {};
        std::function<void()> quit = [] {};
    };

    // What the host tells the services of an order: that the pay sheet shows it, and, once it is paid, that it is to
    // be booked, after which `done` says whether that worked.
    struct OrderDesk {
        // The code is that of the offer bought, which the order service books with the price.
        std::function<void(const std::string& order, int priceInYuan, const std::string& code)> open;
        std::function<void(const std::string& order, int priceInYuan, const std::string& code,
                           std::function<void(bool)> done)>
            book;
    };

    SandboxHost(OrderDesk orders, bool online);

    void send(int command, const std::string& text) override;
    std::string ask(int command, const std::string& text) override;

    HostOverlay& overlay() { return m_overlay; }
    Desktop& desktop() { return m_desktop; }
    void setPayReply(Reply reply) { m_payReply = reply; }
    void setAdvertReply(Reply reply) { m_advertReply = reply; }
    void setReviewReply(Reply reply) { m_reviewReply = reply; }

private:
    void pay(const std::string& request);
    void completePayment(const std::string& order, int priceInFen, const std::string& code);
    void playAdvert();
    void review();
    void share(int command, const std::string& text);
    void openWebView(const std::string& request);
    std::string newOrderText() const;

    OrderDesk m_orders;
    bool m_online;
    Desktop m_desktop;
    std::string m_clipboard;
    std::string m_deviceId;
    Reply m_payReply = Reply::AskThePlayer;
    Reply m_advertReply = Reply::AskThePlayer;
    Reply m_reviewReply = Reply::AskThePlayer;
    int m_webViewRequest = 0;  // Only the answer to the latest one shows.
    HostOverlay m_overlay;
    ResultCourier m_courier;
};
