// Gift cards: issues batches of codes, each worth some coins and gems, over TCP, and redeems them over HTTP, each
// only once. A restore card holds the saved values of a player's stores; an operator writes it into "cards.json"
// under a code that holds "HY", as {"HY...": {"restore": {"iscore": "5000", "iseabox2": 3}}}.
#include <limits>
#include <random>

#include "Services/core/Bounds.h"
#include "Services/core/RefusalLog.h"
#include "Services/core/TwinFile.h"
#include "Services/handlers/Handlers.h"
#include "protocol/LobbyCommands.h"

namespace services {
namespace {

// No look-alikes, and no H: the game takes a code with "HY" in it for a restore card.
constexpr std::string_view kCodeAlphabet = "23456789ABCDEFGJKLMNPQRSTUVWXYZ";
constexpr size_t kCodeLength = 12;

std::string randomCode() {
    std::random_device source;
    std::uniform_int_distribution<size_t> pick(0, kCodeAlphabet.size() - 1);
    std::string code(kCodeLength, ' ');
    for (char& letter : code) letter = kCodeAlphabet[pick(source)];
    return code;
}

// The game's record of a card's amounts has 32 bits for each.
constexpr int64_t kMostPerCard = std::numeric_limits<int32_t>::max();

constexpr char kGiftPath[] = "/cards/servlet/GifiCardServlet";
constexpr char kRestorePath[] = "/cards/servlet/GifiCardFileServlet";

// The answers' "iError".
constexpr int kRedeemed = 0;
constexpr int kUsedCard = 1;
constexpr int kUnknownCard = 2;

// Cards issued in a minute, and cards kept, at most: an operator issues a batch of 100 now and then.
constexpr int kMostCardsPerMinute = 1000;
constexpr std::time_t kMinute = 60;

// Why a batch asks for what no game sends; empty when it does not.
std::string refusalOfRequest(const std::optional<protocol::GiftCardRequest>& request) {
    if (!request) return "the body is shorter than a request for gift cards";
    if (request->count <= 0 || request->count > protocol::kMostGiftCardsAtOnce) {
        return "a batch holds 1 to " + std::to_string(protocol::kMostGiftCardsAtOnce) + " cards, not " +
               std::to_string(request->count);
    }
    if (request->coins < 0 || request->gems < 0 || request->coins > kMostPerCard || request->gems > kMostPerCard) {
        return "a card gives 0 to " + std::to_string(kMostPerCard) + " coins and gems";
    }
    if (request->coins == 0 && request->gems == 0) return "a card gives coins or gems";
    return "";
}

// The cards issued lately, to hold them to their rate.
struct IssueRate {
    std::time_t minute = 0;
    int issued = 0;
};

// The reason why a batch is not issued; empty when it may be.
std::string refusalOfBatch(const TwinFile& cards, IssueRate& rate, int count, std::time_t now) {
    if (now / kMinute != rate.minute) rate = {now / kMinute, 0};
    if (rate.issued + count > kMostCardsPerMinute) {
        return "no more than " + std::to_string(kMostCardsPerMinute) + " cards are issued in a minute";
    }
    if (cards.records().size() + count > kMostRecords) {
        return "no room for more than " + std::to_string(kMostRecords) + " cards";
    }
    return "";
}

std::vector<std::string> issueCards(TwinFile& cards, IssueRate& rate, const protocol::Bytes& body, std::time_t now) {
    const auto request = protocol::readValue<protocol::GiftCardRequest>(body);
    if (const std::string refusal = refusalOfRequest(request); !refusal.empty()) {
        RefusalLog::instance().refused("a batch of gift cards", refusal);
        return {};
    }
    if (const std::string refusal = refusalOfBatch(cards, rate, request->count, now); !refusal.empty()) {
        RefusalLog::instance().refused("a batch of gift cards", refusal);
        return {};
    }
    rate.issued += request->count;

    Json::Value card;
    card["coins"] = int64_t{request->coins};
    card["gems"] = int64_t{request->gems};
    Json::Value batch(Json::objectValue);
    while (static_cast<int>(batch.size()) < request->count) {
        const std::string code = randomCode();
        if (cards[code].isNull()) batch[code] = card;
    }
    return cards.putAll(batch) ? batch.getMemberNames() : std::vector<std::string>();
}

protocol::Packet listOf(const std::vector<std::string>& codes) {
    protocol::Packet reply{protocol::kMainLobby, protocol::kSubGiftCardReply};
    protocol::appendValue(reply.body, static_cast<int32_t>(codes.size()));
    for (const std::string& code : codes) {
        std::array<char, protocol::kGiftCardCodeSize> field{};
        code.copy(field.data(), field.size() - 1);
        protocol::appendValue(reply.body, field);
    }
    return reply;
}

Json::Value answer(int error) {
    Json::Value reply;
    reply["iError"] = error;
    return reply;
}

// What the card gives, or null when it is no card of this kind.
Json::Value contentOf(const Json::Value& card, bool restore) {
    if (restore) return card["restore"].isObject() ? card["restore"] : Json::Value();
    if (!card["coins"].isIntegral() || !card["gems"].isIntegral()) return {};
    const int64_t coins = card["coins"].asInt64(), gems = card["gems"].asInt64();
    if (coins < 0 || gems < 0 || coins > kMostPerCard || gems > kMostPerCard) return {};
    Json::Value amounts;
    amounts["iScore"] = static_cast<Json::Int>(coins);
    amounts["iDiamond"] = static_cast<Json::Int>(gems);
    return amounts;
}

// The code as the game's record holds it, and the device that redeems it.
Refusal refusalOfRedemption(const Json::Value& redemption) {
    if (!redemption.isObject() || !redemption["code"].isString()) {
        return Reply::refusal(kStatusBadRequest, "the body is no {\"code\": ..., \"imei\": ...}");
    }
    return firstRefusal({checkText(redemption, "code", protocol::kGiftCardCodeSize - 1, Need::Optional),
                         checkText(redemption, "imei", kMostIdLength, Need::Optional)});
}

// The card as used by a device, with the answer that it was given, so that the same request is answered alike.
Json::Value usedBy(const Json::Value& card, const std::string& device, const Json::Value& reply, std::time_t now) {
    Json::Value used = card;
    used["used"]["imei"] = device;
    used["used"]["time"] = static_cast<Json::Int64>(now);
    used["used"]["answer"] = reply;
    return used;
}

// A used card's answer to a request: the device that used it asks again when the first answer never reached it, and
// is answered as then; any other is told that it is used.
Json::Value answerAgain(const Json::Value& use, const std::string& device) {
    const bool same = !device.empty() && use["imei"].isString() && use["imei"].asString() == device;
    return same && use["answer"].isObject() ? use["answer"] : answer(kUsedCard);
}

// The body is {"code": ..., "imei": ...}, perhaps with the sender's closing zero byte.
Reply redeem(TwinFile& cards, const Request& request, bool restore, std::time_t now) {
    std::string body = request.body;
    while (!body.empty() && body.back() == '\0') body.pop_back();
    const Json::Value redemption = parseJson(body);
    if (auto refusal = refusalOfRedemption(redemption)) return *refusal;

    const std::string code = redemption["code"].asString();
    const Json::Value& card = cards[code];
    const Json::Value content = code.empty() ? Json::Value() : contentOf(card, restore);
    if (content.isNull()) return Reply::json(answer(kUnknownCard));
    const std::string device = redemption["imei"].isString() ? redemption["imei"].asString() : "";
    if (!card["used"].isNull()) return Reply::json(answerAgain(card["used"], device));

    Json::Value reply = content;
    reply["iError"] = kRedeemed;
    // Marked as used before anything is given, so that it is never given twice.
    if (!cards.put(code, usedBy(card, device, reply, now))) return Reply::error(kStatusFailed);
    return Reply::json(reply);
}

}  // namespace

void addCardService(Routes& routes, const Context& context) {
    // A used card must stay used whichever one file of the cards is damaged: they are kept twice, and of a card that
    // the two hold otherwise, the used one is taken.
    const auto cards = std::make_shared<TwinFile>(context.dataFolder / "cards.json",
                                                  [](const Json::Value& card, const Json::Value& later) {
                                                      return card["used"].isNull() && !later["used"].isNull();
                                                  });
    routes.lobby(protocol::kSubGiftCardRequest,
                 [cards, rate = std::make_shared<IssueRate>(), &context](const protocol::Bytes& body) {
                     return listOf(issueCards(*cards, *rate, body, context.now()));
                 });
    for (const bool restore : {false, true}) {
        routes.post(restore ? kRestorePath : kGiftPath, [cards, restore, &context](const Request& request) {
            return redeem(*cards, request, restore, context.now());
        });
    }
}

}  // namespace services
