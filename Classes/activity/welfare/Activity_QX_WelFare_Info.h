// The rules and prizes of the welfare tasks.
#pragma once

#include "activity/page/RulesDialog.h"

class Activity_QX_WelFare_Info : public RulesDialog {
public:
    Activity_QX_WelFare_Info() : RulesDialog("Tidelorn_ActivityWelFare_Info.json", "Btn_NewPlay_Close") {}
};
