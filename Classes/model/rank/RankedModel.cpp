/*
 * Keeps one saved flag and lets the timer act on it. SetSendFinish(false) marks the score as
 * unreported; each tick of QX_onTimer then builds a query from the score and the player's profile
 * and sends it, and a reply without an error sets the flag again. A failed report needs no
 * handling of its own, since the next tick sends it anew.
 */
#include "model/rank/RankedModel.h"

#include "foundation/bridge/JniSink.h"
#include "foundation/net/KTHttpClient.h"
#include "foundation/settings/Settings.h"
#include "foundation/text/FileString.h"
#include "model/profile/UserInfo_QX_Helper.h"

namespace {

constexpr int kReportRequest = 123;
constexpr size_t kShortestDeviceId = 7;

}  // namespace

RankedModel::RankedModel(std::string fileName, std::string boardPath)
    : SavedModel(std::move(fileName)), m_boardPath(std::move(boardPath)) {
    // A load here would reach this class's describe alone: a derived override is not in force
    // while its base is being built.
    keepChecked();
}

void RankedModel::describe(SaveFields& f) {
    f("m_bSendFinish", m_bSendFinish);
}

void RankedModel::SetSendFinish(bool finished) {
    m_bSendFinish = finished;
    save();
}

void RankedModel::QX_onTimer(float) {
    if (m_bSendFinish) return;
    const std::string deviceId = JniSink::getIDFA();
    // Too short an id leaves the report pending for a later tick.
    if (deviceId.size() < kShortestDeviceId) return;

    const UserInfo_QX_Helper* player = UserInfo_QX_Helper::share();
    const std::string query =
        formatText("?type=1&strIDFA=%s&channel=%d&feat=%d&head=%d&name=%s", KTHttpClient::percentEncode(deviceId),
                   FileString::getChannelByFile(), reportedScore(), player->headCode(),
                   KTHttpClient::percentEncode(player->GetNickName()));
    KTHttpClient::share()->AsyncGetWebsiteContent(Settings::get().rankService + m_boardPath + query, this,
                                                  kReportRequest);
}

void RankedModel::QX_CallBackAsyncHttpRes(const std::string& /*data*/, const std::string& /*url*/, int requestId,
                                          int error) {
    if (requestId == kReportRequest && error == 0) SetSendFinish(true);
}
