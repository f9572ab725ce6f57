// Takes orders for the exchange's prizes. Nothing is shipped: an accepted order counts as delivered a minute later.
#include <limits>

#include "Services/core/Bounds.h"
#include "Services/core/TwinFile.h"
#include "Services/handlers/Handlers.h"

namespace services {
namespace {

constexpr std::array kPrizePrices{3000, 4500, 6000, 9000, 28000, 80000, 240000, 240000};  // In R-score.
constexpr int kRScorePerMoney = 100;
constexpr int kTypePurchase = 0;  // The other types are prizes won elsewhere, which cost nothing.
constexpr std::time_t kDeliverySeconds = 60;

// Null when the order is refused.
Json::Value acceptOrder(const Request& request, std::time_t now) {
    const int prize = request.number("prizeid").value_or(-1);
    if (prize < 0 || prize >= std::ssize(kPrizePrices) || request.text("orderid").empty()) return {};

    const int price = request.number("exchangetype").value_or(kTypePurchase) == kTypePurchase ? kPrizePrices[prize] : 0;
    if (request.number("Rscore").value_or(0) < price) return {};

    Json::Value order;
    order["device"] = request.text("openid");
    order["prize"] = prize;
    order["phone"] = request.text("constel");
    order["time"] = now;
    order["moneyLeft"] = std::max<int64_t>(0, int64_t{request.number("Rmoney").value_or(0)} - price / kRScorePerMoney);
    return order;
}

constexpr size_t kMostPhoneLength = 32;
constexpr int kMostExchangeType = 99;

Refusal refusalOfOrder(const TwinFile& orders, const Request& request) {
    constexpr int64_t kMost = std::numeric_limits<int>::max();
    return firstRefusal({checkText(request, "orderid", kMostIdLength), checkNumber(request, "prizeid", -1, kMost),
                         checkText(request, "openid", kMostIdLength, Need::Optional),
                         checkText(request, "constel", kMostPhoneLength, Need::Optional),
                         checkNumber(request, "Rscore", 0, kMost, Need::Optional),
                         checkNumber(request, "Rmoney", 0, kMost, Need::Optional),
                         checkNumber(request, "exchangetype", 0, kMostExchangeType, Need::Optional),
                         checkRoom(orders.records(), request.text("orderid"))});
}

// An order that is sent again, because its answer was lost, gets the same answer.
Reply placeOrder(TwinFile& orders, const Request& request, std::time_t now) {
    if (auto refusal = refusalOfOrder(orders, request)) return *refusal;
    const std::string id = request.text("orderid");
    if (orders[id].isNull()) {
        const Json::Value order = acceptOrder(request, now);
        if (!order.isNull() && !orders.put(id, order)) return Reply::error(kStatusFailed);
    }

    const Json::Value& order = orders[id];
    Json::Value answer;
    answer["orderid"] = id;
    answer["success"] = order.isNull() ? "N" : "Y";
    if (!order.isNull()) {
        answer["ordertime"] = dayOf(order["time"].asInt64());
        answer["money"] = order["moneyLeft"];
    }
    return Reply::json(answer);
}

Reply queryOrder(const TwinFile& orders, const Request& request, std::time_t now) {
    if (auto refusal = checkText(request, "orderid", kMostIdLength)) return *refusal;
    const std::string id = request.text("orderid");
    const bool delivered = !orders[id].isNull() && now - orders[id]["time"].asInt64() >= kDeliverySeconds;
    Json::Value answer;
    answer["orderid"] = id;
    answer["status"] = delivered ? 1 : 0;
    return Reply::json(answer);
}

}  // namespace

void addExchangeService(Routes& routes, const Context& context) {
    // A booked prize, which the player has paid for, must outlive any one damaged file: it is kept twice.
    const auto orders = std::make_shared<TwinFile>(context.dataFolder / "exchanges.json");
    routes.get(
        "/vomupay/servlet/ExchangeQXQXServlet",
        [orders, &context](const Request& request) {
            if (request.text("type") == "queryorder") return queryOrder(*orders, request, context.now());
            return placeOrder(*orders, request, context.now());
        },
        Effect::Stores);
}

}  // namespace services
