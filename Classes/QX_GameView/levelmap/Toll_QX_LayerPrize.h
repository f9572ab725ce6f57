// Lists the daily prizes of the finished levels, and claims them all with one button. No screen opens it.
#pragma once

#include "foundation/dialog/DialogBase.h"

class Toll_QX_LayerPrize : public DialogBase {
public:
    void onEnter() override;

private:
    void listPrizes();
    void claimAll();
};
