// Asks for a phone number and orders a prize, as the kind of order that the exchange model is set to.
// It closes once the order is accepted.
#pragma once

#include "foundation/dialog/DialogBase.h"

class ExchangeTel_QX_Dialog : public DialogBase {
public:
    explicit ExchangeTel_QX_Dialog(int prize) : m_prize(prize) {}

    void onEnter() override;
    bool touchBegan(const engine::Touch& touch) override;

private:
    void placeOrder();

    int m_prize;
};
