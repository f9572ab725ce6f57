// The rules of the new player's week.
#pragma once

#include "activity/page/RulesDialog.h"

class NewPlayInfo_QX_Layer : public RulesDialog {
public:
    NewPlayInfo_QX_Layer() : RulesDialog("Tidelorn_NewPlayInfoLayer.json", "Btn_NewPlay_Close") {}
};
