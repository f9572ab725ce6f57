// The rules and prizes of the line card.
#pragma once

#include "activity/page/RulesDialog.h"

class Activity_QX_LineHelp : public RulesDialog {
public:
    Activity_QX_LineHelp() : RulesDialog("Tidelorn_ActivityLineHelp.json", "Btn_Close") {}
};
