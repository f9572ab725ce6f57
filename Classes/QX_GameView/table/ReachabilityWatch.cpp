/*
 * Probes the network in a loop: each answer schedules the next request, until the connection
 * counts as lost or the config needs no probe.
 */
#include "QX_GameView/table/ReachabilityWatch.h"

#include "QX_GameView/cannon/Gun_QX_Layer.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/dialog/LoadDialog.h"
#include "foundation/net/KTHttpClient.h"
#include "foundation/settings/Settings.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"

namespace {

constexpr int kReachabilityRequest = 10;
constexpr int kFailuresToHold = 2;

}  // namespace

void ReachabilityWatch::onEnter() {
    Node::onEnter();
    updateCheckNet();
}

void ReachabilityWatch::updateCheckNet() {
    if (!Server_QX_Config::sharedCfg()->needNet) return;
    KTHttpClient::share()->AsyncGetWebsiteContent(Settings::get().reachabilityProbe, this, kReachabilityRequest);
}

void ReachabilityWatch::QX_CallBackAsyncHttpRes(const std::string&, const std::string&, int, int error) {
    // Read before the count changes, so a success can tell that the game was held. One failure
    // only brings a quick retry after 0.1 seconds, the second shows the dialog and pauses the
    // guns, and a third in a row reports the loss and schedules nothing more.
    const bool wasHeld = m_failures == kFailuresToHold;
    m_failures = error == 0 ? 0 : m_failures + 1;
    if (m_failures > kFailuresToHold) return m_onLost();
    if (m_failures == kFailuresToHold) {
        LoadDialog::create(FileString::getStringByID(StringId::kReconnecting));
        m_guns->pausePlayer();
    } else if (wasHeld) {
        m_guns->resumePlayer();
        LoadDialog::removeLoadLayer();
    }
    scheduleOnce(&ReachabilityWatch::updateCheckNet, m_failures == 1 ? 0.1f : 3);
}
