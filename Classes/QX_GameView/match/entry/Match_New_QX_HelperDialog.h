// The rules of the second arena mode, on two pages.
#pragma once

#include "foundation/dialog/DialogBase.h"

class Match_New_QX_HelperDialog : public DialogBase {
public:
    void onEnter() override;

private:
    void turnTo(int page);
    void updateBtnInfo(int page);
};
