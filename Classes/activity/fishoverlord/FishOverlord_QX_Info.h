// The rules of the holiday hunt.
#pragma once

#include "activity/page/RulesDialog.h"

class FishOverlord_QX_Info : public RulesDialog {
public:
    FishOverlord_QX_Info() : RulesDialog("Tidelorn_OverlordInfo.json", "Btn_OverlordInfo_Close") {}
};
