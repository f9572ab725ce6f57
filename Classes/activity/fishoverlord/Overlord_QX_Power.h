// Says why a kill of the holiday hunt could not be bought.
#pragma once

#include "activity/fishoverlord/Activity_QX_FishOverlordHelper.h"
#include "activity/page/RulesDialog.h"

class Overlord_QX_Power : public RulesDialog {
public:
    explicit Overlord_QX_Power(BuyKillResult refusal)
        : RulesDialog("Tidelorn_OverlordPower.json", "Btn_Cancel"), m_refusal(refusal) {}

    void onEnter() override;

private:
    BuyKillResult m_refusal;
};
