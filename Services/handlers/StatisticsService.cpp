// Takes the game's reports: sums of feature uses by id, and the latest milestone, holdings and log of each device.
#include "Services/core/Bounds.h"
#include "Services/core/RecordFolder.h"
#include "Services/core/StateText.h"
#include "Services/handlers/Handlers.h"

namespace services {
namespace {

// The game numbers its features below 10000 and sends the uses of a few hundred at most.
constexpr int kMostFeature = 99'999;
constexpr Json::ArrayIndex kMostUsageEntries = 1000;
constexpr size_t kMostReportType = 32;
// Features whose uses are summed: the game's are numbered below 10000.
constexpr size_t kMostFeatures = 10'000;
// A device's report, the kinds of its reports that are kept and all that is kept of it: the game's reports are a few
// hundred bytes, of a dozen kinds, but for the pay log that a player sends, which may run to some kilobytes.
constexpr size_t kMostReportSize = 64 << 10;
constexpr size_t kMostReportTypes = 32;
constexpr size_t kMostDeviceSize = 256 << 10;
constexpr char kHoldings[] = "holdings";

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
    Json::Value totals(Json::objectValue);
    for (const Json::Value& entry : entries) {
        const std::string feature = entry["iType"].asString();
        if (!totals.isMember(feature)) totals[feature] = usage[feature];
        Json::Value& total = totals[feature];
        for (const char* key : {"iCount", "iScore"}) total[key] = total[key].asInt64() + entry[key].asInt();
    }
    size_t added = 0;
    for (const std::string& feature : totals.getMemberNames()) added += usage[feature].isNull();
    if (usage.records().size() + added > kMostFeatures) {
        return Reply::refusal(kStatusBadRequest,
                              "no room for the uses of more than " + std::to_string(kMostFeatures) + " features");
    }
    return Reply::stored(usage.putAll(totals));
}

// A report is filed under its device and its "Type"; the holdings snapshot has none.
Refusal refusalOfReport(const RecordFolder& devices, const Json::Value& report, size_t size) {
    if (!report.isObject()) return Reply::refusal(kStatusBadRequest, "the body is no JSON object");
    if (size > kMostReportSize) {
        return Reply::refusal(kStatusBadRequest,
                              "a report is longer than " + std::to_string(kMostReportSize) + " bytes");
    }
    const auto room = [&devices](const std::string& device) -> Refusal {
        if (devices.contains(device) || devices.size() < kMostRecords) return std::nullopt;
        return Reply::refusal(kStatusBadRequest, "no room for more than " + std::to_string(kMostRecords) + " records");
    };
    return firstRefusal({checkText(report, "imei", kMostIdLength),
                         checkText(report, "Type", kMostReportType, Need::Optional), room(report["imei"].asString())});
}

Reply keepLatest(RecordFolder& devices, const Request& request) {
    const Json::Value report = request.json();
    if (auto refusal = refusalOfReport(devices, report, request.body.size())) return *refusal;
    const std::string device = report["imei"].asString();
    Json::Value reports;
    try {
        reports = devices[device];
    } catch (const UnreadableState& unreadable) {
        // Written over, the device's other reports would be lost with it.
        return Reply::refusal(kStatusFailed, unreadable.what());
    }
    if (!reports.isObject()) reports = Json::objectValue;
    const std::string type = report["Type"].isString() ? report["Type"].asString() : kHoldings;
    if (!reports.isMember(type) && reports.size() >= kMostReportTypes) {
        return Reply::refusal(kStatusBadRequest,
                              "a device keeps reports of at most " + std::to_string(kMostReportTypes) + " kinds");
    }
    reports[type] = report;
    if (const std::string text = compactJson(reports); text.size() > kMostDeviceSize) {
        return Reply::refusal(kStatusBadRequest,
                              "a device's reports fill their " + std::to_string(kMostDeviceSize) + " bytes");
    }
    return Reply::stored(devices.put(device, reports));
}

// The folder takes the place of the one file in which the reports were once kept.
void moveReportsOfOldFile(const Context& context, RecordFolder& devices) {
    const std::filesystem::path oldFile = context.dataFolder / "devices.json";
    if (!std::filesystem::exists(oldFile)) return;
    const JsonFile old(oldFile);
    for (const std::string& device : old.records().getMemberNames()) {
        if (!devices.contains(device) && !devices.put(device, old[device])) return;
    }
    std::error_code ignored;
    std::filesystem::rename(oldFile, oldFile.string() + ".moved", ignored);
}

}  // namespace

void addStatisticsService(Routes& routes, const Context& context) {
    routes.post("/vomupay/servlet/FunWinLoseServlet", [usage = context.open("usage.json")](const Request& request) {
        return addUsage(*usage, request.json());
    });

    const auto devices = std::make_shared<RecordFolder>(context.dataFolder / "devices", kMostDeviceSize);
    moveReportsOfOldFile(context, *devices);
    for (const char* path :
         {"/vomupay/servlet/IdfaServlet", "/vomupay/servlet/QXVOUserServlet", "/payapp/servlet/IdfaServlet"}) {
        routes.post(path, [devices](const Request& request) { return keepLatest(*devices, request); });
    }
}

}  // namespace services
