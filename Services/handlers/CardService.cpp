// Gift cards: issues batches of codes, each worth some coins and gems.
#include <random>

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

bool isAcceptable(const protocol::GiftCardRequest& request) {
    return request.count <= protocol::kMostGiftCardsAtOnce && request.coins >= 0 && request.gems >= 0 &&
           (request.coins > 0 || request.gems > 0);
}

std::vector<std::string> issueCards(JsonFile& cards, const protocol::Bytes& body) {
    const auto request = protocol::readValue<protocol::GiftCardRequest>(body);
    if (!request || !isAcceptable(*request)) return {};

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

}  // namespace

void addCardService(Routes& routes, const Context& context) {
    const auto cards = context.open("cards.json");
    routes.lobby(protocol::kSubGiftCardRequest,
                 [cards](const protocol::Bytes& body) { return listOf(issueCards(*cards, body)); });
}

}  // namespace services
