// Confirms the purchase of a VIP, medal or prop bag: its three goods and its price.
#pragma once

#include "foundation/dialog/DialogBase.h"
#include "store/pay/Pay_QX_Base.h"

enum class BagKind;

class StorePop_QX_Dialog : public DialogBase, public Pay_QX_Base {
public:
    StorePop_QX_Dialog(BagKind kind, int index) : m_kind(kind), m_index(index) {}

    void onEnter() override;

private:
    void UpdateUIInfo();
    void buyBag();
    void QX_paySuccess(const std::string&) override { destroy(); }
    void QX_scoreFlyFinish() override {}

    BagKind m_kind;
    int m_index;
};
