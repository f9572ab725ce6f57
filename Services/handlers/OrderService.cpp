// Knows which orders were paid: the host books them, and the game asks about those whose answer it never got.
#include <sstream>

#include "Services/LocalServices.h"
#include "Services/handlers/Handlers.h"

namespace services {
namespace {

Reply book(JsonFile& orders, const Request& request, std::time_t now) {
    const std::string orderText = request.text("orderid");
    if (orderText.empty()) return Reply::error(kStatusBadRequest);

    Json::Value order;
    order["price"] = request.number("price").value_or(0);
    order["time"] = now;
    return Reply::stored(!orders[orderText].isNull() || orders.put(orderText, order));
}

// The paid ones of a comma-separated list.
std::string paidAmong(const JsonFile& orders, const std::string& list) {
    std::string paid;
    std::istringstream asked(list);
    for (std::string orderText; std::getline(asked, orderText, ',');) {
        if (!orders[orderText].isNull()) paid += (paid.empty() ? "" : ",") + orderText;
    }
    return paid;
}

int64_t averagePrice(const JsonFile& orders) {
    int64_t total = 0;
    for (const Json::Value& order : orders.records()) total += order["price"].asInt();
    return total / std::max<int64_t>(1, orders.records().size());
}

}  // namespace

void addOrderService(Routes& routes, const Context& context) {
    const auto orders = context.open("orders.json");
    routes.post(LocalServices::kBookOrderPath,
                [orders, &context](const Request& request) { return book(*orders, request, context.now()); });
    routes.get("/vomupay/servlet/RepairOrderQXQX",
               [orders](const Request& request) { return Reply::text(paidAmong(*orders, request.text("orderid"))); });
    routes.post("/payapp/servlet/FishPayServlet",
                [orders](const Request&) { return Reply::text(std::to_string(averagePrice(*orders))); });
}

}  // namespace services
