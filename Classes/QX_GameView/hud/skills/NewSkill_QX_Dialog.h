// The pickup of a new skill. It slams down in the middle of the table, drops onto the own cannon, and then posts
// "readyUseSkill" with the multiple that the projectiles will carry.
#pragma once

#include "foundation/dialog/DialogBase.h"

class NewSkill_QX_Dialog : public DialogBase {
public:
    explicit NewSkill_QX_Dialog(int multiple) : m_cannon(multiple) {}

    void show(engine::Point cannon);

private:
    void QX_flyFinish();

    int m_cannon;
};
