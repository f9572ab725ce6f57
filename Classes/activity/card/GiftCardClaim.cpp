#include "activity/card/GiftCardClaim.h"

#include <algorithm>

#include "QX_GameView/base/GameScoreProxy.h"
#include "activity/card/CardReply.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "engine/storage/SaveTogether.h"
#include "foundation/bridge/JniSink.h"
#include "foundation/net/KTHttpClient.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "foundation/settings/Settings.h"
#include "foundation/storage/ClaimLanding.h"
#include "lobby/prize/PrizeDisplay.h"
#include "lobby/scene/Socket_QX_Sink.h"
#include "model/exchange/Exchange_QX_Helper.h"
#include "model/inventory/Raffle_QX_Helper.h"
#include "model/inventory/SkillPropHelper.h"
#include "model/medal/MedalLevel_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/protocol/LobbyRecords.h"

using namespace engine;
using FishSpace::Fishes_QX_ManageServer;

namespace {

constexpr char kGiftPath[] = "/servlet/GifiCardServlet";
constexpr char kRestorePath[] = "/servlet/GifiCardFileServlet";
constexpr char kRestoreMark[] = "HY";
// Enough to know a card typed again for a long while; the service refuses an old one anyway.
constexpr size_t kMostRedeemed = 50;

// Applies those of the amounts, by grade from the first prop, that the card holds; false when it holds none.
template <class Amounts, class Apply>
bool applyEach(const Amounts& amounts, PropType first, Apply apply) {
    bool any = false;
    for (size_t i = 0; i < amounts.size(); ++i) {
        if (!amounts[i]) continue;
        apply(static_cast<PropType>(first + i), *amounts[i]);
        any = true;
    }
    return any;
}

void setProp(PropType type, int count) {
    SkillPropHelper::share()->SetProp(type, count);
}

// The own balance becomes the restored one, by the whole difference.
void restoreCoins(int64_t coins) {
    Fishes_QX_ManageServer* server = Fishes_QX_ManageServer::share();
    if (!server->UpdateServerScore(coins - Fishes_QX_ManageServer::getRealScore())) return;
    GameScoreProxy::share()->updateScore(ownCoinsKind(), coins);
    // Only a celebration: the labels show the balance already.
    GameScoreProxy::share()->QX_flyScore(ownCoinsKind(), coins, false);
}

// A restore card's values written straight into the models.
void applyRestore(const CardReply::Restore& restore) {
    if (restore.coins) restoreCoins(*restore.coins);
    if (restore.payMoney) {
        VipLevel_QX_Helper::share()->setPayMoney(*restore.payMoney);
        Fishes_QX_ManageServer::share()->QX_SetPayMoney(*restore.payMoney);
        postNotification("PayAddScore");
    }
    if (restore.medalScore) {
        MedalLevel_QX_Helper::share()->QX_SetMedalScore(*restore.medalScore);
        postNotification("onMedalLevelUp");
    }
    if (restore.rScore) Exchange_QX_Helper::share()->SetRScore(*restore.rScore);

    bool anySkill = false;
    for (size_t i = 0; i < restore.skills.size(); ++i) {
        if (!restore.skills[i]) continue;
        SkillPropHelper::share()->SetSkill(CardReply::kRestoredSkills[i], *restore.skills[i]);
        anySkill = true;
    }
    if (anySkill) Socket_QX_Sink::updateActiveFreeFlag();

    if (applyEach(restore.boxBombs, Prop_BoxBomb0, setProp)) postNotification("UpdateBoxBombCount");
    if (restore.seaLotteryTickets) setProp(Prop_SeaLottery, *restore.seaLotteryTickets);
    applyEach(restore.drills, Prop_Drill0, setProp);
    if (restore.lotteryTickets) {
        Raffle_QX_Helper::share()->QX_setLottery(*restore.lotteryTickets);
        Socket_QX_Sink::updateActiveFreeFlag();
    }
    applyEach(restore.submarines, Prop_Submarine0, setProp);
}

}  // namespace

GiftCardClaim* GiftCardClaim::share() {
    static auto* claim = new GiftCardClaim;
    return claim;
}

GiftCardClaim::GiftCardClaim() : SavedModel("GiftCard.dat") {
    keepChecked();
    load();
    Notification_QX_Center::share()->addObserver(this, "BackGame", &GiftCardClaim::resume);
}

void GiftCardClaim::describe(SaveFields& f) {
    f("strOpenCode", m_openCode);
    f("vecRedeemed", m_redeemed);
}

bool GiftCardClaim::isRestore(const std::string& code) {
    return code.find(kRestoreMark) != std::string::npos;
}

bool GiftCardClaim::isRedeemed(const std::string& code) const {
    return std::ranges::find(m_redeemed, code) != m_redeemed.end();
}

void GiftCardClaim::ask(const std::string& code, std::function<WebclientCallback*()> receiver,
                        std::function<void(bool asked)> asked) {
    const std::string before = m_openCode;
    m_openCode = code;
    m_asking = true;
    // The service uses the card for good once asked, so the request is on the disk first: a start after a power cut
    // asks again and applies the answer.
    engine::SaveTogether synced(true);
    save();
    synced.commitThen([this, before, receiver = std::move(receiver), asked = std::move(asked)](bool landed) {
        m_asking = false;
        if (landed) {
            WebclientCallback* answered = receiver ? receiver() : nullptr;
            send(answered ? answered : this);
        } else {
            // The commit that failed is held for the next one: it must not carry the request there.
            m_openCode = before;
            save();
        }
        if (asked) asked(landed);
    });
}

void GiftCardClaim::send(WebclientCallback* receiver) {
    Json::Value body;
    body["code"] = m_openCode;
    body["imei"] = JniSink::getIDFA();
    std::string text = compactJson(body) + "\n";
    // The service counts the closing zero byte too.
    text.push_back('\0');
    const bool restore = isRestore(m_openCode);
    KTHttpClient::share()->AsyncGetWebsiteContent(Settings::get().cardService + (restore ? kRestorePath : kGiftPath),
                                                  receiver, restore ? kRestoreRequest : kGiftRequest, text);
}

// The request closes in the frame that applies the card, so that both reach the disk together.
void GiftCardClaim::close(bool redeemed) {
    if (redeemed && !m_openCode.empty() && !isRedeemed(m_openCode)) {
        m_redeemed.push_back(m_openCode);
        if (m_redeemed.size() > kMostRedeemed) m_redeemed.erase(m_redeemed.begin());
    }
    m_openCode.clear();
    save();
}

GiftCardClaim::Outcome GiftCardClaim::take(int requestId, const std::string& data, std::function<void()> restored) {
    const std::optional<Json::Value> reply = parseJson(data);
    if (!reply) return Outcome::Unreadable;
    switch (CardReply::refusalOf(*reply)) {
        case CardReply::Refusal::Invalid: close(false); return Outcome::Invalid;
        case CardReply::Refusal::Used: close(false); return Outcome::Used;
        case CardReply::Refusal::None: break;
    }
    if (requestId == kRestoreRequest) {
        engine::SaveTogether claim(true);
        const std::optional<CardReply::Restore> restore = CardReply::readRestore(*reply);
        close(restore.has_value());
        if (!restore) return Outcome::Malformed;
        applyRestore(*restore);
        landThenShow(claim, std::move(restored));
        return Outcome::Redeemed;
    }
    const std::optional<GrantRecord> grant = CardReply::readGrant(*reply);
    close(grant.has_value());
    if (!grant) return Outcome::Malformed;
    QX_sendLobbyData(LobbyRequest::Grant, *grant, kOwnSeat);
    return Outcome::Redeemed;
}

void GiftCardClaim::resume() {
    if (isOpen()) send(this);
}

void GiftCardClaim::QX_CallBackAsyncHttpRes(const std::string& data, const std::string&, int requestId, int error) {
    // Still no answer: the next start asks again.
    if (error == 0) take(requestId, data);
}
