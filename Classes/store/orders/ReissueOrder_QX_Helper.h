// Decides when the order service is asked about open orders: 5 s after "BackGame", and again after each answer,
// with growing waits, five times at most.
#pragma once

#include "engine/core/Object.h"

class ReissueOrder_QX_Helper : public engine::Object {
public:
    static ReissueOrder_QX_Helper* share();
    ReissueOrder_QX_Helper();

private:
    void onBackGame();
    void onReissueOrderFinish();
    void OnVexosSchedulerTimer();

    int m_retryCount = 0;
};
