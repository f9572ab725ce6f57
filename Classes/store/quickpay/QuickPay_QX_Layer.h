// The one coin pack that is offered to a player who has run short (see QuickPayLadder). At a table it is a dialog;
// in the free-coins hub it is a page of 760 by 440, with the relief coins beside the pack.
#pragma once

#include "foundation/dialog/DialogBase.h"
#include "store/pay/Pay_QX_Base.h"

class QuickPay_QX_Layer : public DialogBase, public Pay_QX_Base {
public:
    // The numbers are the kinds of the relief request.
    enum class OpenStatus { Hub, Table };

    // `freeSeconds` is what is left of a relief countdown that a table has started.
    explicit QuickPay_QX_Layer(OpenStatus status, int freeSeconds = 0) : m_status(status), m_freeSeconds(freeSeconds) {}

    void onEnter() override;
    bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) override;

private:
    void enterAsDialog();
    void enterAsPage();
    void UpdateFreeTime();
    void updateFirstAid();
    void askForRelief();
    void showRelief(int coins);

    void QX_paySuccess(const std::string&) override;
    void QX_payError(const std::string& reason) override { retryWithChooser(reason); }
    void QX_scoreFlyFinish() override;

    OpenStatus m_status;
    int m_freeSeconds;
};
