// Knows which orders were paid: the host opens an order when the game asks to pay it and books it once paid, and the
// game asks about those whose answer it never got. Only the host, which holds the booking key, may open or book one.
#include <algorithm>
#include <sstream>

#include "Services/LocalServices.h"
#include "Services/core/BookingKey.h"
#include "Services/core/Bounds.h"
#include "Services/core/StateText.h"
#include "Services/core/TwinFile.h"
#include "Services/handlers/Handlers.h"
#include "protocol/PayPoints.h"

namespace services {
namespace {

// The host's order texts are a device, a time and a count; the game lists them with commas.
constexpr size_t kMostOrderTextLength = kMostIdLength;
// The game asks about the orders of its last few purchases at once.
constexpr size_t kMostOrdersAsked = 64;

bool isOrderText(const std::string& text) {
    return !text.empty() && text.size() <= kMostOrderTextLength &&
           std::ranges::all_of(text, [](char c) { return c > ' ' && c < 0x7f && c != ','; });
}

bool isOfferPrice(int price) {
    return std::ranges::find(kPayPoints, price, &PayPoint::price) != kPayPoints.end();
}

// The product bought, when the host names it: the code of an offer at the order's price.
bool isOfferAt(const std::string& code, int price) {
    const auto offer = std::ranges::find(kPayPoints, code, &PayPoint::code);
    return offer != kPayPoints.end() && offer->price == price;
}

// The code the order was opened or booked with; empty for one of before the codes, or booked without one.
std::string codeOf(const Json::Value& order) {
    const Json::Value* const code = order.isObject() ? memberOf(order, "code") : nullptr;
    return code && code->isString() ? code->asString() : "";
}

// Nothing when the request comes from the host and names an order at an offer's price.
std::optional<Reply> refusalOfHostRequest(const Context& context, const Request& request) {
    if (!BookingKey::matches(context.bookingKey, request.header(BookingKey::kHeader))) {
        return Reply::refusal(kStatusForbidden, "only the host that took the payment may open or book an order");
    }
    if (!isOrderText(request.text("orderid"))) {
        return Reply::refusal(kStatusBadRequest, "an order text is 1 to 64 visible characters without a comma");
    }
    const auto price = request.number("price");
    if (!price || !isOfferPrice(*price)) {
        return Reply::refusal(kStatusBadRequest, "no offer costs \"" + request.text("price") + "\"");
    }
    if (const std::string code = request.text("code"); !code.empty() && !isOfferAt(code, *price)) {
        return Reply::refusal(kStatusBadRequest,
                              "no offer " + code.substr(0, kMostIdLength) + " costs " + std::to_string(*price));
    }
    return std::nullopt;
}

// The pay sheet shows: the game asked to pay this order. Opening it again at the same price changes nothing.
Reply open(TwinFile& opened, const TwinFile& paid, const Request& request, std::time_t now) {
    const std::string orderText = request.text("orderid");
    const int price = *request.number("price");
    if (!paid[orderText].isNull())
        return Reply::refusal(kStatusConflict, "the order " + orderText + " is paid already");
    const std::string code = request.text("code");
    if (const Json::Value& known = opened[orderText]; !known.isNull()) {
        if (known["price"].asInt() != price) {
            return Reply::refusal(kStatusConflict, "the order " + orderText + " was opened at another price");
        }
        if (codeOf(known) != code) {
            return Reply::refusal(kStatusConflict, "the order " + orderText + " was opened for another offer");
        }
        return Reply::stored(true);
    }
    if (auto refusal = checkRoom(opened.records(), orderText)) return *refusal;
    Json::Value order;
    order["price"] = price;
    if (!code.empty()) order["code"] = code;
    order["time"] = now;
    return Reply::stored(opened.put(orderText, order));
}

Reply book(TwinFile& paid, const TwinFile& opened, const Request& request, std::time_t now) {
    const std::string orderText = request.text("orderid");
    const int price = *request.number("price");
    const Json::Value& asked = opened[orderText];
    if (asked.isNull()) return Reply::refusal(kStatusConflict, "the game never asked to pay the order " + orderText);
    if (asked["price"].asInt() != price) {
        return Reply::refusal(kStatusConflict, "the order " + orderText + " was opened at another price");
    }
    const std::string code = request.text("code").empty() ? codeOf(asked) : request.text("code");
    if (!codeOf(asked).empty() && codeOf(asked) != code) {
        return Reply::refusal(kStatusConflict, "the order " + orderText + " was opened for another offer");
    }
    if (!paid[orderText].isNull())
        return Reply::refusal(kStatusConflict, "the order " + orderText + " is booked already");

    Json::Value order;
    order["price"] = price;
    if (!code.empty()) order["code"] = code;
    order["time"] = now;
    return Reply::stored(paid.put(orderText, order));
}

// The paid ones of a comma-separated list, each followed by a blank and the price it was booked at, and by another
// blank and the offer's code when it was booked with one: the game credits what was paid, whatever its own record of
// the purchase says.
Reply paidAmong(const TwinFile& orders, const std::string& list) {
    if (list.size() > kMostOrdersAsked * (kMostOrderTextLength + 1)) {
        return Reply::refusal(kStatusBadRequest, "at most " + std::to_string(kMostOrdersAsked) + " orders at once");
    }
    std::string paid;
    std::istringstream asked(list);
    for (std::string orderText; std::getline(asked, orderText, ',');) {
        if (orderText.empty() || orders[orderText].isNull()) continue;
        paid += (paid.empty() ? "" : ",") + orderText;
        const Json::Value& order = orders[orderText];
        if (const Json::Value& price = order["price"]; price.isInt()) {
            paid += ' ' + std::to_string(price.asInt());
            if (const std::string code = codeOf(order); isOfferAt(code, price.asInt())) paid += ' ' + code;
        }
    }
    return Reply::text(paid);
}

// Of the orders booked at an offer's price: a file from before the prices were checked may hold others.
int64_t averagePrice(const TwinFile& orders) {
    int64_t total = 0, count = 0;
    for (const Json::Value& order : orders.records()) {
        if (!order["price"].isInt() || !isOfferPrice(order["price"].asInt())) continue;
        total += order["price"].asInt();
        ++count;
    }
    return total / std::max<int64_t>(1, count);
}

}  // namespace

void addOrderService(Routes& routes, const Context& context) {
    // A paid order lost would never be credited, and one opened lost could never be booked: each is kept twice.
    const auto paid = std::make_shared<TwinFile>(context.dataFolder / "orders.json");
    const auto opened = std::make_shared<TwinFile>(context.dataFolder / "opened-orders.json");
    routes.post(LocalServices::kOpenOrderPath, [paid, opened, &context](const Request& request) {
        if (auto refusal = refusalOfHostRequest(context, request)) return *refusal;
        return open(*opened, *paid, request, context.now());
    });
    routes.post(LocalServices::kBookOrderPath, [paid, opened, &context](const Request& request) {
        if (auto refusal = refusalOfHostRequest(context, request)) return *refusal;
        return book(*paid, *opened, request, context.now());
    });
    routes.get("/vomupay/servlet/RepairOrderQXQX",
               [paid](const Request& request) { return paidAmong(*paid, request.text("orderid")); });
    routes.post("/payapp/servlet/FishPayServlet",
                [paid](const Request&) { return Reply::text(std::to_string(averagePrice(*paid))); });
}

}  // namespace services
