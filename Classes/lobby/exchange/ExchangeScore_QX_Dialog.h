// Confirms the exchange of R-score for one of the four exchange cannons.
#pragma once

#include "foundation/dialog/DialogBase.h"

class ExchangeScore_QX_Dialog : public DialogBase {
public:
    explicit ExchangeScore_QX_Dialog(int prize) : m_prize(prize) {}

    void onEnter() override;

private:
    int m_prize;
};
