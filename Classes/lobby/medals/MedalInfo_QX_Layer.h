// The rules of the medals, with every rank and the points that it takes.
#pragma once

#include "foundation/dialog/TextPageDialog.h"

class MedalInfo_QX_Layer : public TextPageDialog {
public:
    MedalInfo_QX_Layer() : TextPageDialog("Tidelorn_MedalInfoLayer.json") {}

    void onEnter() override;
};
