// Customer service: the device identifier, the host's online service page, and contact values to copy. Holding a
// finger on the dialog for two seconds reveals a button that sends the pay log to the order service.
#pragma once

#include <string>

#include "foundation/dialog/HoldDialog.h"

class Custom_QX_Layer : public HoldDialog {
public:
    static constexpr float kSendErrorRestSeconds = 10;

    void onEnter() override;
    void onExit() override;

private:
    void QX_ShowCustom();
    void onHeld() override { QX_updateShowCustomBtn(); }
    void QX_updateShowCustomBtn();
    void QX_updateSendErrorBtn();
    void copy(const std::string& text);
    void sendError();
    void QX_OnlineCustomerCallback(int code, const std::string& text);

    std::string m_deviceId;
};
