// Takes the game's reports: sums of feature uses by id, and the latest milestone, holdings and log of each device.
#include "Services/core/Bounds.h"
#include "Services/handlers/Handlers.h"

namespace services {
namespace {

// The game numbers its features below 10000 and sends the uses of a few hundred at most.
constexpr int kMostFeature = 99'999;
constexpr Json::ArrayIndex kMostUsageEntries = 1000;
constexpr size_t kMostReportType = 32;

bool isUsageEntry(const Json::Value& entry) {
    return entry.isObject() && entry["iType"].isInt() && entry["iCount"].isInt() && entry["iScore"].isInt() &&
           entry["iType"].asInt() >= 0 && entry["iType"].asInt() <= kMostFeature && entry["iCount"].asInt() >= 0;
}

Refusal refusalOfUsage(const Json::Value& entries) {
    if (!entries.isArray() || !std::all_of(entries.begin(), entries.end(), isUsageEntry)) {
        return Reply::refusal(kStatusBadRequest, "the body is no list of {iType, iCount, iScore} in their bounds");
    }
    if (entries.size() > kMostUsageEntries) {
        return Reply::refusal(kStatusBadRequest, "more than " + std::to_string(kMostUsageEntries) + " entries");
    }
    return std::nullopt;
}

Reply addUsage(JsonFile& usage, const Json::Value& entries) {
    if (auto refusal = refusalOfUsage(entries)) return *refusal;
    Json::Value totals = usage.records();
    for (const Json::Value& entry : entries) {
        Json::Value& total = totals[entry["iType"].asString()];
        for (const char* key : {"iCount", "iScore"}) total[key] = total[key].asInt64() + entry[key].asInt();
    }
    return Reply::stored(usage.putAll(totals));
}

// A report is filed under its device and its "Type"; the holdings snapshot has none.
Refusal refusalOfReport(const JsonFile& devices, const Json::Value& report) {
    if (!report.isObject()) return Reply::refusal(kStatusBadRequest, "the body is no JSON object");
    return firstRefusal({checkText(report, "imei", kMostIdLength),
                         checkText(report, "Type", kMostReportType, Need::Optional),
                         checkRoom(devices, report["imei"].asString())});
}

Reply keepLatest(JsonFile& devices, const Json::Value& report) {
    if (auto refusal = refusalOfReport(devices, report)) return *refusal;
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
    for (const char* path :
         {"/vomupay/servlet/IdfaServlet", "/vomupay/servlet/QXVOUserServlet", "/payapp/servlet/IdfaServlet"}) {
        routes.post(path, [devices](const Request& request) { return keepLatest(*devices, request.json()); });
    }
}

}  // namespace services
