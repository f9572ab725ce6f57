// The rules of one board of the hall of fame.
#pragma once

#include "foundation/dialog/DialogBase.h"

class HOFRule_QX_Dialog : public DialogBase {
public:
    explicit HOFRule_QX_Dialog(int board) : m_board(board) {}

    void onEnter() override {
        DialogBase::onEnter();
        if (!QX_setJsonFile("Tidelorn_HOFRuleDialog.json")) return;
        show("Img_Info_" + std::to_string(m_board));
        onTap("Btn_Close", [this] { destroy(); });
        QX_display(true);
    }

private:
    int m_board;
};
