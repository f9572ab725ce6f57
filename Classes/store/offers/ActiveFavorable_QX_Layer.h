// Every pack of the gold store's configuration in one dialog, the skill bags included. No screen opens it at present.
#pragma once

#include "foundation/dialog/DialogBase.h"
#include "store/pay/Pay_QX_Base.h"

class ActiveFavorable_QX_Layer : public DialogBase, public Pay_QX_Base {
public:
    void onEnter() override;
    void onExit() override;

private:
    void showPacks();
    void QX_paySuccess(const std::string&) override;
    void QX_payError(const std::string& reason) override { retryWithChooser(reason); }
};
