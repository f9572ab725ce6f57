/*
 * Builds the address of a fish-pond request and reads the ranking that comes back. The three
 * requests share one address and one set of parameters and differ in their type. Replies to stakes
 * and draws are read by their receiver; the ranking is parsed here, strictly and as a whole.
 */
#include "activity/fishpond/FishpondService.h"

#include "engine/storage/Json.h"
#include "foundation/bridge/JniSink.h"
#include "foundation/net/KTHttpClient.h"
#include "foundation/settings/Settings.h"
#include "foundation/text/FileString.h"
#include "foundation/text/Format.h"
#include "model/profile/UserInfo_QX_Helper.h"

namespace {

// Whatever is neither a stake nor a draw is sent as a ranking request, so a new request needs its
// own case here.
const char* typeOf(FishpondRequest request) {
    if (request == kFishpondStake) return "insertData";
    return request == kFishpondDraw ? "lastLog" : "rank";
}

// Writes the amount just when it is a whole number from 0 up. A missing key reads as null and is
// refused.
bool readAmount(const Json::Value& value, int& amount) {
    if (!value.isInt() || value.asInt() < 0) return false;
    amount = value.asInt();
    return true;
}

bool readStanding(const Json::Value& line, FishpondOverlordRankInfo& info) {
    return line.isObject() && readAmount(line["myOrder"], info.myOrder) && readAmount(line["sumGold"], info.sumGold) &&
           readAmount(line["sumAwardNum"], info.sumAwardNum);
}

}  // namespace

void sendFishpondRequest(FishpondRequest request, WebclientCallback* receiver, int pond, int stake) {
    const auto* profile = UserInfo_QX_Helper::share();
    const std::string path =
        formatText("/fishPool/api?type=%s&userId=%s&channelId=%d&nickName=%s&head=%d&poolId=%d&ticketNum=%d",
                   typeOf(request), KTHttpClient::percentEncode(JniSink::getIDFA()), FileString::getChannelByFile(),
                   KTHttpClient::percentEncode(profile->GetNickName()), profile->headCode(), pond, stake);
    // The enum value goes along as the request id, by which a receiver of several requests tells
    // the replies apart.
    KTHttpClient::share()->AsyncGetWebsiteContent(Settings::get().fishPondService + path, receiver, request);
}

std::optional<FishpondRanking> FishpondRanking::parse(std::string_view body) {
    const Json::Value reply = engine::parseJson(body).value_or(Json::Value());
    FishpondRanking ranking;
    // The order matters: the reply must be known to be an object before its members are looked up.
    if (!reply.isObject() || !reply["rows"].isArray() || !readStanding(reply["my"], ranking.own)) return std::nullopt;
    for (const Json::Value& line : reply["rows"]) {
        FishpondOverlordRankInfo& row = ranking.rows.emplace_back();
        // One bad line discards the whole ranking, so callers never get a list with gaps.
        if (!readStanding(line, row) || !readAmount(line["head"], row.head) || !line["nickName"].isString()) {
            return std::nullopt;
        }
        row.nickName = line["nickName"].asString();
    }
    return ranking;
}
