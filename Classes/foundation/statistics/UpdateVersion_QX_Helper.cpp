#include "foundation/statistics/UpdateVersion_QX_Helper.h"

#include "foundation/bridge/JniSink.h"
#include "foundation/net/KTHttpClient.h"
#include "foundation/settings/Settings.h"
#include "foundation/text/FileString.h"

namespace {
constexpr char kNeverDecided[] = "1.0.0.0";
constexpr int kVersionRequest = -1;
}  // namespace

UpdateVersion_QX_Helper* UpdateVersion_QX_Helper::share() {
    static auto* helper = new UpdateVersion_QX_Helper;
    return helper;
}

UpdateVersion_QX_Helper::UpdateVersion_QX_Helper() : SavedModel("VersionInfo.dat"), m_localVersion(kNeverDecided) {
    keepChecked();
    load();
}

void UpdateVersion_QX_Helper::describe(SaveFields& f) {
    f("strLocalVersion", m_localVersion);
    f("iGetState", m_prizeState, {kNoPrize, kPrizeTaken});
}

void UpdateVersion_QX_Helper::OnEnter() {
    const std::string url = formatText("%s/version/queryMaxVersion?gameId=2&channelId=%d",
                                       Settings::get().versionService, FileString::getChannelByFile());
    m_failed = false;
    KTHttpClient::share()->AsyncGetWebsiteContent(url, this, kVersionRequest);
}

void UpdateVersion_QX_Helper::GetPrize() {
    m_prizeState = kPrizeTaken;
    save();
}

void UpdateVersion_QX_Helper::QX_CallBackAsyncHttpRes(const std::string& data, const std::string&, int, int error) {
    const auto read = [this](SaveFields& reply) {
        SaveFields version = reply.member("data");
        version("latestVersion", m_latestVersion);
        version("updateType", m_updateType);
    };
    m_failed = error != 0 || !readFields(data, read);
    if (m_failed) return;

    m_replied = true;
    QX_updateInfo();
    save();
}

void UpdateVersion_QX_Helper::QX_updateInfo() {
    const std::string running = JniSink::getVersion();
    // A version counts as the latest when it holds the latest one's text, as "1.2.0-store" holds "1.2.0".
    const bool isLatest = running.find(m_latestVersion) != std::string::npos;

    const bool firstDecision = m_localVersion == kNeverDecided;
    const bool justUpdated = running != m_localVersion && isLatest;
    const bool fellBehind = running == m_localVersion && !isLatest;
    if (!firstDecision && !justUpdated && !fellBehind) return;

    m_localVersion = running;
    m_updateDue = !isLatest;
    m_prizeState = isLatest ? kPrizeWaiting : kNoPrize;
}
