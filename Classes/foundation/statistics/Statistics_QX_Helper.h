// A TCP receiver that the logo screen creates. It gathers and sends nothing: PanStatistics_QX_Helper does that.
#pragma once

#include "foundation/net/TcpCallback.h"

class Statistics_QX_Helper : public TcpCallback {
public:
    static Statistics_QX_Helper* share() {
        static auto* helper = new Statistics_QX_Helper;
        return helper;
    }
};
