// The store: a column of tabs with their red dots, and the page of the chosen one.
#pragma once

#include "foundation/dialog/DialogBase.h"

enum class StoreTab { Gold, Limited, Vip, Medal, Prop };

class Store_QX_Dialog : public DialogBase {
public:
    explicit Store_QX_Dialog(StoreTab tab = StoreTab::Gold) : m_tab(tab) {}

    void onEnter() override;

private:
    void showBtn(StoreTab tab);
    void updateBtnInfo();

    StoreTab m_tab;
};
