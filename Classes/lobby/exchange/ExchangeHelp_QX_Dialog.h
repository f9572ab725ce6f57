// Explains what the phone number of an order is for.
#pragma once

#include "foundation/dialog/TextPageDialog.h"

class ExchangeHelp_QX_Dialog : public TextPageDialog {
public:
    ExchangeHelp_QX_Dialog() : TextPageDialog("Tidelorn_ExchangeHelpDialog.json") {}
};
