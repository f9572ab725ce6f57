/*
 * Each update checks whether Date_QX_Helper still reports the time as 0, and if so asks the lobby
 * service as soon as the current wait is over. The answer comes back through
 * OnEventTCPSocketRead(), which stores it and so ends the asking. Should the time be set to 0
 * again, the asking resumes.
 */
#include "foundation/time/DateProxy.h"

#include "activity/hub/HolidayActive_QX_Helper.h"
#include "engine/core/Clock.h"
#include "engine/core/Scheduler.h"
#include "foundation/net/LobbySocket_QX_Sink.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "foundation/time/Date_QX_Helper.h"
#include "protocol/PacketCodec.h"

using namespace engine;

namespace {
constexpr int64_t kWaitStepMillis = 3000;
}

DateProxy::DateProxy() {
    restartWaits();
    Scheduler::instance().schedule(this, &DateProxy::update);
}

void DateProxy::update() {
    if (Date_QX_Helper::GetWebTime() == 0) requestIfDue();
}

void DateProxy::requestIfDue() {
    const int64_t now = Clock::monotonicMillis();
    if (now < m_nextRequestMillis) return;

    // The count is raised before it is multiplied, so the first wait is 3000 * 1 ms and the second
    // 3000 * 2 ms.
    m_nextRequestMillis = now + kWaitStepMillis * ++m_retryCount;
    LobbySocket_QX_Sink::share()->SendMobileData(this, protocol::kSubServerTime);
}

void DateProxy::restartWaits() {
    m_retryCount = 0;
    m_nextRequestMillis = Clock::monotonicMillis();
}

bool DateProxy::OnEventTCPSocketRead(CMD_Command command, std::span<const uint8_t> body) {
    const uint32_t seconds = protocol::readValue<uint32_t>(body).value_or(0);
    if (command.wSubCmdID != protocol::kSubServerTime || seconds == 0) return true;

    m_retryCount = 0;
    // Stored before the notification goes out, so that its observers already find the new time in
    // GetWebTime().
    Date_QX_Helper::setWebTime(seconds);
    postNotification("NetTimeFinish");
    HolidayActive_QX_Helper::share()->loadConfigOnSeverCallBack();
    return true;
}
