// Explains, once, what the first prize fish that the player catches is good for.
#pragma once

#include "foundation/dialog/DialogBase.h"

class FirstGetRB_QX_Dialog : public DialogBase {
public:
    static FirstGetRB_QX_Dialog* create() { return engine::make<FirstGetRB_QX_Dialog>(); }

    // Which hint: the table always asks for the first.
    void QX_SetShowDex(int index) { m_iShowDex = index; }
    int showDex() const { return m_iShowDex; }
    void onEnter() override;

private:
    int m_iShowDex = 0;
};
