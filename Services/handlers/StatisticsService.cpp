// Takes the game's reports: sums of feature uses by id, and the latest milestone, holdings and log of each device.
#include "Services/handlers/Handlers.h"

namespace services {
namespace {

bool isUsageEntry(const Json::Value& entry) {
    return entry.isObject() && entry["iType"].isInt() && entry["iCount"].isInt() && entry["iScore"].isInt();
}

Reply addUsage(JsonFile& usage, const Json::Value& entries) {
    if (!entries.isArray() || !std::all_of(entries.begin(), entries.end(), isUsageEntry)) {
        return Reply::error(kStatusBadRequest);
    }
    Json::Value totals = usage.records();
    for (const Json::Value& entry : entries) {
        Json::Value& total = totals[entry["iType"].asString()];
        for (const char* key : {"iCount", "iScore"}) total[key] = total[key].asInt64() + entry[key].asInt();
    }
    return Reply::stored(usage.putAll(totals));
}

// A report is filed under its device and its "Type"; the holdings snapshot has none.
Reply keepLatest(JsonFile& devices, const Json::Value& report) {
    if (!report.isObject() || !report["imei"].isString()) return Reply::error(kStatusBadRequest);
    const std::string device = report["imei"].asString();
    Json::Value reports = devices[device];
    reports[report["Type"].isString() ? report["Type"].asString() : "holdings"] = report;
    return Reply::stored(devices.put(device, reports));
}

}  // namespace

void addStatisticsService(Routes& routes, const Context& context) {
    routes.post("/vomupay/servlet/FunWinLoseServlet", [usage = context.open("usage.json")](const Request& request) {
        return addUsage(*usage, request.json());
    });

    const auto devices = context.open("devices.json");
    for (const char* path : {"/vomupay/servlet/IdfaServlet", "/vomupay/servlet/QXVOUserServlet", "/payapp/servlet/IdfaServlet"}) {
        routes.post(path, [devices](const Request& request) { return keepLatest(*devices, request.json()); });
    }
}

}  // namespace services
