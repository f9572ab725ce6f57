/*
 * Runs a chain of timed requests for open orders, in which "BackGame" sets the count to zero and
 * each "ReissueFinish" plans the next request.
 */
#include "store/orders/ReissueOrder_QX_Helper.h"

#include "engine/core/Scheduler.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "store/orders/IDFA_QX_Helper.h"

using engine::Scheduler;

namespace {
constexpr float kFirstWait = 5;
constexpr float kWaitStep = 3;
constexpr int kMostRetries = 4;
}  // namespace

ReissueOrder_QX_Helper* ReissueOrder_QX_Helper::share() {
    static auto* helper = new ReissueOrder_QX_Helper;
    return helper;
}

// Nothing listens until share() has been called once.
ReissueOrder_QX_Helper::ReissueOrder_QX_Helper() {
    Notification_QX_Center::share()->addObserver(this, "BackGame", &ReissueOrder_QX_Helper::onBackGame);
    Notification_QX_Center::share()->addObserver(this, "ReissueFinish", &ReissueOrder_QX_Helper::onReissueOrderFinish);
}

void ReissueOrder_QX_Helper::onBackGame() {
    m_retryCount = 0;
    Scheduler::instance().scheduleOnce(this, &ReissueOrder_QX_Helper::OnVexosSchedulerTimer, kFirstWait);
}

void ReissueOrder_QX_Helper::onReissueOrderFinish() {
    ++m_retryCount;
    // The count has already risen, so the waits are 3, 6, 9 and 12 s. A fifth finish still sets a
    // timer, of 15 s, but that one finds a count of 5 and sends nothing, which ends the chain.
    Scheduler::instance().scheduleOnce(this, &ReissueOrder_QX_Helper::OnVexosSchedulerTimer, kWaitStep * m_retryCount);
}

void ReissueOrder_QX_Helper::OnVexosSchedulerTimer() {
    if (m_retryCount <= kMostRetries) IDFA_QX_Helper::share()->QX_SendPayRecord();
}
