// The pay-method chooser: it holds one purchase, and has its seller pay it by the method that the player picks.
#pragma once

#include <initializer_list>

#include "foundation/dialog/DialogBase.h"

class Pay_QX_Base;
class Pay_QX_BaseCallback;

class PayType_QX_Layer : public DialogBase {
public:
    PayType_QX_Layer(int coins, int kind, int price, int payType, Pay_QX_Base* seller);

    void onEnter() override;

    // The methods of the channels that have their own choice; call them once the chooser has entered.
    void ShowTuvanePayUI();
    void ShowSorventPayUI();
    void ShowChongPayUI(int price);

private:
    void offerOnly(std::initializer_list<std::string_view> buttons);
    void PayTypePay(int method);

    int m_coins;
    int m_kind;
    int m_price;
    int m_payType;
    engine::WeakRef<Pay_QX_BaseCallback> m_seller;
};
