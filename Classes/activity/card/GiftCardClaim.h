// A card being redeemed, kept in a save from before the card service is asked until what the card gave is the
// player's. A run that ends in between asks again at the next start; the service answers a repeated request of the
// same device and code as it answered the first, and the card is applied once.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/lobby/CLobbyData_QX_Sink.h"
#include "foundation/net/WebclientCallback.h"
#include "model/save/SavedModel.h"

class GiftCardClaim : public SavedModel, public WebclientCallback, public CLobbyData_QX_Sink {
public:
    static constexpr int kGiftRequest = 100;
    static constexpr int kRestoreRequest = 101;

    static GiftCardClaim* share();
    GiftCardClaim();

    // A code that holds "HY" is a restore card.
    static bool isRestore(const std::string& code);
    // Whether the card was applied on this device already.
    bool isRedeemed(const std::string& code) const;
    bool isOpen() const { return !m_openCode.empty(); }
    const std::string& openCode() const { return m_openCode; }

    // Writes down the code as asked for, synced on the writer's thread, and asks the service once it has landed, at
    // the end of the next frame: the answer goes to what `receiver` gives then, or to this claim when it gives none.
    // `asked` is told then whether the service was asked; a code that cannot reach the disk is not. Meanwhile the
    // claim is asking, and a second tap asks nothing.
    void ask(const std::string& code, std::function<WebclientCallback*()> receiver,
             std::function<void(bool asked)> asked = {});
    bool isAsking() const { return m_asking; }

    enum class Outcome { Redeemed, Invalid, Used, Malformed, Unreadable };
    // Takes the service's answer: applies the card and closes the request, or closes it on a refusal. An answer
    // that does not parse leaves the request open; one of the wrong shape closes it unapplied. A restore lands synced
    // on the writer's thread and `restored` runs once it has, at the end of the next frame; a gift is the server's
    // claim, whose reply comes then.
    Outcome take(int requestId, const std::string& data, std::function<void()> restored = {});

    // At a start, asks again about the card whose answer never came.
    void resume();

    void QX_CallBackAsyncHttpRes(const std::string& data, const std::string& url, int requestId, int error) override;

private:
    void describe(SaveFields& f) override;
    void close(bool redeemed);
    void send(WebclientCallback* receiver);

    std::string m_openCode;
    std::vector<std::string> m_redeemed;  // Newest last, a few dozen at most.
    bool m_asking = false;
};
